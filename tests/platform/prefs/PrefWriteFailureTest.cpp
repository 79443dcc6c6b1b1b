// Writes that cannot reach the disk (full disk, read-only profile, no data directory)
// return false and log an error; nothing crashes, nothing stored is lost, and the game
// can tell the player once. The tests run as root, which ignores file modes, so each
// failure is made real another way: a small tmpfs filled up, a file size limit of 0 (the
// kernel refuses every write, as on a full disk), and an unprivileged child process for
// the read-only profile.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "PrefTestKit.h"
#include "support/RefusingDisk.h"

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

TEST(PrefWriteFailureTest, AFullDiskFailsWritesAndTheProfileCarriesOn) {
    TempDir dir;
    MakeProfile(dir);
    Profile profile(dir.Data());
    ASSERT_EQ("", CheckValuesKept(profile));
    LogCapture log;
    std::string failures;
    {
        FileSizeLimit noWrites(0);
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
            if (profile.database->SavesBlocked() != PrefDatabase::SaveBlock::CannotWrite) failures += "no cause; ";
            if (!profile.database->TakePlayerNotice() || profile.database->TakePlayerNotice())
                failures += "not exactly one notice for the player; ";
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
    EXPECT_NE(PrefDatabase::SaveBlock::None, profile.database->SavesBlocked());
    EXPECT_TRUE(profile.database->TakePlayerNotice());
}

// A disk that fills between two runs: the next start cannot make the database's WAL
// index, so it opens the profile read-only. The player keeps seeing their progress, the
// log says so in one line, and the game is told once (TakePlayerNotice) that progress
// cannot be saved. Once there is space again, the next start writes as before.
//
// Each case runs in a child process, so a mount or a limit never outlives it: a small
// tmpfs of its own that is filled up (needs root, as `./test` runs in CI), and a file
// size limit of 0 (the kernel refuses every write with EFBIG, as a full disk refuses
// with ENOSPC; any user).
struct FullDiskCase {
    const char* name;
    bool needsMount; // a tmpfs of its own
    PrefDatabase::SaveBlock cause; // what the database reports
    // In the child: where the profile lives; false when the disk cannot be made.
    bool (*prepare)(const TempDir& dir, std::string& dataDir);
    void (*fill)(const std::string& dataDir);
    void (*free)(const std::string& dataDir);
};

void PrintTo(const FullDiskCase& c, std::ostream* out) { *out << c.name; }

bool MountSmallDisk(const TempDir& dir, std::string& dataDir) {
    const std::string disk = dir.Root() + "/disk";
    dataDir = disk + "/data";
    return MountPrivateTmpfs(disk, 2 << 20);
}

void FillDataDisk(const std::string& dataDir) { FillDisk(dataDir + "/.."); }

void EmptyDisk(const std::string& dataDir) { ::unlink((dataDir + "/../filler").c_str()); }

bool UseTempDir(const TempDir& dir, std::string& dataDir) {
    dataDir = dir.Data();
    return true;
}

std::unique_ptr<FileSizeLimit> gNoWrites;

void LimitFileSize(const std::string&) { gNoWrites = std::make_unique<FileSizeLimit>(0); }

void RestoreFileSize(const std::string&) { gNoWrites.reset(); }

// In the child: the whole story; returns what went wrong.
std::string RunFullDisk(const TempDir& dir, const FullDiskCase& c) {
    std::string dataDir;
    if (!c.prepare(dir, dataDir)) return std::string("cannot make the disk: ") + std::strerror(errno);
    {
        Profile profile(dataDir);
        if (!profile.plain.SetInt("laps", 3) || !profile.secure.SetInt("cash", 10)) return "cannot make the profile";
    }
    std::ostringstream failures;
    c.fill(dataDir);
    {
        LogCapture log;
        Profile profile(dataDir);
        if (!profile.database->IsOpen()) failures << "not open; ";
        if (!profile.database->IsReadOnly()) failures << "not read-only; ";
        if (profile.database->SavesBlocked() != c.cause) failures << "another cause; ";
        failures << CheckValuesKept(profile);
        const auto lines = log.At(LogLevel::Warning).size() + log.At(LogLevel::Error).size();
        if (lines != 1) failures << lines << " log lines at the start, not 1; ";
        if (!log.Has(LogLevel::Warning, "read-only")) failures << "no warning saying read-only; ";
        if (!profile.database->TakePlayerNotice()) failures << "no notice for the player; ";
        if (profile.database->TakePlayerNotice()) failures << "a second notice; ";
        failures << CheckWritesFail(profile, log) << CheckValuesKept(profile);
        if (!FilesStartingWith(dataDir, "profile.db.").empty()) failures << "something was moved aside; ";
    }
    c.free(dataDir);
    {
        LogCapture log;
        Profile profile(dataDir);
        if (profile.database->IsReadOnly()) failures << "still read-only with space; ";
        if (profile.database->TakePlayerNotice()) failures << "a notice with space; ";
        if (!profile.plain.SetInt("laps", 4) || !profile.secure.SetInt("cash", 11)) failures << "no writes with space; ";
        if (!log.At(LogLevel::Warning).empty() || !log.At(LogLevel::Error).empty()) failures << "problems with space; ";
    }
    Profile last(dataDir);
    if (last.plain.GetInt("laps") != 4 || last.secure.GetInt("cash") != 11) failures << "the writes did not last; ";
    if (RawDb(dataDir + "/profile.db").One("PRAGMA integrity_check") != "ok") failures << "damaged file; ";
    return failures.str();
}

class PrefFullDiskTest : public testing::TestWithParam<FullDiskCase> {};

TEST_P(PrefFullDiskTest, TheProfileOpensReadOnlyAndThePlayerIsToldOnce) {
    if (GetParam().needsMount && !CanMountPrivateTmpfs()) GTEST_SKIP() << "this process may not mount a tmpfs (root)";
    TempDir dir;
    EXPECT_EXIT(
        {
            Log::SetStderr(false);
            std::fprintf(stderr, "failures: %s\n", RunFullDisk(dir, GetParam()).c_str());
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "failures: \n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrefFullDiskTest,
    testing::Values(FullDiskCase{"FullTmpfs", true, PrefDatabase::SaveBlock::NoSpace, MountSmallDisk, FillDataDisk,
                                 EmptyDisk},
                    FullDiskCase{"FileSizeLimit", false, PrefDatabase::SaveBlock::CannotWrite, UseTempDir,
                                 LimitFileSize, RestoreFileSize}),
    [](const testing::TestParamInfo<FullDiskCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace vornask::test
