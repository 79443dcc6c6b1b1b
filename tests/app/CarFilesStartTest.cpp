// The game with broken car files: one broken file is one error, logged once, and the
// game plays on with the other cars; when no car file reads, the game says so and stops
// before any scene starts.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace vornask::test {
namespace {

namespace fs = std::filesystem;

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// A copy of the game's asset folder whose car files a test may break.
class CarFilesStart : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = "/tmp/vornask-carfiles-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        fs::copy(fs::path(VORNASK_SOURCE_DIR) / "assets", root / "assets", fs::copy_options::recursive);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // Gives car_<index>.json a grip no tyre has.
    void BreakCar(int index) {
        const fs::path file = root / "assets" / "cars" / ("car_" + std::to_string(index) + ".json");
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        std::string json = text.str();
        const std::size_t at = json.find("\"grip\": ");
        ASSERT_NE(at, std::string::npos) << file;
        json.insert(at + 8, "9"); // "grip": 1.1 becomes "grip": 91.1
        std::ofstream(file, std::ios::trunc) << json;
    }

    // Runs the game headless on the copy; its exit code, with what it printed in `output`.
    int Run(const std::string& arguments, std::string& output) {
        const fs::path log = root / "out.txt";
        const std::string command = std::string(VORNASK_GAME_BINARY) + " --headless --asset-dir " + (root / "assets").string() +
                                    " --data-dir " + (root / "data").string() + " " + arguments + " > " + log.string() + " 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        output = text.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path root;
};

TEST_F(CarFilesStart, ABrokenCarIsOneErrorAndTheRestPlay) {
    BreakCar(3);
    // The garage lists the other ten; the arrows step from the third car to the fifth.
    std::ofstream(root / "garage.vds") << "pref secure VQ_PCENC1 2\n"
                                          "frames 2\n"
                                          "click \"text:English\"\n"
                                          "click \"text:Play\"\n"
                                          "frames 1\n"
                                          "expect Garage CarsHolder.cars == "
                                          "[\"Car_0\",\"Car_1\",\"Car_2\",\"Car_4\",\"Car_5\",\"Car_6\",\"Car_7\",\"Car_8\","
                                          "\"Car_9\",\"Car_10\"]\n"
                                          "click GarageCanvas/BaseUI/NextCar\n"
                                          "click GarageCanvas/BaseUI/NextCar\n"
                                          "click GarageCanvas/BaseUI/NextCar\n"
                                          "frames 1\n"
                                          "expect Garage UIManager.CurrentSelectedCar == \"Car_4(Clone)\"\n"
                                          "expect GarageCanvas/BaseUI/CarName text == \"Haul\"\n";
    std::string output;
    ASSERT_EQ(Run("--ad fill=0 --scene Garage --script " + (root / "garage.vds").string(), output), 0) << output;
    EXPECT_EQ(Count(output, "car_3.json: Car_3: handling.grip: expected 0.3 to 3 (times the reference tyres'), found 90.98"), 1u)
        << output;
    EXPECT_EQ(Count(output, "no car Car_3; Car_4 and the cars after it move up a place"), 1u) << output;
    EXPECT_EQ(Count(output, "Car line-up:"), 2u) << output;
}

TEST_F(CarFilesStart, NoCarThatReadsStopsTheGameWithTheReason) {
    for (int i = 0; i < 11; ++i) BreakCar(i);
    std::string output;
    EXPECT_EQ(Run("--frames 5", output), 2) << output;
    EXPECT_EQ(Count(output, "No car could be read from " + (root / "assets" / "cars").string() + "; the errors above say why"), 1u)
        << output;
    EXPECT_EQ(Count(output, "handling.grip: expected 0.3 to 3"), 11u) << output;
}

} // namespace
} // namespace vornask::test
