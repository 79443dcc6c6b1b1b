#pragma once
// RefusingDisk: two ways for a test to make writes fail as on a full disk, each meant for
// a child process of its own (a death-test body), so that nothing outlives it.
//  - A small tmpfs mounted in a mount namespace of the calling process only (needs root,
//    as `./test` has in CI): writes past its size fail with ENOSPC, as on a real disk.
//  - A file size limit (RLIMIT_FSIZE): the kernel refuses every write past it with EFBIG
//    (SIGXFSZ is ignored so the write fails instead of killing the process); any user.
#include <cstddef>
#include <string>

#include <sys/resource.h>

namespace vornask::test {

// Mounts a tmpfs of `bytes` (mode 0700) on `directory`, which is made when missing;
// false, with errno set, when this process may not (not root).
bool MountPrivateTmpfs(const std::string& directory, std::size_t bytes);
// Whether MountPrivateTmpfs works here (tried once in a child process): false without
// root, or in a container that forbids mounts; a test then skips its tmpfs case.
bool CanMountPrivateTmpfs();

// Fills the file system holding `directory` with one file until it takes no more
// bytes; returns the file's path (remove it to free the space).
std::string FillDisk(const std::string& directory);

class FileSizeLimit {
public:
    explicit FileSizeLimit(std::size_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit mOld{};
    void (*mOldHandler)(int) = nullptr;
};

} // namespace vornask::test
