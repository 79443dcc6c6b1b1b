#pragma once
// Analytics: the game reports events by name. Each event is appended as one JSON line
// ({"time": "<UTC ISO 8601>", "event": "<name>"}) to analytics.jsonl in the data
// directory. The file is capped: past maxBytes it is rotated to analytics.jsonl.1 (the
// older rotation is dropped), so frequent events never grow the data directory without
// bound. Counters of this run are kept whether or not writing is on.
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

private:
    AnalyticsSettings mSettings;
    std::map<std::string, int> mCounts;
    int mTotal = 0;
};

} // namespace vornask
