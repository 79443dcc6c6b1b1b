// Writes that cannot reach the disk (full disk, read-only profile, no data directory)
// return false and log an error; nothing crashes, nothing stored is lost. The tests
// run as root, which ignores file modes, so each failure is made real another way: a
// file size limit of 0 (the kernel refuses every write, as on a full disk), and an
// unprivileged child process for the read-only profile.
#include <csignal>
#include <cstdio>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "PrefTestKit.h"

namespace vornask::test {
namespace {

// Every write path of both stores fails cleanly; the returned text lists what did not.
std::string CheckWritesFail(Profile& profile, const LogCapture& log) {
    std::ostringstream failures;
    auto expect = [&failures](bool ok, const char* what) {
        if (!ok) failures << what << "; ";
    };
    expect(!profile.plain.SetInt("laps", 99), "plain SetInt returned true");
    expect(!profile.plain.SetString("name", "x"), "plain SetString returned true");
    expect(!profile.secure.SetInt("cash", 99), "secure SetInt returned true");
    expect(!profile.secure.SetFloat("fuel", 1.0f), "secure SetFloat returned true");
    expect(!profile.plain.DeleteKey("laps"), "plain DeleteKey returned true");
    expect(!profile.secure.DeleteAll(), "secure DeleteAll returned true");
    expect(!profile.database->EraseAll(), "EraseAll returned true");
    expect(log.Has(LogLevel::Error, "PrefStore: SetInt"), "no error naming the plain SetInt");
    expect(log.Has(LogLevel::Error, "SecurePrefStore: SetInt"), "no error naming the secure SetInt");
    expect(log.Has(LogLevel::Error, "EraseAll"), "no error naming EraseAll");
    return failures.str();
}

// Stored values read back unchanged; the returned text lists what did not.
std::string CheckValuesKept(Profile& profile) {
    std::ostringstream failures;
    if (profile.plain.GetInt("laps", -1) != 3) failures << "plain laps is " << profile.plain.GetInt("laps", -1) << "; ";
    if (profile.secure.GetInt("cash", -1) != 10)
        failures << "secure cash is " << profile.secure.GetInt("cash", -1) << "; ";
    return failures.str();
}

void MakeProfile(const TempDir& dir) {
    Profile profile(dir.Data());
    ASSERT_TRUE(profile.plain.SetInt("laps", 3));
    ASSERT_TRUE(profile.secure.SetInt("cash", 10));
}

// The kernel refuses every write to a regular file while it lives (EFBIG, as a full disk
// refuses with ENOSPC); SIGXFSZ is ignored so the write call fails instead of killing us.
class NoFileWrites {
public:
    NoFileWrites() {
        mOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &mOld);
        rlimit none = mOld;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~NoFileWrites() {
        ::setrlimit(RLIMIT_FSIZE, &mOld);
        std::signal(SIGXFSZ, mOldHandler);
    }
    NoFileWrites(const NoFileWrites&) = delete;
    NoFileWrites& operator=(const NoFileWrites&) = delete;

private:
    rlimit mOld{};
    void (*mOldHandler)(int) = SIG_DFL;
};

TEST(PrefWriteFailureTest, AFullDiskFailsWritesAndTheProfileCarriesOn) {
    TempDir dir;
    MakeProfile(dir);
    Profile profile(dir.Data());
    ASSERT_EQ("", CheckValuesKept(profile));
    LogCapture log;
    std::string failures;
    {
        NoFileWrites noWrites;
        failures = CheckWritesFail(profile, log);
    }
    EXPECT_EQ("", failures);
    EXPECT_EQ("", CheckValuesKept(profile));
    // Space is back: the same objects write again.
    EXPECT_TRUE(profile.plain.SetInt("laps", 4));
    EXPECT_TRUE(profile.secure.SetInt("cash", 11));
    EXPECT_EQ(4, profile.plain.GetInt("laps"));
    EXPECT_EQ(11, profile.secure.GetInt("cash"));
    EXPECT_EQ("ok", RawDb(dir.Db()).One("PRAGMA integrity_check"));
}

TEST(PrefWriteFailureTest, AReadOnlyProfileReadsButFailsWritesAndMovesNothingAside) {
    TempDir dir;
    MakeProfile(dir);
    const std::string dbBytes = ReadBytes(dir.Db());
    const std::string keyBytes = ReadBytes(dir.Key());
    // The player owns the profile but may not write it: files 0400, directory 0500.
    const uid_t player = ::geteuid() == 0 ? 65534 : ::geteuid();
    const gid_t group = ::geteuid() == 0 ? 65534 : ::getegid();
    ASSERT_EQ(0, ::chmod(dir.Root().c_str(), 0755));
    for (const std::string& path : {dir.Db(), dir.Key(), dir.Data()})
        ASSERT_EQ(0, ::chown(path.c_str(), player, group));
    ASSERT_EQ(0, ::chmod(dir.Db().c_str(), 0400));
    ASSERT_EQ(0, ::chmod(dir.Key().c_str(), 0400));
    ASSERT_EQ(0, ::chmod(dir.Data().c_str(), 0500));

    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(group) != 0 || ::setuid(player) != 0))
                std::_Exit(3);
            LogCapture log;
            Profile profile(dir.Data());
            // The player still sees their progress; only changes are refused.
            std::string failures = CheckValuesKept(profile) + CheckWritesFail(profile, log) + CheckValuesKept(profile);
            if (!profile.database->IsReadOnly()) failures += "not opened read-only; ";
            if (!log.Has(LogLevel::Warning, "read-only")) failures += "no warning about the read-only profile; ";
            std::fprintf(stderr, "failures: %s\n", failures.c_str());
            std::_Exit(failures.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "failures: \n");

    ASSERT_EQ(0, ::chmod(dir.Data().c_str(), 0700));
    EXPECT_EQ(dbBytes, ReadBytes(dir.Db()));
    EXPECT_EQ(keyBytes, ReadBytes(dir.Key()));
    EXPECT_TRUE(FilesStartingWith(dir.Data(), "profile.db.").empty());
    Profile profile(dir.Data());
    EXPECT_EQ("", CheckValuesKept(profile));
}

TEST(PrefWriteFailureTest, NoDataDirectoryReadsDefaultsAndFailsWrites) {
    TempDir dir;
    WriteBytes(dir.Data(), "a file where the directory should be");
    LogCapture log;
    Profile profile(dir.Data());
    EXPECT_FALSE(profile.database->IsOpen());
    EXPECT_FALSE(profile.secure.IsAvailable());
    EXPECT_TRUE(log.Has(LogLevel::Error, dir.Data()));
    EXPECT_EQ(-1, profile.plain.GetInt("laps", -1));
    EXPECT_EQ("none", profile.secure.GetString("car", "none"));
    EXPECT_FALSE(profile.plain.HasKey("laps"));
    EXPECT_EQ("", CheckWritesFail(profile, log));
    EXPECT_EQ("a file where the directory should be", ReadBytes(dir.Data()));
}

} // namespace
} // namespace vornask::test
