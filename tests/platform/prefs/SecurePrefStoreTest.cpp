// The encrypted store: nothing readable in the file, sealed values bound to their key,
// and a lost or damaged key file costs no data.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PrefTestKit.h"

namespace vornask::test {
namespace {

// Every byte the profile has on disk right now (the database and its WAL and index).
std::string ProfileBytes(const TempDir& dir) {
    return ReadBytes(dir.Db()) + ReadBytes(dir.Db() + "-wal") + ReadBytes(dir.Db() + "-shm");
}

TEST(SecurePrefStoreTest, KeyNamesAndValuesAreNotInTheFile) {
    TempDir dir;
    const std::vector<std::string> secrets = {"garage_secret_paint_key", "VERY-SECRET-PAINT-7731", "cash_balance_total",
                                              "123456789", "ThirdSecretText"};
    auto check = [&](const std::string& bytes, const std::string& when) {
        // The plain store's text is there in the clear: the search does see the file.
        EXPECT_NE(bytes.find("plain_marker_key"), std::string::npos) << when;
        EXPECT_NE(bytes.find("PLAIN-MARKER-VALUE"), std::string::npos) << when;
        for (const std::string& secret : secrets) EXPECT_EQ(bytes.find(secret), std::string::npos) << secret << when;
    };
    {
        Profile profile(dir.Data());
        ASSERT_TRUE(profile.plain.SetString("plain_marker_key", "PLAIN-MARKER-VALUE"));
        ASSERT_TRUE(profile.secure.SetString("garage_secret_paint_key", "VERY-SECRET-PAINT-7731"));
        ASSERT_TRUE(profile.secure.SetInt("cash_balance_total", 123456789));
        ASSERT_TRUE(profile.secure.SetString("ThirdSecretText", "ThirdSecretText"));
        check(ProfileBytes(dir), " (open)");
    }
    check(ProfileBytes(dir), " (closed)");
    Profile reopened(dir.Data());
    EXPECT_EQ("VERY-SECRET-PAINT-7731", reopened.secure.GetString("garage_secret_paint_key"));
    EXPECT_EQ(123456789, reopened.secure.GetInt("cash_balance_total"));
}

// Sealing is fresh each time: the same value written twice gives different bytes.
TEST(SecurePrefStoreTest, EachWriteSealsWithANewNonce) {
    TempDir dir;
    Profile profile(dir.Data());
    ASSERT_TRUE(profile.secure.SetInt("cash", 5));
    std::string first = RawDb(dir.Db()).SecureRows().at(0).second;
    ASSERT_TRUE(profile.secure.SetInt("cash", 5));
    std::string second = RawDb(dir.Db()).SecureRows().at(0).second;
    EXPECT_EQ(first.size(), second.size());
    EXPECT_NE(first, second);
    EXPECT_EQ(5, profile.secure.GetInt("cash"));
}

struct TamperCase {
    const char* name;
    // Changes the (hash, sealed) rows of the two keys "alpha" and "beta".
    std::function<void(std::vector<std::pair<std::string, std::string>>&)> tamper;
};

void PrintTo(const TamperCase& c, std::ostream* out) { *out << c.name; }

class SecurePrefTamperTest : public testing::TestWithParam<TamperCase> {};

TEST_P(SecurePrefTamperTest, AValueThatDoesNotOpenReadsAsMissingAndIsLogged) {
    TempDir dir;
    {
        Profile profile(dir.Data());
        ASSERT_TRUE(profile.secure.SetString("alpha", "first-value"));
        ASSERT_TRUE(profile.secure.SetString("beta", "second-value"));
    }
    {
        RawDb raw(dir.Db());
        auto rows = raw.SecureRows();
        ASSERT_EQ(2u, rows.size());
        GetParam().tamper(rows);
        for (const auto& [hash, sealed] : rows) raw.SetSealed(hash, sealed);
    }
    {
        // Untouched rows still open: the key is fine, only the tampered values fail.
        Profile profile(dir.Data());
        ASSERT_TRUE(profile.secure.SetString("gamma", "third-value"));
    }
    LogCapture log;
    Profile profile(dir.Data());
    EXPECT_EQ("default", profile.secure.GetString("alpha", "default"));
    EXPECT_EQ("default", profile.secure.GetString("beta", "default"));
    EXPECT_EQ("third-value", profile.secure.GetString("gamma"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "GetString")) << "the warning names the operation";
    EXPECT_FALSE(profile.secure.HasKey("alpha"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "HasKey"));
    for (const char* secret : {"first-value", "second-value", "alpha", "beta"})
        EXPECT_FALSE(log.AnyContains(secret)) << secret;
    // Writing the key again replaces the bad value.
    ASSERT_TRUE(profile.secure.SetString("alpha", "new"));
    EXPECT_EQ("new", profile.secure.GetString("alpha"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SecurePrefTamperTest,
    testing::Values(
        TamperCase{"SwappedBetweenKeys", [](auto& rows) { std::swap(rows[0].second, rows[1].second); }},
        TamperCase{"OneByteFlipped",
                   [](auto& rows) {
                       for (auto& row : rows) row.second[row.second.size() / 2] ^= 0x01;
                   }},
        TamperCase{"Truncated",
                   [](auto& rows) {
                       for (auto& row : rows) row.second.resize(10);
                   }}),
    [](const testing::TestParamInfo<TamperCase>& info) { return std::string(info.param.name); });

struct KeyLossCase {
    const char* name;
    void (*damage)(const std::string& keyPath);
    bool keyMovedAside; // the damaged key file is kept as profile.key.corrupt-*
    bool oldStore;      // the profile was made before stores had a key check row
    std::size_t errors; // error lines the start writes
};

void PrintTo(const KeyLossCase& c, std::ostream* out) { *out << c.name; }

class SecurePrefKeyLossTest : public testing::TestWithParam<KeyLossCase> {};

TEST_P(SecurePrefKeyLossTest, RowsSealedWithTheLostKeyAreMovedAsideAndANewKeyMade) {
    TempDir dir;
    std::string oldKey;
    std::vector<std::pair<std::string, std::string>> sealedRows;
    {
        Profile profile(dir.Data());
        ASSERT_TRUE(profile.plain.SetString("name", "Rider"));
        ASSERT_TRUE(profile.secure.SetInt("cash", 5000));
        ASSERT_TRUE(profile.secure.SetString("car", "drifter"));
        oldKey = ReadBytes(dir.Key());
    }
    sealedRows = RawDb(dir.Db()).SecureRows();
    ASSERT_EQ(2u, sealedRows.size());
    if (GetParam().oldStore) RawDb(dir.Db()).Exec("DROP TABLE IF EXISTS secure_check");
    GetParam().damage(dir.Key());
    const std::string damagedKey = ReadBytes(dir.Key());

    {
        LogCapture log;
        Profile profile(dir.Data());
        EXPECT_EQ(-1, profile.secure.GetInt("cash", -1));
        EXPECT_EQ("Rider", profile.plain.GetString("name"));
        EXPECT_EQ("0", RawDb(dir.Db()).One("SELECT count(*) FROM secure_prefs"));

        auto sidecars = FilesStartingWith(dir.Data(), "profile.db.secure-orphaned-", {"-journal"});
        ASSERT_EQ(1u, sidecars.size());
        EXPECT_EQ(sealedRows, RawDb(sidecars[0]).SecureRows());
        // The check row sealed with the same key goes with them.
        EXPECT_EQ(GetParam().oldStore ? "0" : "1", RawDb(sidecars[0]).One("SELECT count(*) FROM secure_check"));
        EXPECT_EQ(0600u, ModeOf(sidecars[0]));
        EXPECT_TRUE(log.Has(LogLevel::Error, sidecars[0])) << "the log says where the rows went";
        EXPECT_EQ(GetParam().errors, log.At(LogLevel::Error).size());

        const std::string newKey = ReadBytes(dir.Key());
        EXPECT_EQ(32u, newKey.size());
        EXPECT_NE(oldKey, newKey);
        EXPECT_EQ(0600u, ModeOf(dir.Key()));
        auto movedKeys = FilesStartingWith(dir.Data(), "profile.key.corrupt-");
        if (GetParam().keyMovedAside) {
            ASSERT_EQ(1u, movedKeys.size());
            EXPECT_EQ(damagedKey, ReadBytes(movedKeys[0]));
        } else {
            EXPECT_TRUE(movedKeys.empty());
        }
        ASSERT_TRUE(profile.secure.SetInt("cash", 10)); // the new key works
    }
    {
        // A second start finds the new key and moves nothing more.
        Profile profile(dir.Data());
        EXPECT_EQ(10, profile.secure.GetInt("cash"));
        EXPECT_EQ(1u, FilesStartingWith(dir.Data(), "profile.db.secure-orphaned-", {"-journal"}).size());
    }

    // Nothing was lost: the old key file and the sidecar rows bring the values back.
    auto sidecar = FilesStartingWith(dir.Data(), "profile.db.secure-orphaned-", {"-journal"}).at(0);
    WriteBytes(dir.Key(), oldKey);
    {
        RawDb raw(dir.Db());
        raw.Exec("ATTACH DATABASE '" + sidecar + "' AS orphaned");
        raw.Exec("INSERT OR REPLACE INTO secure_prefs SELECT * FROM orphaned.secure_prefs");
    }
    Profile restored(dir.Data());
    EXPECT_EQ(5000, restored.secure.GetInt("cash"));
    EXPECT_EQ("drifter", restored.secure.GetString("car"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SecurePrefKeyLossTest,
    testing::Values(
        KeyLossCase{"Deleted", [](const std::string& key) { std::filesystem::remove(key); }, false, false, 1},
        KeyLossCase{"Truncated", [](const std::string& key) { WriteBytes(key, "short"); }, true, false, 2},
        KeyLossCase{"TooLong", [](const std::string& key) { WriteBytes(key, ReadBytes(key) + "extra"); }, true,
                    false, 2},
        // A well-formed key of another profile: the check row sealed with the right key
        // does not open with it.
        KeyLossCase{"WrongKey", [](const std::string& key) { WriteBytes(key, Garbage(32, 7)); }, false, false, 1},
        // A store from before the check row: no stored value opens with the key.
        KeyLossCase{"WrongKeyOnAnOldStore", [](const std::string& key) { WriteBytes(key, Garbage(32, 7)); }, false,
                    true, 1},
        KeyLossCase{"DeletedOnAnOldStore", [](const std::string& key) { std::filesystem::remove(key); }, false,
                    true, 1}),
    [](const testing::TestParamInfo<KeyLossCase>& info) { return std::string(info.param.name); });

// A key file that is there but cannot be read (here: a directory) may hold a good key
// later: the store touches nothing and refuses writes for this run.
TEST(SecurePrefStoreTest, AnUnreadableKeyFileKeepsEverythingAndRefusesWrites) {
    TempDir dir;
    {
        Profile profile(dir.Data());
        ASSERT_TRUE(profile.secure.SetInt("cash", 5000));
        ASSERT_TRUE(profile.plain.SetInt("laps", 3));
    }
    const std::string keyBytes = ReadBytes(dir.Key());
    const auto rows = RawDb(dir.Db()).SecureRows();
    std::filesystem::rename(dir.Key(), dir.Root() + "/saved.key");
    std::filesystem::create_directory(dir.Key());

    LogCapture log;
    {
        Profile profile(dir.Data());
        EXPECT_FALSE(profile.secure.IsAvailable());
        EXPECT_TRUE(log.Has(LogLevel::Error, "profile.key"));
        EXPECT_EQ(-1, profile.secure.GetInt("cash", -1));
        EXPECT_FALSE(profile.secure.SetInt("cash", 1));
        EXPECT_TRUE(log.Has(LogLevel::Error, "SetInt"));
        EXPECT_EQ(3, profile.plain.GetInt("laps"));
        EXPECT_TRUE(profile.plain.SetInt("laps", 4));
    }
    EXPECT_EQ(rows, RawDb(dir.Db()).SecureRows());
    EXPECT_TRUE(FilesStartingWith(dir.Data(), "profile.db.secure-orphaned-").empty());

    std::filesystem::remove(dir.Key());
    std::filesystem::rename(dir.Root() + "/saved.key", dir.Key());
    Profile profile(dir.Data());
    EXPECT_EQ(5000, profile.secure.GetInt("cash"));
}

// A store made before the key check row gets one on its next start, with everything it
// holds kept and nothing moved aside; a check row that does not open while the stored
// values do (the key is right) is written again with a warning.
struct CheckRowCase {
    const char* name;
    const char* tamper; // SQL run on the profile before the start
    bool warns;
};

void PrintTo(const CheckRowCase& c, std::ostream* out) { *out << c.name; }

class SecurePrefCheckRowTest : public testing::TestWithParam<CheckRowCase> {};

TEST_P(SecurePrefCheckRowTest, TheRightKeyKeepsEveryValueAndTheCheckRowIsWritten) {
    TempDir dir;
    {
        Profile profile(dir.Data());
        ASSERT_TRUE(profile.secure.SetInt("cash", 5000));
        ASSERT_TRUE(profile.secure.SetString("car", "drifter"));
        ASSERT_TRUE(profile.plain.SetInt("laps", 3));
    }
    const std::string key = ReadBytes(dir.Key());
    const auto rows = RawDb(dir.Db()).SecureRows();
    RawDb(dir.Db()).Exec(GetParam().tamper);
    {
        LogCapture log;
        Profile profile(dir.Data());
        EXPECT_TRUE(profile.secure.IsAvailable());
        EXPECT_EQ(5000, profile.secure.GetInt("cash"));
        EXPECT_EQ("drifter", profile.secure.GetString("car"));
        EXPECT_EQ(3, profile.plain.GetInt("laps"));
        EXPECT_TRUE(log.At(LogLevel::Error).empty());
        EXPECT_EQ(GetParam().warns, log.Has(LogLevel::Warning, "check"));
    }
    EXPECT_EQ(key, ReadBytes(dir.Key()));
    EXPECT_EQ(rows, RawDb(dir.Db()).SecureRows());
    EXPECT_TRUE(FilesStartingWith(dir.Data(), "profile.db.").empty());
    EXPECT_EQ("1", RawDb(dir.Db()).One("SELECT count(*) FROM secure_check"));
    // The check row written now is good: the next start warns of nothing.
    LogCapture log;
    Profile again(dir.Data());
    EXPECT_EQ(5000, again.secure.GetInt("cash"));
    EXPECT_TRUE(log.At(LogLevel::Warning).empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, SecurePrefCheckRowTest,
                         testing::Values(CheckRowCase{"OldStore", "DROP TABLE IF EXISTS secure_check", false},
                                         CheckRowCase{"CheckRowMissing", "DELETE FROM secure_check", false},
                                         CheckRowCase{"CheckRowDamaged", "UPDATE secure_check SET sealed = x'00112233'",
                                                      true}),
                         [](const testing::TestParamInfo<CheckRowCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace vornask::test
