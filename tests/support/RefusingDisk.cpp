/*
 * Makes writes fail through Linux system calls, either on a small file system that is full or at a
 * file size limit. MountPrivateTmpfs changes the mount namespace of the process that calls it, so
 * CanMountPrivateTmpfs tries it in a forked child and reads the result from the exit code.
 * FileSizeLimit changes the limit and signal handling of the whole process until its destructor
 * restores them.
 */
#include "RefusingDisk.h"

#include <csignal>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vornask::test {

bool MountPrivateTmpfs(const std::string& directory, std::size_t bytes) {
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec) return false;
    // A namespace of our own, private from the root down, so the mount is never seen
    // outside this process and goes with it.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return false;
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
    return ::mount("tmpfs", directory.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

bool CanMountPrivateTmpfs() {
    // A function-local static, so the probe runs on the first call and later calls reuse its
    // answer.
    static const bool can = [] {
        char pattern[] = "/tmp/vornask-mount-probe-XXXXXX";
        if (!::mkdtemp(pattern)) return false;
        const pid_t child = ::fork();
        // _exit skips the exit handlers and stdio buffers inherited from the parent, which would
        // otherwise run and flush twice.
        if (child == 0) ::_exit(MountPrivateTmpfs(pattern, 4096) ? 0 : 1);
        int status = 0;
        // The child > 0 test keeps a failed fork's -1 from waitpid, where it would mean any child.
        const bool mounted = child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
                             WEXITSTATUS(status) == 0;
        ::rmdir(pattern);
        return mounted;
    }();
    return can;
}

std::string FillDisk(const std::string& directory) {
    const std::string filler = directory + "/filler";
    int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const std::string block(4096, 'x');
    // A short write still counts as progress; the loop ends when a write returns 0 or an error.
    while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0) {
    }
    // The last partial block: single bytes until none fits.
    while (fd >= 0 && ::write(fd, "x", 1) == 1) {
    }
    if (fd >= 0) ::close(fd);
    return filler;
}

FileSizeLimit::FileSizeLimit(std::size_t bytes) {
    // Ignored before the limit drops, so no write in between can raise a fatal signal; the
    // destructor undoes the two in reverse order.
    mOldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &mOld);
    rlimit limit = mOld;
    // Only the soft limit is lowered. The hard limit stays, so a process without privileges can
    // raise the soft one again.
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &mOld);
    std::signal(SIGXFSZ, mOldHandler);
}

} // namespace vornask::test
