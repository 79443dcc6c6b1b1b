// PngWriter: a picture reaches its file whole or not at all. A disk that fills up while
// it is written (a small tmpfs, or a file size limit) is reported, and the file that was
// there before stays as it was, with no partial or temporary file left beside it.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Texture.h"
#include "support/CaseName.h"
#include "support/RefusingDisk.h"

namespace vornask::test {
namespace {

namespace fs = std::filesystem;

// Noise does not compress: its PNG is about as large as its pixels.
std::vector<std::uint8_t> Noise(int width, int height) {
    // Four RGBA bytes per pixel. The casts come first so that the product is computed in
    // std::size_t, not int.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    unsigned seed = 12345;
    for (auto& byte : rgba) {
        // Unsigned overflow wraps, so the fixed seed gives the same bytes on every call. The value
        // is taken from bit 16 upwards because the low bits of such a generator repeat after a few
        // steps.
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<std::uint8_t>(seed >> 16);
    }
    return rgba;
}

// A file that cannot be opened reads as an empty string, so a picture that vanished differs from
// any non-empty earlier content.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

unsigned ModeOf(const fs::path& path) {
    struct stat info {};
    // The mask leaves at most 07777, so 0xFFFF for a failed stat can never equal an expected mode.
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0xFFFF;
}

std::vector<std::string> Names(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename().string());
    // Directory iteration has no specified order; sorting lets the tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

class PngWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = "/tmp/vornask-png-XXXXXX";
        // mkdtemp replaces the X's in place, so it needs the string's own writable buffer, and
        // `pattern` holds the real path only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // With the error code overload, a failed cleanup does not throw out of TearDown.
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST_F(PngWriterTest, WritesThePictureWithTheModeAsked) {
    const std::vector<std::uint8_t> pixels = Noise(64, 32);
    // The umask belongs to the whole process, so it is pinned for the two writes and then put
    // back. With 022 an ordinary new file gets 0666 & ~022 = 0644.
    const mode_t previous = ::umask(022);
    std::string error;
    EXPECT_TRUE(PngWriter::Write((dir / "shared.png").string(), 64, 32, pixels, error)) << error;
    EXPECT_TRUE(PngWriter::Write((dir / "private.png").string(), 64, 32, pixels, error, true)) << error;
    ::umask(previous);
    EXPECT_EQ(0644u, ModeOf(dir / "shared.png")) << "the umask decides, as for any new file";
    EXPECT_EQ(0600u, ModeOf(dir / "private.png"));
    for (const char* name : {"shared.png", "private.png"}) {
        std::shared_ptr<Texture> read = Texture::Load((dir / name).string());
        ASSERT_NE(read, nullptr) << name;
        EXPECT_EQ(pixels, read->Pixels()) << name;
    }
    // Writing again replaces the picture.
    const std::vector<std::uint8_t> other = Noise(8, 8);
    EXPECT_TRUE(PngWriter::Write((dir / "shared.png").string(), 8, 8, other, error)) << error;
    EXPECT_EQ(other, Texture::Load((dir / "shared.png").string())->Pixels());
    // The exact list also proves that neither the first writes nor the replacement left a
    // temporary file.
    EXPECT_EQ((std::vector<std::string>{"private.png", "shared.png"}), Names(dir));
}

TEST_F(PngWriterTest, AFileThatCannotBeMadeIsReported) {
    std::string error;
    EXPECT_FALSE(PngWriter::Write((dir / "missing" / "shot.png").string(), 8, 8, Noise(8, 8), error));
    EXPECT_NE(error.find("shot.png"), std::string::npos) << error;
    // 8 x 8 pixels need 256 bytes, but Noise(4, 4) supplies 64.
    EXPECT_FALSE(PngWriter::Write((dir / "shot.png").string(), 8, 8, Noise(4, 4), error)) << "pixels of another size";
    EXPECT_TRUE(Names(dir).empty());
}

struct FullDiskCase {
    const char* name;
    bool needsMount; // a tmpfs of its own
    // In the child: makes writes into `directory` fail past a few kilobytes.
    bool (*refuse)(const fs::path& directory);
};

// Keeps the limit object alive after SmallFileSizeLimit returns, through the writes that follow.
// It is set only in the child process, so the parent's stays null.
std::unique_ptr<FileSizeLimit> gLimit;

bool SmallTmpfs(const fs::path& directory) { return MountPrivateTmpfs(directory.string(), 64 * 1024); }

bool SmallFileSizeLimit(const fs::path& directory) {
    std::error_code ec;
    // create_directories also returns false for a directory that already exists, so this needs a
    // path not yet made, such as "disk" in the fixture's new directory.
    if (!fs::create_directories(directory, ec)) return false;
    gLimit = std::make_unique<FileSizeLimit>(64 * 1024);
    return true;
}

// In the child: writes a picture larger than the disk takes over an older one; returns
// what went wrong.
std::string WriteToAFullDisk(const fs::path& directory, const FullDiskCase& c) {
    if (!c.refuse(directory)) return "cannot make the disk refuse writes";
    const fs::path shot = directory / "shot.png";
    std::string error;
    // 16 x 16 x 4 = 1024 bytes of pixels fit easily in the 65536 allowed. This must succeed first,
    // or there would be no older picture to protect.
    if (!PngWriter::Write(shot.string(), 16, 16, Noise(16, 16), error)) return "the small picture failed: " + error;
    const std::string before = ReadFile(shot);
    std::string failures;
    // 256 x 256 x 4 = 262144 bytes of noise, four times the allowance, so the write has to run out
    // of room midway.
    if (PngWriter::Write(shot.string(), 256, 256, Noise(256, 256), error)) failures += "reported success; ";
    if (error.find("shot.png") == std::string::npos) failures += "the error names no file: " + error + "; ";
    if (ReadFile(shot) != before) failures += "the older picture changed; ";
    if (Names(directory) != std::vector<std::string>{"shot.png"}) failures += "files left beside it; ";
    return failures;
}

class PngWriterFullDiskTest : public PngWriterTest, public ::testing::WithParamInterface<FullDiskCase> {};

TEST_P(PngWriterFullDiskTest, AFullDiskIsReportedAndTheOlderPictureKept) {
    // Checked in the parent, before the child starts, so that the case counts as skipped and not
    // as failed.
    if (GetParam().needsMount && !CanMountPrivateTmpfs()) GTEST_SKIP() << "this process may not mount a tmpfs (root)";
    // The mount or size limit is made in a child process, so the parent and later tests keep
    // writing normally. The child reports through stderr: the pattern wants the newline right
    // after "failures: ", so any message in between fails the match. std::_Exit runs no
    // destructors, leaving the fixture's directory for the parent to remove.
    EXPECT_EXIT(
        {
            Log::SetStderr(false);
            std::fprintf(stderr, "failures: %s\n", WriteToAFullDisk(dir / "disk", GetParam()).c_str());
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "failures: \n");
}

// The file size limit needs no mount, so that case still runs where the tmpfs one is skipped.
INSTANTIATE_TEST_SUITE_P(Cases, PngWriterFullDiskTest,
                         testing::Values(FullDiskCase{"SmallTmpfs", true, SmallTmpfs},
                                         FullDiskCase{"FileSizeLimit", false, SmallFileSizeLimit}),
                         CaseName{});

} // namespace
} // namespace vornask::test
