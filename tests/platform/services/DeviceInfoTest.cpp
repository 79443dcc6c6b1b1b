// DeviceInfo on this machine, with overrides, and its readers of odd files.
#include <gtest/gtest.h>

#include <sys/utsname.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "platform/services/DeviceInfo.h"
#include "support/CaseName.h"

namespace vornask {
namespace {

// A file that cannot be opened reads as empty text, so the tests also run on a system without it.
std::string ReadFile(const char* path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DeviceInfo, ReadsThisMachine) {
    utsname names{};
    ASSERT_EQ(uname(&names), 0);
    const DeviceInfo device("1.4.2", "com.vornask.drift");
    const std::string& os = device.OperatingSystem();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(os.rfind(std::string(names.sysname) + " " + names.release, 0), 0u) << os;
    const std::string pretty = DeviceInfo::PrettyName(ReadFile("/etc/os-release"));
    // Without a distribution name there is no bracketed tail to look for, and the prefix check
    // above is enough.
    if (!pretty.empty()) {
        const std::string tail = " (" + pretty + ")";
        // Must stop the test when the text is too short: the subtraction below would wrap round
        // and substr would throw.
        ASSERT_GE(os.size(), tail.size());
        EXPECT_EQ(os.substr(os.size() - tail.size()), tail) << os;
    }
    EXPECT_EQ(device.AppVersion(), "1.4.2");
    EXPECT_EQ(device.AppIdentifier(), "com.vornask.drift");
}

// Megabytes, not bytes, KiB or pages: the same figure the kernel reports as MemTotal.
TEST(DeviceInfo, MemoryIsTheKernelsTotalInMegabytes) {
    const int fromMeminfo = DeviceInfo::MemTotalMB(ReadFile("/proc/meminfo"));
    ASSERT_GT(fromMeminfo, 0);
    const DeviceInfo device("1", "id");
    EXPECT_GT(device.SystemMemoryMB(), 0);
    // The two figures come from different sources and may be rounded differently, so one megabyte
    // of difference is allowed. The line below compares exactly.
    EXPECT_NEAR(device.SystemMemoryMB(), fromMeminfo, 1);
    EXPECT_EQ(device.SystemMemoryMB(), DeviceInfo::ReadSystemMemoryMB());
}

TEST(DeviceInfo, OverridesReplaceTheMachinesValues) {
    DeviceInfo device("1", "id");
    device.OverrideOperatingSystem("Android OS 4.4.2 / API-19");
    device.OverrideSystemMemory(512);
    EXPECT_EQ(device.OperatingSystem(), "Android OS 4.4.2 / API-19");
    EXPECT_EQ(device.SystemMemoryMB(), 512);
    // Overrides belong to that object: a new one reads the machine again.
    const DeviceInfo fresh("1", "id");
    // Compared with a direct reading, so an override that had leaked into shared state would show.
    EXPECT_EQ(fresh.OperatingSystem(), DeviceInfo::ReadOperatingSystem());
    EXPECT_NE(fresh.OperatingSystem(), "Android OS 4.4.2 / API-19");
}

struct OsReleaseCase {
    const char* name;
    const char* file;
    // What PrettyName should return; empty when the file gives no such line.
    const char* pretty;
};

void PrintTo(const OsReleaseCase& c, std::ostream* out) { *out << c.name; }

// The key has to start its line, so a comment or a longer key with the same ending does not count.
// Inside double quotes a backslash is dropped and the character after it kept: \$HOME reads as
// $HOME, with nothing expanded. A carriage return before the line feed must not end up in the
// name.
const OsReleaseCase kOsReleases[] = {
    {"Debian", "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n",
     "Debian GNU/Linux 12 (bookworm)"},
    {"SingleQuotes", "PRETTY_NAME='Fedora Linux 39'\n", "Fedora Linux 39"},
    {"Unquoted", "PRETTY_NAME=Alpine\n", "Alpine"},
    {"Escapes", "PRETTY_NAME=\"Say \\\"hi\\\" \\\\ \\$HOME\"\n", "Say \"hi\" \\ $HOME"},
    {"WindowsLineEnds", "ID=x\r\nPRETTY_NAME=\"Mint 21\"\r\n", "Mint 21"},
    {"NoFinalNewline", "ID=x\nPRETTY_NAME=\"Arch Linux\"", "Arch Linux"},
    {"Missing", "NAME=\"Debian GNU/Linux\"\nID=debian\n", ""},
    {"CommentedOut", "# PRETTY_NAME=\"Not this\"\n", ""},
    {"OtherKeyEndingTheSame", "NOT_PRETTY_NAME=\"Not this\"\n", ""},
    {"Empty", "", ""},
};

class DeviceInfoOsRelease : public ::testing::TestWithParam<OsReleaseCase> {};

TEST_P(DeviceInfoOsRelease, PrettyNameReadsAsTheFileMeans) {
    EXPECT_EQ(DeviceInfo::PrettyName(GetParam().file), GetParam().pretty);
}

INSTANTIATE_TEST_SUITE_P(Files, DeviceInfoOsRelease, ::testing::ValuesIn(kOsReleases), test::CaseName());

TEST(DeviceInfo, ComposesKernelAndDistribution) {
    EXPECT_EQ(DeviceInfo::ComposeOperatingSystem("Linux", "6.1.0-18-amd64", "Debian GNU/Linux 12 (bookworm)"),
              "Linux 6.1.0-18-amd64 (Debian GNU/Linux 12 (bookworm))");
    // An empty name leaves out the brackets and the space before them.
    EXPECT_EQ(DeviceInfo::ComposeOperatingSystem("Linux", "6.1.0-18-amd64", ""), "Linux 6.1.0-18-amd64");
}

struct MeminfoCase {
    const char* name;
    const char* file;
    int megabytes;
};

void PrintTo(const MeminfoCase& c, std::ostream* out) { *out << c.name; }

// Kilobytes are divided by 1024 and the rest is cut: 16318412 gives 15935.9, so 15935. The huge
// figure comes to about 97 billion megabytes, more than an int holds, and stops at INT_MAX. Where
// no number can be read the result is 0.
const MeminfoCase kMeminfos[] = {
    {"Typical", "MemTotal:       16318412 kB\nMemFree:         1234567 kB\n", 15935},
    {"NotFirst", "Buffers: 1 kB\nMemTotal: 2097152 kB\n", 2048},
    {"Missing", "MemFree: 1234 kB\n", 0},
    {"NotANumber", "MemTotal: lots kB\n", 0},
    {"Huge", "MemTotal: 99999999999999 kB\n", INT_MAX},
    {"Empty", "", 0},
};

class DeviceInfoMeminfo : public ::testing::TestWithParam<MeminfoCase> {};

TEST_P(DeviceInfoMeminfo, MemTotalInMegabytes) {
    EXPECT_EQ(DeviceInfo::MemTotalMB(GetParam().file), GetParam().megabytes);
}

INSTANTIATE_TEST_SUITE_P(Files, DeviceInfoMeminfo, ::testing::ValuesIn(kMeminfos), test::CaseName());

} // namespace
} // namespace vornask
