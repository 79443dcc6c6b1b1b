/*
 * Encodes the image into a byte vector through stb's callback, then hands the bytes to a create,
 * write, sync, close and rename sequence. The rename comes last and only if all before it
 * succeeded, so the target's name never leads to a half-written picture. Errors travel through
 * errno, which is why each message is built right after the call that failed.
 */
#include "platform/render/PngWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <span>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// stb_image_write kept private to this file, so no other library's copy can clash with it.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace vornask {
namespace {

constexpr mode_t kSharedMode = 0666; // narrowed by the umask, as for any new file
constexpr mode_t kPrivateMode = 0600;
constexpr int kNameAttempts = 100;

void Append(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(context);
    const auto* begin = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
}

std::string ErrnoText(const std::string& what, const std::string& path) {
    return what + " '" + path + "': " + std::strerror(errno);
}

// write may take only part of the bytes, so this loops from where it stopped, and a signal's
// interruption is retried.
bool WriteFully(int fd, std::span<const unsigned char> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A return of 0 sets no errno, so one is supplied for the caller's message.
        if (n == 0) errno = ENOSPC;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A new file beside `file` that no one else uses; -1 with `temporary` empty on failure.
int CreateTemporary(const std::string& file, bool privateFile, std::string& temporary, std::string& error) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        // Beside the target, so both are on one file system, which rename needs. The counter makes
        // each try a new name, e.g. `a.png.tmp-1234-1`, then `-2`.
        temporary = file + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
        // O_EXCL refuses a name that already exists, so no other file is overwritten; only that
        // refusal leads to another try.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                              privateFile ? kPrivateMode : kSharedMode);
        if (fd >= 0) return fd;
        if (errno != EEXIST) break;
    }
    error = ErrnoText("cannot create", file);
    temporary.clear();
    return -1;
}

bool WriteThroughTemporary(const std::string& file, std::span<const unsigned char> bytes, bool privateFile,
                           std::string& error) {
    std::string temporary;
    const int fd = CreateTemporary(file, privateFile, temporary, error);
    if (fd < 0) return false;
    // The umask can strip bits from the mode given to open, so fchmod sets exactly 0600 before any
    // picture data is written. The sync precedes the rename so that the new name does not reach
    // the disk ahead of its contents.
    bool ok = (!privateFile || ::fchmod(fd, kPrivateMode) == 0) && WriteFully(fd, bytes) && ::fsync(fd) == 0;
    if (!ok) error = ErrnoText("cannot write", file);
    // close stands first in the condition so it runs after a failure too; `ok` then keeps the
    // earlier error from being replaced. Some file systems report a failed write only here.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = ErrnoText("cannot write", file);
    }
    if (ok && std::rename(temporary.c_str(), file.c_str()) != 0) {
        ok = false;
        error = ErrnoText("cannot replace", file);
    }
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

} // namespace

bool PngWriter::Write(const std::string& file, int width, int height, const std::vector<std::uint8_t>& rgba,
                      std::string& error, bool privateFile) {
    // A negative size wraps to a huge number here, but the sign tests below reject it first. A 2 x
    // 2 image needs 16 bytes.
    const auto expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (width <= 0 || height <= 0 || rgba.size() != expected) {
        error = "no image to write";
        return false;
    }
    std::vector<unsigned char> png;
    if (!stbi_write_png_to_func(Append, &png, width, height, 4, rgba.data(), width * 4)) {
        error = "cannot encode '" + file + "'";
        return false;
    }
    return WriteThroughTemporary(file, png, privateFile, error);
}

} // namespace vornask
