// Analytics: the lines it writes, the size cap and its rotation, the counters, and what
// happens when writing is off or impossible.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/services/Analytics.h"
#include "support/CaseName.h"

namespace vornask {
namespace {

namespace fs = std::filesystem;

// A fresh directory under /tmp, removed at the end of the test.
class ScratchDir {
public:
    ScratchDir() {
        // mkdtemp writes the chosen name over the X's in place, so the pattern has to be a
        // writable string of the test's own.
        std::string pattern = "/tmp/vornask-analytics-XXXXXX";
        // A constructor cannot hold the ASSERT macros, which return from the function, so the
        // failure is recorded and construction goes on.
        if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
        mRoot = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        // The error_code overload reports failure instead of throwing, which matters in a
        // destructor.
        fs::remove_all(mRoot, ec);
    }
    // Plain text joining: the name may hold slashes, as in "later/analytics.jsonl", and nothing is
    // created by it.
    std::string operator/(const std::string& name) const { return mRoot + "/" + name; }

private:
    std::string mRoot;
};

// Warning lines logged while it lives.
class WarningCapture {
public:
    WarningCapture() {
        // The callback holds this object's address, so it has to be taken out before the object
        // dies; the destructor does that. The line arrives as a view and is copied into mLines to
        // outlive the call.
        Log::SetCapture([this](LogLevel level, std::string_view line) {
            std::lock_guard lock(mMutex);
            // Levels ranked above Warning are kept too, so a test that counts one line also proves
            // that nothing worse was logged.
            if (level >= LogLevel::Warning) mLines.emplace_back(line);
        });
    }
    ~WarningCapture() { Log::SetCapture(nullptr); }
    // Returns a copy made under the lock, so a test can walk it while logging goes on.
    std::vector<std::string> Lines() {
        std::lock_guard lock(mMutex);
        return mLines;
    }

private:
    std::mutex mMutex;
    std::vector<std::string> mLines;
};

// A missing file reads as no lines, the same as an empty one, so tests check the size before they
// index. The newline at the end of the file adds no empty last line.
std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Throws when the line is not JSON or has no "event", which gtest reports as a failure of the
// running test.
std::string EventOf(const std::string& line) { return nlohmann::json::parse(line).at("event").get<std::string>(); }

TEST(Analytics, LineHasTheTimeThenTheEvent) {
    // The argument is milliseconds since 1970: 1700000000 whole seconds give 22:13:20 and the
    // remaining 123 the fraction. Comparing the whole text also fixes the key order and the
    // absence of spaces.
    EXPECT_EQ(Analytics::EventLine("AdShown", 1700000000123LL),
              R"({"time":"2023-11-14T22:13:20.123Z","event":"AdShown"})");
    // A zero fraction is still written with its three digits.
    EXPECT_EQ(Analytics::EventLine("x", 0), R"({"time":"1970-01-01T00:00:00.000Z","event":"x"})");
}

// Whatever the name holds, each event is one line of valid JSON carrying it.
TEST(Analytics, EveryLineIsJsonWithTheEventName) {
    ScratchDir dir;
    // The braced values are, in order, the path, the size cap and whether to write; those left out
    // keep their defaults.
    Analytics analytics({dir / "analytics.jsonl"});
    const std::vector<std::string> names = {"AdShown", "with \"quotes\" and \\", "two\nlines", "Arabic \u0633\u064a\u0627\u0631\u0629",
                                            ""};
    for (const auto& name : names) analytics.ReportEvent(name);
    // Reported apart from the names because it does not come back unchanged: 0xFF occurs nowhere
    // in valid UTF-8. The space after \xff also ends the hex escape.
    analytics.ReportEvent("bad \xff utf-8");

    const auto lines = ReadLines(dir / "analytics.jsonl");
    // A raw line feed from "two\nlines" would show here as one line too many. The loop below
    // indexes by this count, so a mismatch has to stop the test.
    ASSERT_EQ(lines.size(), names.size() + 1);
    const std::regex isoTime(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Declared outside the macro, whose statement has a scope of its own, so that the checks
        // below can use the parsed value.
        nlohmann::json line;
        ASSERT_NO_THROW(line = nlohmann::json::parse(lines[i])) << lines[i];
        EXPECT_TRUE(std::regex_match(line.at("time").get<std::string>(), isoTime)) << lines[i];
        // The last line is the badly encoded event, which has no entry in names and is checked
        // after the loop.
        if (i < names.size()) {
            EXPECT_EQ(line.at("event"), names[i]);
        }
    }
    EXPECT_EQ(EventOf(lines.back()), "bad \xef\xbf\xbd utf-8"); // U+FFFD stands for the bad byte
}

TEST(Analytics, AppendsToTheFileOfAnEarlierRun) {
    ScratchDir dir;
    // The temporary is destroyed at the end of this statement, so the next one opens the file
    // afresh, as a new run would.
    Analytics({dir / "analytics.jsonl"}).ReportEvent("first run");
    Analytics({dir / "analytics.jsonl"}).ReportEvent("second run");
    const auto lines = ReadLines(dir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(EventOf(lines[0]), "first run");
    EXPECT_EQ(EventOf(lines[1]), "second run");
    struct stat info{};
    ASSERT_EQ(::stat((dir / "analytics.jsonl").c_str(), &info), 0);
    // The mask drops the file type bits that st_mode carries along with the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// Both files are the player's alone, 0600 whatever the umask, a file of an older version
// with a wider mode included.
TEST(Analytics, KeepsItsFilesPrivate) {
    ScratchDir dir;
    const std::string path = dir / "analytics.jsonl";
    // The temporary stream closes at the semicolon, so the text is on disk before the mode is
    // changed and Analytics opens the file.
    std::ofstream(path) << R"({"time":"2020-01-01T00:00:00.000Z","event":"older"})" << "\n";
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    auto modeOf = [](const std::string& file) {
        struct stat info{};
        // A failed stat gives 0xFFFF, which no value masked with 0777 can equal, so a missing file
        // fails the comparison.
        return ::stat(file.c_str(), &info) == 0 ? info.st_mode & 0777 : 0xFFFFu;
    };
    // A usual umask would hide a too generous creation mode; with zero the mode asked for shows in
    // full. It belongs to the whole process, so it is put back below, and the checks in between
    // are EXPECTs because an ASSERT would return before that.
    const mode_t previous = ::umask(0);
    // A small cap, so the loop below ends soon: an "until it rotates" line takes 63 bytes with its
    // newline, and about eight of them fill 512.
    Analytics analytics({path, 512});
    analytics.ReportEvent("first");
    EXPECT_EQ(modeOf(path), 0600u);
    // One line from the older file and one from "first".
    EXPECT_EQ(ReadLines(path).size(), 2u) << "the older lines stay";
    while (!fs::exists(path + ".1")) analytics.ReportEvent("until it rotates");
    // Makes sure a file stands at the path again after the rotation, so its mode can be checked
    // too.
    analytics.ReportEvent("after the rotation");
    ::umask(previous);
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_EQ(modeOf(path + ".1"), 0600u) << "the older file, rotated";
}

// Frequent events: the two files stay within their caps, the newest events are in the
// file itself, and the rotation loses nothing at its seam.
TEST(Analytics, TenThousandEventsStayUnderTheCap) {
    ScratchDir dir;
    const std::string path = dir / "analytics.jsonl";
    // A line here takes 49 bytes for "e0" and 52 for "e9999", so about 157 of the longer ones fit
    // in 8192 bytes. The whole run comes to some 519,000 bytes, which means more than sixty
    // rotations.
    constexpr std::size_t kMax = 8 * 1024;
    Analytics analytics({path, kMax});
    for (int i = 0; i < 10000; ++i) analytics.ReportEvent("e" + std::to_string(i));

    ASSERT_TRUE(fs::exists(path + ".1"));
    // One older file is kept: a rotation replaces the previous ".1" and does not number on.
    EXPECT_FALSE(fs::exists(path + ".2"));
    EXPECT_LE(fs::file_size(path), kMax);
    EXPECT_LE(fs::file_size(path + ".1"), kMax);
    EXPECT_GT(fs::file_size(path) + fs::file_size(path + ".1"), kMax); // the older file was full
    const auto current = ReadLines(path);
    const auto older = ReadLines(path + ".1");
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(older.empty());
    EXPECT_EQ(EventOf(current.back()), "e9999");
    // Drops the leading "e": if the older file ends with "e9842", the current one has to begin
    // with "e9843". A line lost or written twice at the rotation would break the sequence.
    const int lastOlder = std::stoi(EventOf(older.back()).substr(1));
    EXPECT_EQ(EventOf(current.front()), "e" + std::to_string(lastOlder + 1));
    // The counters live apart from the files, so events whose lines were rotated away still count.
    EXPECT_EQ(analytics.Total(), 10000);
}

TEST(Analytics, CountsEachNameAndTheTotal) {
    Analytics analytics({});
    for (const char* name : {"IsValidSDK", "AdShown", "IsValidSDK", "IsValidSDK"}) analytics.ReportEvent(name);
    EXPECT_EQ(analytics.Count("IsValidSDK"), 3);
    EXPECT_EQ(analytics.Count("AdShown"), 1);
    // Asking for a name that was never reported gives zero.
    EXPECT_EQ(analytics.Count("Never"), 0);
    EXPECT_EQ(analytics.Total(), 4);
}

TEST(Analytics, WritingOffCountsAndCreatesNoFile) {
    ScratchDir dir;
    // The third value turns writing off; the cap is given just to reach it.
    Analytics analytics({dir / "analytics.jsonl", 1024, false});
    analytics.ReportEvent("AdShown");
    analytics.ReportEvent("AdShown");
    EXPECT_EQ(analytics.Count("AdShown"), 2);
    // Not even an empty file may be left behind.
    EXPECT_FALSE(fs::exists(dir / "analytics.jsonl"));
}

struct UnwritableCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*prepare)(const ScratchDir&); // makes the obstacle
    const char* path;                   // under the scratch directory
};

// gtest finds this by argument-dependent lookup and prints the case's name in failures; without it
// the struct would be shown as raw bytes.
void PrintTo(const UnwritableCase& c, std::ostream* out) { *out << c.name; }

const UnwritableCase kUnwritable[] = {
    {"MissingDirectory", [](const ScratchDir&) {}, "absent/analytics.jsonl"},
    // A file where the directory should be stops root as well as anyone.
    {"FileInTheWay", [](const ScratchDir& d) { std::ofstream(d / "plain"); }, "plain/analytics.jsonl"},
    {"PathIsADirectory", [](const ScratchDir& d) { fs::create_directory(d / "analytics.jsonl"); }, "analytics.jsonl"},
};

class AnalyticsUnwritable : public ::testing::TestWithParam<UnwritableCase> {};

// Counting goes on, the game does not notice, and the log says so once, not per event.
TEST_P(AnalyticsUnwritable, WarnsOnceAndKeepsCounting) {
    ScratchDir dir;
    // The obstacle has to be in place before Analytics is built, and the capture too, so that a
    // warning given as early as construction is counted.
    GetParam().prepare(dir);
    WarningCapture warnings;
    Analytics analytics({dir / GetParam().path});
    for (int i = 0; i < 100; ++i) EXPECT_NO_THROW(analytics.ReportEvent("AdShown"));
    EXPECT_EQ(analytics.Count("AdShown"), 100);
    const auto lines = warnings.Lines();
    ASSERT_EQ(lines.size(), 1u);
    // The warning has to name the path that could not be written, or the player could not act on
    // it.
    EXPECT_NE(lines[0].find(GetParam().path), std::string::npos) << lines[0];
}

// The last argument names the cases; gtest requires such names to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Paths, AnalyticsUnwritable, ::testing::ValuesIn(kUnwritable), test::CaseName());

TEST(Analytics, WritesAgainOnceThePathIsWritable) {
    ScratchDir dir;
    WarningCapture warnings;
    // The parent directory does not exist yet, so the first event cannot be written.
    Analytics analytics({dir / "later/analytics.jsonl"});
    analytics.ReportEvent("lost");
    fs::create_directory(dir / "later");
    analytics.ReportEvent("kept");
    const auto lines = ReadLines(dir / "later/analytics.jsonl");
    // The path is tried again for a later event, but the failed one is not queued: "lost" never
    // reaches the file.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(EventOf(lines[0]), "kept");
    // Recovering adds no second warning to the one for the lost event.
    EXPECT_EQ(warnings.Lines().size(), 1u);
}

} // namespace
} // namespace vornask
