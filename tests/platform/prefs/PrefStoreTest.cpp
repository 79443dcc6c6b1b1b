// Behaviour both preference stores share: typed values, defaults, wrong types, keys,
// erase-all, persistence, no caching, private files.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "PrefTestKit.h"

namespace vornask::test {
namespace {

// Chooses which of a profile's two stores a parameterised test works on, so each TEST_P body below
// runs twice, on a fresh directory each time.
enum class StoreKind { Plain, Secure };

// The reference points into the profile, so it must not be used after that Profile goes out of
// scope.
PrefStorage& StoreOf(Profile& profile, StoreKind kind) {
    if (kind == StoreKind::Plain) return profile.plain;
    return profile.secure;
}

std::string NameOf(const testing::TestParamInfo<StoreKind>& info) {
    return info.param == StoreKind::Plain ? "Plain" : "Secure";
}

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of StoreKind; a failure then shows the store's name.
void PrintTo(StoreKind kind, std::ostream* out) { *out << (kind == StoreKind::Plain ? "Plain" : "Secure"); }

// Values at the edges of each type (numbers: finite ones, the others are refused); floats
// compare bit for bit (NaN: any NaN).
std::vector<PrefValue> EdgeValues() {
    // The string with a zero byte passes its length, 10 (3 + 1 + 6), because the constructor
    // without a length would stop at the zero and store only "nul".
    return {
        PrefValue(std::int32_t{0}),
        PrefValue(std::int32_t{-1}),
        PrefValue(std::numeric_limits<std::int32_t>::min()),
        PrefValue(std::numeric_limits<std::int32_t>::max()),
        PrefValue(1.5f),
        PrefValue(-0.0f),
        PrefValue(-3.25e-7f),
        PrefValue(std::numeric_limits<float>::max()),
        PrefValue(std::numeric_limits<float>::denorm_min()),
        PrefValue(std::numeric_limits<float>::lowest()),
        PrefValue(std::string()),
        PrefValue(std::string("Midnight Blue")),
        PrefValue(std::string("\xd8\xb3\xd9\x8a\xd8\xa7\xd8\xb1\xd8\xa9 \xe2\x80\x94 car")),
        PrefValue(std::string("nul\0inside", 10)),
        PrefValue(std::string(100000, 'x')),
    };
}

// The position in EdgeValues is the key, edge.0 for the int 0 and edge.4 for 1.5f, so the writing
// and reading passes must index the same list.
std::string KeyFor(std::size_t i) { return "edge." + std::to_string(i); }

// The ASSERT lines leave only this helper, not the calling test. They must come first: they keep
// the dereference and std::get below from running on an absent value or one of another type.
void ExpectSame(const PrefValue& expected, const std::optional<PrefValue>& actual) {
    ASSERT_TRUE(actual.has_value());
    ASSERT_EQ(expected.index(), actual->index());
    // Floats are compared by their bits because == cannot tell -0.0f from 0.0f: a store that
    // dropped the sign would turn 0x80000000 into 0 and still pass.
    if (const auto* f = std::get_if<float>(&expected)) {
        float got = std::get<float>(*actual);
        if (std::isnan(*f)) EXPECT_TRUE(std::isnan(got));
        else EXPECT_EQ(std::bit_cast<std::uint32_t>(*f), std::bit_cast<std::uint32_t>(got));
    } else {
        EXPECT_EQ(expected, *actual);
    }
}

// Picks the setter from the type the value holds. A refused write is reported with its key but
// does not stop the caller's loop, so the other values are still tried.
void Store(PrefStorage& store, const std::string& key, const PrefValue& value) {
    bool ok = std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // This must be if constexpr: the lambda is compiled once per value type, and a plain
            // if would also have to compile SetInt with a string.
            if constexpr (std::is_same_v<T, std::int32_t>) return store.SetInt(key, v);
            else if constexpr (std::is_same_v<T, float>) return store.SetFloat(key, v);
            else return store.SetString(key, v);
        },
        value);
    EXPECT_TRUE(ok) << key;
}

// Through the typed getters: the own type returns the value, the others their defaults.
void ExpectTypedReads(const PrefStorage& store, const std::string& key, const PrefValue& value) {
    // None of the three defaults occurs in EdgeValues, so a getter that returns its default cannot
    // be mistaken for one that returns the stored value.
    constexpr std::int32_t kIntDefault = -777;
    constexpr float kFloatDefault = 42.25f;
    const std::string kTextDefault = "fallback";
    std::int32_t i = store.GetInt(key, kIntDefault);
    float f = store.GetFloat(key, kFloatDefault);
    std::string s = store.GetString(key, kTextDefault);
    // For a stored int -1, GetInt must give -1 here, while the checks after the switch expect
    // 42.25f from GetFloat and "fallback" from GetString.
    switch (TypeOf(value)) {
    case PrefType::Int: EXPECT_EQ(std::get<std::int32_t>(value), i); break;
    // Wrapped in a PrefValue again so that ExpectSame compares the bits.
    case PrefType::Float: ExpectSame(value, PrefValue(f)); break;
    case PrefType::String: EXPECT_EQ(std::get<std::string>(value), s); break;
    }
    if (TypeOf(value) != PrefType::Int) {
        EXPECT_EQ(kIntDefault, i) << key;
    }
    if (TypeOf(value) != PrefType::Float) {
        EXPECT_EQ(kFloatDefault, f) << key;
    }
    if (TypeOf(value) != PrefType::String) {
        EXPECT_EQ(kTextDefault, s) << key;
    }
}

// GoogleTest builds a new fixture for each test and parameter, so no run sees another's files. The
// directory outlives the profiles, which are locals of the test body, so they are gone before it
// is removed.
class PrefStoreTest : public testing::TestWithParam<StoreKind> {
protected:
    TempDir mDir;
};

TEST_P(PrefStoreTest, TypedValuesRoundTripAndPersistAcrossReopening) {
    const auto values = EdgeValues();
    {
        Profile profile(mDir.Data());
        PrefStorage& store = StoreOf(profile, GetParam());
        // All values are written before the first is read, so a write that disturbs another key's
        // value is noticed too.
        for (std::size_t i = 0; i < values.size(); ++i) Store(store, KeyFor(i), values[i]);
        for (std::size_t i = 0; i < values.size(); ++i) {
            SCOPED_TRACE(KeyFor(i));
            ExpectSame(values[i], store.Peek(KeyFor(i)));
            ExpectTypedReads(store, KeyFor(i), values[i]);
        }
    }
    // The first profile ended with its block, so these values can only come from the files.
    Profile reopened(mDir.Data());
    PrefStorage& store = StoreOf(reopened, GetParam());
    for (std::size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE("reopened " + KeyFor(i));
        ExpectSame(values[i], store.Peek(KeyFor(i)));
        ExpectTypedReads(store, KeyFor(i), values[i]);
    }
}

TEST_P(PrefStoreTest, MissingKeysReadTheirDefaults) {
    Profile profile(mDir.Data());
    PrefStorage& store = StoreOf(profile, GetParam());
    EXPECT_EQ(0, store.GetInt("missing"));
    EXPECT_EQ(0.0f, store.GetFloat("missing"));
    EXPECT_EQ("", store.GetString("missing"));
    EXPECT_EQ(17, store.GetInt("missing", 17));
    EXPECT_EQ(-2.5f, store.GetFloat("missing", -2.5f));
    EXPECT_EQ("none", store.GetString("missing", "none"));
    // Checked after the reads above, which also shows that asking with a default does not store
    // that default.
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_FALSE(store.Peek("missing").has_value());
}

TEST_P(PrefStoreTest, KeysAreSetReplacedAndDeleted) {
    Profile profile(mDir.Data());
    PrefStorage& store = StoreOf(profile, GetParam());
    ASSERT_TRUE(store.SetInt("cash", 500));
    ASSERT_TRUE(store.SetInt("cash", 750)); // replaces
    ASSERT_TRUE(store.SetFloat("volume", 0.8f));
    ASSERT_TRUE(store.SetString("name", "Rider"));
    EXPECT_EQ(750, store.GetInt("cash"));
    EXPECT_TRUE(store.HasKey("cash"));

    // A key set again with another type now holds only the new type.
    ASSERT_TRUE(store.SetString("volume", "loud"));
    // The default -1.0f must come back; 0.8f here would mean the old float had survived next to
    // the new text.
    EXPECT_EQ(-1.0f, store.GetFloat("volume", -1.0f));
    EXPECT_EQ("loud", store.GetString("volume"));

    // Key names are exact: no case folding, no trimming.
    EXPECT_FALSE(store.HasKey("Cash"));
    EXPECT_FALSE(store.HasKey("cash "));

    ASSERT_TRUE(store.DeleteKey("cash"));
    EXPECT_FALSE(store.HasKey("cash"));
    EXPECT_EQ(3, store.GetInt("cash", 3));
    EXPECT_TRUE(store.HasKey("name"));
    // Deleting a key that was never there counts as success.
    EXPECT_TRUE(store.DeleteKey("never-set"));

    ASSERT_TRUE(store.DeleteAll());
    EXPECT_FALSE(store.HasKey("name"));
    EXPECT_FALSE(store.HasKey("volume"));
    ASSERT_TRUE(store.SetInt("cash", 1)); // still usable
    EXPECT_EQ(1, store.GetInt("cash"));
}

TEST_P(PrefStoreTest, DeleteAllLeavesTheOtherStoreAlone) {
    Profile profile(mDir.Data());
    PrefStorage& store = StoreOf(profile, GetParam());
    PrefStorage& other = StoreOf(profile, GetParam() == StoreKind::Plain ? StoreKind::Secure : StoreKind::Plain);
    // The same key holds 1 in one store and 2 in the other, so a row shared by both, or an erase
    // that reaches too far, would show.
    ASSERT_TRUE(store.SetInt("shared-name", 1));
    ASSERT_TRUE(other.SetInt("shared-name", 2));
    ASSERT_TRUE(store.DeleteAll());
    EXPECT_FALSE(store.HasKey("shared-name"));
    EXPECT_EQ(2, other.GetInt("shared-name"));
}

// Nothing is cached: a second profile on the same directory sees each write at once.
TEST_P(PrefStoreTest, AnotherConnectionSeesEveryWriteAtOnce) {
    Profile writer(mDir.Data());
    Profile reader(mDir.Data());
    PrefStorage& out = StoreOf(writer, GetParam());
    PrefStorage& in = StoreOf(reader, GetParam());
    // Reading before the first write gives the reader a miss it could wrongly remember; the loop
    // then expects 10, 20 and 35 as they are written.
    EXPECT_EQ(-1, in.GetInt("cash", -1));
    for (std::int32_t cash : {10, 20, 35}) {
        ASSERT_TRUE(out.SetInt("cash", cash));
        EXPECT_EQ(cash, in.GetInt("cash"));
        EXPECT_EQ(cash, out.GetInt("cash"));
    }
    // The deletion goes the other way, from the reader's connection to the writer's.
    ASSERT_TRUE(in.DeleteKey("cash"));
    EXPECT_FALSE(out.HasKey("cash"));
}

// A number that is not finite is no setting or amount the game keeps (a NaN would read
// back as missing from the plain store): the write is refused and logged, and the value
// stored before stays.
TEST_P(PrefStoreTest, NonFiniteNumbersAreRefusedAndTheStoredValueKept) {
    Profile profile(mDir.Data());
    PrefStorage& store = StoreOf(profile, GetParam());
    ASSERT_TRUE(store.SetFloat("volume", 0.5f));
    LogCapture log;
    for (float bad : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(bad);
        // One key has a value and the other has none: the first shows that a refused write keeps
        // what was there, the second that it creates nothing.
        EXPECT_FALSE(store.SetFloat("volume", bad));
        EXPECT_FALSE(store.SetFloat("fresh", bad));
        EXPECT_EQ(0.5f, store.GetFloat("volume"));
        EXPECT_FALSE(store.HasKey("fresh"));
    }
    EXPECT_TRUE(log.Has(LogLevel::Error, "SetFloat"));
    // Opened while the first profile is still open, so the value is read over a second connection
    // and not from the first store's memory.
    Profile reopened(mDir.Data());
    EXPECT_EQ(0.5f, StoreOf(reopened, GetParam()).GetFloat("volume"));
}

// The names become part of the test names, as in
// Stores/PrefStoreTest.MissingKeysReadTheirDefaults/Plain, and must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Stores, PrefStoreTest, testing::Values(StoreKind::Plain, StoreKind::Secure), NameOf);

TEST(PrefDatabaseTest, EraseAllClearsBothStoresAndKeepsTheKey) {
    TempDir dir;
    std::string keyBefore;
    {
        Profile profile(dir.Data());
        ASSERT_TRUE(profile.plain.SetString("language", "ar"));
        ASSERT_TRUE(profile.plain.SetFloat("volume", 0.5f));
        ASSERT_TRUE(profile.secure.SetInt("cash", 9000));
        ASSERT_TRUE(profile.secure.SetString("car", "drifter"));
        // Taken before the erase, so that a key file rewritten with other bytes is noticed at the
        // end.
        keyBefore = ReadBytes(dir.Key());
        ASSERT_TRUE(profile.database->EraseAll());
        // Each key is looked up in both stores, though it was written to only one.
        for (const char* key : {"language", "volume", "cash", "car"}) {
            EXPECT_FALSE(profile.plain.HasKey(key)) << key;
            EXPECT_FALSE(profile.secure.HasKey(key)) << key;
        }
        ASSERT_TRUE(profile.secure.SetInt("cash", 100)); // a new game starts at once
    }
    Profile reopened(dir.Data());
    EXPECT_FALSE(reopened.plain.HasKey("language"));
    EXPECT_FALSE(reopened.secure.HasKey("car"));
    // This value was sealed after the erase and is opened by a new profile, so the key in use then
    // must be the one on disk.
    EXPECT_EQ(100, reopened.secure.GetInt("cash"));
    EXPECT_EQ(keyBefore, ReadBytes(dir.Key()));
    RawDb raw(dir.Db());
    // Rows are counted in SQL, past the stores, so a leftover row that HasKey did not report would
    // still count. The one secure row is the cash written after the erase.
    EXPECT_EQ("0", raw.One("SELECT count(*) FROM prefs"));
    EXPECT_EQ("1", raw.One("SELECT count(*) FROM secure_prefs"));
}

// The directory is 0700 and every file 0600 whatever the umask.
TEST(PrefDatabaseTest, FirstRunMakesPrivateFilesWhateverTheUmask) {
    // Mask 0000 removes no permission, so modes that are too wide show; 0777 removes all, so a
    // file created with 0600 and not corrected would end up with 0000.
    for (mode_t mask : {mode_t{0000}, mode_t{0022}, mode_t{0777}}) {
        SCOPED_TRACE("umask " + std::to_string(mask));
        // Made before the umask changes, since under 0777 the temporary directory itself would get
        // no permissions.
        TempDir dir;
        LogCapture log;
        // The umask belongs to the whole process and is put back by hand after the block. The
        // checks inside are therefore EXPECT: an ASSERT would return early and leave the mask to
        // later tests.
        mode_t previous = ::umask(mask);
        {
            Profile profile(dir.Data());
            EXPECT_TRUE(profile.plain.SetInt("a", 1));
            EXPECT_TRUE(profile.secure.SetInt("b", 2));
            EXPECT_EQ(0700u, ModeOf(dir.Data()));
            // Checked while the profile is open, because SQLite normally removes the -wal and -shm
            // files when the last connection closes.
            for (const std::string& file : {dir.Db(), dir.Db() + "-wal", dir.Db() + "-shm", dir.Key()})
                EXPECT_EQ(0600u, ModeOf(file)) << file;
        }
        ::umask(previous);
        EXPECT_EQ(32u, ReadBytes(dir.Key()).size());
        // The message is built only when the check fails, so front() is never called on an empty
        // list.
        EXPECT_TRUE(log.At(LogLevel::Error).empty()) << log.At(LogLevel::Error).front();
        EXPECT_TRUE(log.At(LogLevel::Warning).empty());
        EXPECT_TRUE(FilesStartingWith(dir.Data(), "profile.db.").empty()); // nothing moved aside
    }
}

// A profile of an older version found with wider modes (a directory anyone may list,
// files anyone may read) is made private at the next start; so is a damaged file moved
// aside.
TEST(PrefDatabaseTest, AnExistingProfileIsMadePrivate) {
    TempDir dir;
    {
        Profile profile(dir.Data());
        ASSERT_TRUE(profile.secure.SetInt("cash", 5));
    }
    // The modes are widened only after the profile has closed, so the next start has to be what
    // narrows them.
    ASSERT_EQ(0, ::chmod(dir.Data().c_str(), 0755));
    ASSERT_EQ(0, ::chmod(dir.Db().c_str(), 0644));
    ASSERT_EQ(0, ::chmod(dir.Key().c_str(), 0644));
    {
        LogCapture log;
        Profile profile(dir.Data());
        EXPECT_EQ(5, profile.secure.GetInt("cash"));
        EXPECT_EQ(0700u, ModeOf(dir.Data()));
        for (const std::string& file : {dir.Db(), dir.Key()}) EXPECT_EQ(0600u, ModeOf(file)) << file;
        EXPECT_TRUE(log.At(LogLevel::Warning).empty());
    }
    WriteBytes(dir.Db(), Garbage(8192, 3));
    // The earlier start left the file at 0600 and overwriting keeps a file's mode, so it is
    // widened again; otherwise the last check would prove nothing.
    ASSERT_EQ(0, ::chmod(dir.Db().c_str(), 0644));
    Profile profile(dir.Data());
    // No suffixes are skipped here, so a -wal or -shm file moved along would count as well.
    const auto moved = FilesStartingWith(dir.Data(), "profile.db.corrupt-");
    ASSERT_EQ(1u, moved.size());
    EXPECT_EQ(0600u, ModeOf(moved[0]));
}

} // namespace
} // namespace vornask::test
