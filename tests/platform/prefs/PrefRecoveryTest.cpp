// A profile file that is damaged, too short to be a database or not ours is moved aside
// whole (never deleted) and a fresh profile takes its place; the log says where it went.
#include <string>

#include <gtest/gtest.h>

#include "PrefTestKit.h"

namespace vornask::test {
namespace {

struct DamageCase {
    const char* name;
    // Leaves something at dir.Db() (and maybe its -wal) before the profile opens.
    void (*make)(const TempDir& dir);
};

void MakeGarbage(const TempDir& dir) {
    std::filesystem::create_directories(dir.Data());
    WriteBytes(dir.Db(), Garbage(64 * 1024, 1));
    WriteBytes(dir.Db() + "-wal", Garbage(5000, 2));
}

void MakeForeignDatabase(const TempDir& dir) {
    std::filesystem::create_directories(dir.Data());
    WriteBytes(dir.Db(), "");
    RawDb raw(dir.Db());
    raw.Exec("CREATE TABLE songs(title TEXT); INSERT INTO songs VALUES('not a profile')");
}

// A real profile with pages in the middle overwritten.
void MakeDamagedPages(const TempDir& dir) {
    {
        Profile profile(dir.Data());
        for (int i = 0; i < 400; ++i)
            ASSERT_TRUE(profile.plain.SetString("track." + std::to_string(i), std::string(300, 'a' + i % 26)));
    }
    std::string bytes = ReadBytes(dir.Db());
    ASSERT_GT(bytes.size(), 8u * 4096u);
    for (std::size_t i = 3 * 4096; i < 6 * 4096; ++i) bytes[i] = static_cast<char>(0xAB);
    WriteBytes(dir.Db(), bytes);
}

void MakeEmptyFile(const TempDir& dir) {
    std::filesystem::create_directories(dir.Data());
    WriteBytes(dir.Db(), "");
}

void MakeOneByteFile(const TempDir& dir) {
    std::filesystem::create_directories(dir.Data());
    WriteBytes(dir.Db(), "S");
}

// The start of a real profile's header and nothing more.
void MakeCutHeader(const TempDir& dir) {
    { Profile profile(dir.Data()); }
    WriteBytes(dir.Db(), ReadBytes(dir.Db()).substr(0, 60));
}

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class PrefRecoveryTest : public testing::TestWithParam<DamageCase> {};

TEST_P(PrefRecoveryTest, AnUnusableFileIsMovedAsideIntactAndAFreshProfileWorks) {
    TempDir dir;
    GetParam().make(dir);
    const std::string original = ReadBytes(dir.Db());
    const bool hadWal = std::filesystem::exists(dir.Db() + "-wal");
    const std::string originalWal = ReadBytes(dir.Db() + "-wal");

    LogCapture log;
    {
        Profile profile(dir.Data());
        ASSERT_TRUE(profile.database->IsOpen());
        auto moved = FilesStartingWith(dir.Data(), "profile.db.corrupt-", {"-wal", "-shm"});
        ASSERT_EQ(1u, moved.size());
        EXPECT_EQ(original, ReadBytes(moved[0]));
        if (hadWal) {
            EXPECT_EQ(originalWal, ReadBytes(moved[0] + "-wal"));
        }
        EXPECT_TRUE(log.Has(LogLevel::Error, moved[0])) << "the log names where the old file went";
        EXPECT_TRUE(profile.plain.SetInt("laps", 7));
        EXPECT_TRUE(profile.secure.SetInt("cash", 70));
    }
    Profile reopened(dir.Data());
    EXPECT_EQ(7, reopened.plain.GetInt("laps"));
    EXPECT_EQ(70, reopened.secure.GetInt("cash"));
    EXPECT_EQ("ok", RawDb(dir.Db()).One("PRAGMA integrity_check"));
    EXPECT_EQ(1u, FilesStartingWith(dir.Data(), "profile.db.corrupt-", {"-wal", "-shm"}).size());
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefRecoveryTest,
                         testing::Values(DamageCase{"GarbageBytes", MakeGarbage},
                                         DamageCase{"ForeignDatabase", MakeForeignDatabase},
                                         DamageCase{"DamagedPages", MakeDamagedPages},
                                         DamageCase{"EmptyFile", MakeEmptyFile},
                                         DamageCase{"OneByteFile", MakeOneByteFile},
                                         DamageCase{"CutHeader", MakeCutHeader}),
                         [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// Damage found on two starts in the same second still gets two names.
TEST(PrefRecoveryTest, EachMoveGetsItsOwnName) {
    TempDir dir;
    std::filesystem::create_directories(dir.Data());
    for (unsigned seed : {5u, 6u}) {
        WriteBytes(dir.Db(), Garbage(8192, seed));
        Profile profile(dir.Data());
        ASSERT_TRUE(profile.database->IsOpen());
    }
    auto moved = FilesStartingWith(dir.Data(), "profile.db.corrupt-", {"-wal", "-shm"});
    ASSERT_EQ(2u, moved.size());
    EXPECT_NE(ReadBytes(moved[0]), ReadBytes(moved[1]));
}

} // namespace
} // namespace vornask::test
