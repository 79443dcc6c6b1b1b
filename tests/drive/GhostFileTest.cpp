// The ghost lap's file: what is written reads back, and every file that is not a whole,
// intact lap of the asked track reads as "no ghost" and is moved aside, never a crash.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <cstring>
#include <functional>
#include <limits>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/CaseName.h"
#include "drive/GhostFile.h"

namespace vornask::test {
namespace {

namespace fs = std::filesystem;

// Makes a lap whose values differ from pose to pose, so a swapped or shifted field shows up when
// it is read back.
GhostLap SampleLap(int poses) {
    GhostLap lap;
    lap.track = "MainGameScene";
    lap.car = 3;
    // The file gives the paint four bytes, so the colour is made from bytes to read back exactly
    // equal.
    lap.paint = Color::FromBytes(200, 40, 10);
    // One step longer than the last pose's time: three poses stand at 0, 0.05 and 0.1 s in a lap
    // of 0.15 s.
    lap.lapTime = poses * 0.05f;
    lap.sampleStep = 0.05f;
    for (int i = 0; i < poses; ++i) {
        float yaw = 0.01f * static_cast<float>(i);
        lap.poses.push_back({{static_cast<float>(i), 0.4f, -2.0f * static_cast<float>(i)},
                             glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f))});
    }
    // The gate times rise evenly and stay inside the lap: for 6 s, gate 1 is at about 0.32 s and
    // gate 18 at about 5.68 s.
    for (int gate = 1; gate <= 18; ++gate) lap.gateTimes.push_back(lap.lapTime * static_cast<float>(gate) / 19.0f);
    return lap;
}

// Each test gets its own new directory, so MovedAside counts only what that test caused.
class GhostFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "ghost-XXXXXX").string();
        // mkdtemp replaces the X's in place, which is why it gets the string's own buffer and the
        // result is read from `pattern`.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        mDir = pattern;
    }
    void TearDown() override { fs::remove_all(mDir); }

    std::string Path() const { return GhostFile::PathFor(mDir, "MainGameScene"); }
    std::vector<unsigned char> Bytes() const {
        std::ifstream in(Path(), std::ios::binary);
        // The default-made second iterator marks the end of the stream, so this reads the whole
        // file, and an empty one gives no bytes.
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void Overwrite(const std::vector<unsigned char>& bytes) const {
        // Truncating matters for the cases that shorten the file: the old tail would otherwise
        // stay behind the new bytes.
        std::ofstream out(Path(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    int MovedAside() const {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(mDir))
            if (entry.path().filename().string().find(".damaged-") != std::string::npos) ++count;
        return count;
    }

    std::string mDir;
};

TEST_F(GhostFileTest, RoundTripKeepsTheLapWithinTheStoredPrecision) {
    GhostLap lap = SampleLap(120);
    ASSERT_TRUE(GhostFile::Save(mDir, lap));
    auto read = GhostFile::Load(mDir, lap.track);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->car, lap.car);
    EXPECT_FLOAT_EQ(read->lapTime, lap.lapTime);
    EXPECT_EQ(read->paint, lap.paint);
    EXPECT_EQ(read->gateTimes, lap.gateTimes);
    ASSERT_EQ(read->poses.size(), lap.poses.size());
    for (std::size_t i = 0; i < lap.poses.size(); ++i) {
        EXPECT_EQ(read->poses[i].position, lap.poses[i].position) << "pose " << i;
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // compared with 1, not the components.
        EXPECT_NEAR(std::abs(glm::dot(read->poses[i].rotation, lap.poses[i].rotation)), 1.0f, 1e-6f) << "pose " << i;
    }
    EXPECT_EQ(MovedAside(), 0);
    EXPECT_EQ(fs::status(Path()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(GhostFileTest, AThreeMinuteLapAtTwentyHertzFitsInTheBudget) {
    // 3600 poses in 204,800 bytes leave under 57 bytes for each pose, header and gate times
    // included.
    EXPECT_LT(GhostFile::Encode(SampleLap(180 * 20)).size(), 200u * 1024u);
}

TEST_F(GhostFileTest, NoFileIsNoGhostAndMovesNothing) {
    EXPECT_FALSE(GhostFile::Load(mDir, "MainGameScene").has_value());
    EXPECT_EQ(MovedAside(), 0);
}

// `damage` edits a valid file's bytes in place; the test then writes them back and loads.
struct DamageCase {
    std::string name;
    std::function<void(std::vector<unsigned char>&)> damage;
};

class GhostDamageTest : public GhostFileTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(GhostDamageTest, ReadsAsAbsentAndIsMovedAside) {
    ASSERT_TRUE(GhostFile::Save(mDir, SampleLap(60)));
    std::vector<unsigned char> bytes = Bytes();
    GetParam().damage(bytes);
    Overwrite(bytes);
    EXPECT_FALSE(GhostFile::Load(mDir, "MainGameScene").has_value());
    EXPECT_FALSE(fs::exists(Path()));
    EXPECT_EQ(MovedAside(), 1);
    // The next drive starts without a ghost and writes a fresh one.
    ASSERT_TRUE(GhostFile::Save(mDir, SampleLap(10)));
    EXPECT_TRUE(GhostFile::Load(mDir, "MainGameScene").has_value());
}

// A file re-sealed after a change, so only the change itself can make it fail.
void Reseal(std::vector<unsigned char>& bytes) {
    // The last four bytes hold the checksum of everything before them, so the buffer must have at
    // least four. memcpy is used because that place need not be aligned for a 32-bit value.
    std::uint32_t crc = GhostFile::Crc32(std::span(bytes).first(bytes.size() - 4));
    std::memcpy(bytes.data() + bytes.size() - 4, &crc, 4);
}

// The cases that do not call Reseal can already fail on length or checksum. The resealed ones
// carry a matching checksum, so the loader has to check the field itself.
const DamageCase kDamage[] = {
    {"Truncated", [](auto& b) { b.resize(b.size() / 2); }},
    {"CutToAFewBytes", [](auto& b) { b.resize(3); }},
    {"Empty", [](auto& b) { b.clear(); }},
    {"FlippedPoseByte", [](auto& b) { b[b.size() / 2] ^= 0x5A; }},
    {"FlippedChecksum", [](auto& b) { b.back() ^= 0x01; }},
    {"WrongVersion", [](auto& b) { b[4] = 7; Reseal(b); }},
    {"ForeignMagic", [](auto& b) { b[0] = 'P'; Reseal(b); }},
    {"AnotherTracksLap", [](auto& b) { b[7] = 'X'; Reseal(b); }}, // inside the stored track name
    {"PoseCountTooHigh", [](auto& b) { // the count field follows name, car, paint, lap time, step
         // 4 + 2 + 1 + 13 + 16 = 36. Adding one to the byte there makes the count claim 61 poses
         // where 60 are stored.
         std::size_t at = 4 + 2 + 1 + std::string("MainGameScene").size() + 4 + 4 + 4 + 4;
         b[at] += 1;
         Reseal(b);
     }},
    {"NotFiniteGateTime", [](auto& b) {
         float inf = std::numeric_limits<float>::infinity();
         std::memcpy(b.data() + b.size() - 8, &inf, 4); // the last gate time, before the checksum
         Reseal(b);
     }},
    {"NotFinitePosition", [](auto& b) {
         // Four bytes further than the pose count, at 40, begins the first pose's x.
         std::size_t at = 4 + 2 + 1 + std::string("MainGameScene").size() + 4 + 4 + 4 + 4 + 4;
         float nan = std::nanf("");
         std::memcpy(b.data() + at, &nan, 4);
         Reseal(b);
     }},
};

INSTANTIATE_TEST_SUITE_P(Files, GhostDamageTest, ::testing::ValuesIn(kDamage), CaseName{});

TEST_F(GhostFileTest, AHugeSparseFileIsNotReadButMovedAside) {
    int fd = ::open(Path().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    // Growing the file this way writes no data, so the test stays quick and takes almost no disk
    // space, while the size reported to the loader is the full 1 GiB.
    ASSERT_EQ(::ftruncate(fd, off_t{1} << 30), 0); // 1 GiB of holes
    ::close(fd);
    EXPECT_FALSE(GhostFile::Load(mDir, "MainGameScene").has_value());
    EXPECT_FALSE(fs::exists(Path()));
    EXPECT_EQ(MovedAside(), 1);
}

TEST_F(GhostFileTest, ADirectoryInThePlaceOfTheFileIsMovedAside) {
    fs::create_directory(Path());
    EXPECT_FALSE(GhostFile::Load(mDir, "MainGameScene").has_value());
    // MovedAside goes by name alone, so it counts a renamed directory like a file.
    EXPECT_EQ(MovedAside(), 1);
}

TEST(GhostLapTest, ReadsPosesBetweenSamplesAndHoldsTheLastOne) {
    GhostLap lap = SampleLap(3); // x = 0, 1, 2 at 0, 0.05, 0.1 s
    // 0.025 s is half a step, so x lies halfway between 0 and 1; 0.075 s is one and a half steps.
    EXPECT_NEAR(lap.At(0.025f).position.x, 0.5f, 1e-5f);
    EXPECT_NEAR(lap.At(0.075f).position.x, 1.5f, 1e-5f);
    EXPECT_EQ(lap.At(-1.0f).position, lap.poses.front().position);
    EXPECT_EQ(lap.At(99.0f).position, lap.poses.back().position);
    // A lap without poses has no first or last one to hold, so it answers with the origin.
    EXPECT_EQ(GhostLap{}.At(1.0f).position, glm::vec3(0.0f));
}

TEST(GhostFilePathTest, TrackNamesCannotLeaveTheDataDirectory) {
    // Each dot and slash becomes one underscore: "../" turns into three, and the later slash into
    // one.
    EXPECT_EQ(GhostFile::PathFor("/d", "../etc/x"), "/d/ghost-___etc_x.bin");
}

} // namespace
} // namespace vornask::test
