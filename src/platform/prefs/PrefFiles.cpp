/*
 * File-system helpers that keep files and directories to their owner and report failures through
 * an error string instead of throwing. Creating, renaming and replacing are built so that a crash
 * or a name already in use does not cost existing data: new files are opened exclusively, names
 * for moved files are checked first, and new content goes to a temporary file that is renamed over
 * the old one. No state is kept between calls.
 */
#include "platform/prefs/PrefFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vornask {
namespace {

constexpr mode_t kPrivateFileMode = 0600;
constexpr mode_t kPrivateDirectoryMode = 0700;
constexpr mode_t kOthersBits = 0077; // the group's and everyone else's

// Reads errno, so it must be called directly after the failing call, before anything else can
// change it.
std::string ErrnoText(const std::string& what, const std::string& path) {
    return what + " '" + path + "': " + std::strerror(errno);
}

// A bare file name has no parent part, and "." then stands for the current directory so that
// SyncDirectory() has something to open.
std::string ParentOf(const std::string& path) {
    std::string parent = std::filesystem::path(path).parent_path().string();
    return parent.empty() ? "." : parent;
}

// Makes a rename inside the directory durable.
void SyncDirectory(const std::string& directory) {
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}


// write() may accept fewer bytes than asked, so the loop goes on from where it stopped. A signal
// before any byte was written (EINTR) is no failure and is tried again.
bool WriteFully(int fd, std::span<const unsigned char> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

bool PrefFiles::EnsurePrivateDirectory(const std::string& path, std::string& error, std::string& warning) {
    std::error_code ec;
    bool created = std::filesystem::create_directories(path, ec);
    if (ec) {
        error = "cannot create directory '" + path + "': " + ec.message();
        return false;
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = "'" + path + "' is not a directory";
        return false;
    }
    // A directory made just now gets 0700 whatever the umask left, and failing at that is an
    // error. One that was there before only leads to a warning, so the profile stays usable.
    if (created) {
        if (::chmod(path.c_str(), kPrivateDirectoryMode) == 0) return true;
        error = ErrnoText("cannot make private", path);
        return false;
    }
    const mode_t mode = info.st_mode & 07777;
    if ((mode & kOthersBits) == 0) return true;
    char octal[8];
    std::snprintf(octal, sizeof octal, "%04o", static_cast<unsigned>(mode));
    // The sticky bit marks a directory meant for many users, such as a temporary directory with
    // mode 1777. Narrowing it would lock the others out, and changing another user's directory is
    // not ours to do.
    if ((mode & S_ISVTX) != 0 || info.st_uid != ::geteuid())
        warning = "'" + path + "' is shared or another user's (mode " + octal + "), so it is left as it is";
    else if (!NarrowToOwner(path))
        warning = ErrnoText("cannot make private", path) + " (mode " + octal + ")";
    return true;
}

bool PrefFiles::NarrowToOwner(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return false;
    const mode_t mode = info.st_mode & 07777;
    if ((mode & kOthersBits) == 0) return true;
    // Only removes bits: 0755 becomes 0700 and 0640 becomes 0600. The owner's own bits stay, so a
    // file that was read-only remains so.
    return ::chmod(path.c_str(), mode & ~kOthersBits) == 0;
}

bool PrefFiles::CreatePrivateFile(const std::string& path, std::string& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kPrivateFileMode);
    if (fd < 0) {
        // An existing file counts as success and keeps its content and mode. O_EXCL ensures that
        // it is neither opened nor truncated here.
        if (errno == EEXIST) return true;
        error = ErrnoText("cannot create", path);
        return false;
    }
    bool ok = ::fchmod(fd, kPrivateFileMode) == 0;
    if (!ok) error = ErrnoText("cannot make private", path);
    ::close(fd);
    return ok;
}

void PrefFiles::MakePrivate(const std::string& path) {
    if (Exists(path)) ::chmod(path.c_str(), kPrivateFileMode);
}

bool PrefFiles::Exists(const std::string& path) {
    struct stat info {};
    // lstat looks at the name itself, so a symbolic link with no target still counts as existing
    // and its name is not treated as free.
    return ::lstat(path.c_str(), &info) == 0;
}

std::string PrefFiles::SpecialKind(const std::string& path) {
    struct stat info {};
    // Follows symbolic links, so a link to a FIFO is reported as one. A missing path, a regular
    // file and a directory all give an empty string.
    if (::stat(path.c_str(), &info) != 0) return {};
    if (S_ISFIFO(info.st_mode)) return "a FIFO";
    if (S_ISSOCK(info.st_mode)) return "a socket";
    if (S_ISCHR(info.st_mode)) return "a character device";
    if (S_ISBLK(info.st_mode)) return "a block device";
    return {};
}

std::string PrefFiles::UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

std::string PrefFiles::AsideName(const std::string& path, const std::string& tag,
                                 const std::vector<std::string>& suffixes) {
    const std::string base = path + "." + tag + "-" + UtcStamp();
    auto taken = [&](const std::string& name) {
        if (Exists(name)) return true;
        for (const std::string& suffix : suffixes)
            if (Exists(name + suffix)) return true;
        return false;
    };
    std::string name = base;
    // Two moves within one second would get the same stamp. The second then ends in "-2", the next
    // in "-3", until neither the name nor any of its suffixed forms is in use.
    for (int n = 2; taken(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

bool PrefFiles::MoveAside(const std::string& path, const std::string& tag, const std::vector<std::string>& suffixes,
                          std::string& movedTo, std::string& error) {
    movedTo = AsideName(path, tag, suffixes);
    if (std::rename(path.c_str(), movedTo.c_str()) != 0) {
        error = ErrnoText("cannot rename", path);
        return false;
    }
    NarrowToOwner(movedTo); // as private as the rest of the directory
    // Each companion keeps its suffix after the new name, because SQLite finds a journal only by
    // the database's name plus "-wal" or "-journal". Missing ones are skipped.
    for (const std::string& suffix : suffixes) {
        if (!Exists(path + suffix)) continue;
        if (std::rename((path + suffix).c_str(), (movedTo + suffix).c_str()) != 0) {
            error = ErrnoText("cannot rename", path + suffix);
            return false;
        }
        NarrowToOwner(movedTo + suffix);
    }
    SyncDirectory(ParentOf(path));
    return true;
}

// Readers see either the old content or the whole new one. The temporary file lies beside the
// target because a rename is atomic only within one file system, and it is synced first so that
// the new name cannot end up on unwritten data.
bool PrefFiles::WriteAtomically(const std::string& path, std::span<const unsigned char> bytes, std::string& error) {
    const std::string temporary = path + ".tmp";
    ::unlink(temporary.c_str()); // a leftover from a crash mid-write
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kPrivateFileMode);
    if (fd < 0) {
        error = ErrnoText("cannot create", temporary);
        return false;
    }
    bool ok = ::fchmod(fd, kPrivateFileMode) == 0 && WriteFully(fd, bytes) && ::fsync(fd) == 0;
    if (!ok) error = ErrnoText("cannot write", temporary);
    // close() can report a late write error, so it counts as part of writing. An earlier error
    // message is kept.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = ErrnoText("cannot write", temporary);
    }
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        error = ErrnoText("cannot rename", temporary);
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncDirectory(ParentOf(path));
    return true;
}

PrefFiles::ReadStatus PrefFiles::ReadSmall(const std::string& path, std::size_t maxBytes,
                                           std::vector<unsigned char>& out, std::string& error) {
    out.clear();
    if (std::string kind = SpecialKind(path); !kind.empty()) {
        error = "'" + path + "' is " + kind + ", not a file";
        return ReadStatus::Special;
    }
    // O_NONBLOCK: a FIFO put there after the check must not block the open either.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return ReadStatus::Missing;
        error = ErrnoText("cannot open", path);
        return ReadStatus::Failed;
    }
    struct stat info {};
    // Checks the opened descriptor, not the path, so the answer holds for the very file that is
    // read below even if the name was given to another in between.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const bool special = S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode) || S_ISCHR(info.st_mode) ||
                             S_ISBLK(info.st_mode);
        error = "'" + path + "' is not a regular file";
        ::close(fd);
        return special ? ReadStatus::Special : ReadStatus::Failed;
    }
    // One byte more than allowed is requested, to tell a file of exactly maxBytes from a longer
    // one: with a limit of 32, reading 33 bytes means TooLarge, however long the file is.
    out.resize(maxBytes + 1);
    std::size_t done = 0;
    while (done < out.size()) {
        ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = ErrnoText("cannot read", path);
            ::close(fd);
            out.clear();
            return ReadStatus::Failed;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (done > maxBytes) {
        out.clear();
        return ReadStatus::TooLarge;
    }
    out.resize(done);
    return ReadStatus::Read;
}

} // namespace vornask
