#pragma once
// Analytics: the game reports events by name. Each event is appended as one JSON line
// ({"time": "<UTC ISO 8601>", "event": "<name>"}) to analytics.jsonl in the data
// directory. The file is capped: a line that would take it past maxBytes first rotates
// it to analytics.jsonl.1 (the older rotation is dropped), so frequent events never
// grow the data directory past about twice maxBytes. Counters of this run are kept
// whether or not writing is on.
//
// Writing: the file (0600, set at each open, so an older file of a wider mode is made
// private too) is opened, appended to and closed for each event, so nothing
// is lost in a crash and no handle is held. A write that fails (a directory that cannot
// be written, a full disk) loses that line only: the first failure is logged once as a
// warning, counting goes on, and later events try again. Nothing is logged per event.
// Names are written as JSON strings whatever bytes they hold (bad UTF-8 becomes U+FFFD).
// Main thread only.
#include <cstddef>
#include <map>
#include <string>

namespace vornask {

struct AnalyticsSettings {
    std::string path;                     // the JSON-lines file; empty: count only
    std::size_t maxBytes = 256 * 1024;    // bytes before rotation
    bool writeToFile = true;              // false with --no-analytics
};

class Analytics {
public:
    explicit Analytics(AnalyticsSettings settings);

    void ReportEvent(const std::string& name);

    int Count(const std::string& name) const; // reports of `name` in this run
    int Total() const { return mTotal; }
    const AnalyticsSettings& Settings() const { return mSettings; }

    // The line written for an event at `unixMillis` (ms since 1970, UTC), without its newline.
    static std::string EventLine(const std::string& name, long long unixMillis);

private:
    bool Append(const std::string& line, std::string& error);

    AnalyticsSettings mSettings;
    std::map<std::string, int> mCounts;
    int mTotal = 0;
    bool mFailureLogged = false;
};

} // namespace vornask
