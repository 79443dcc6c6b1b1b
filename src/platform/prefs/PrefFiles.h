#pragma once
// PrefFiles: the file work under the preference stores. The profile is private to the
// player (directory 0700, files 0600, set with chmod so no umask widens or narrows it;
// what is found with a wider mode is narrowed), and a file we cannot use is renamed
// aside, never deleted.
#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace vornask {

class PrefFiles {
public:
    // Special: a FIFO, socket or device, which holds none of our data (and is never
    // opened, so it cannot block).
    enum class ReadStatus { Read, Missing, TooLarge, Special, Failed };

    // Creates the directory (and parents) when missing, 0700. A directory found is made
    // private too: NarrowToOwner (0755 becomes 0700; one the player made read-only stays
    // so). One found shared (sticky, such as /tmp) or owned by another user is left as
    // it is, and so is one whose mode cannot be changed: it is still used, with the reason
    // in `warning`. False, with the reason in `error`, when there is no directory to use.
    static bool EnsurePrivateDirectory(const std::string& path, std::string& error, std::string& warning);
    // Creates an empty file, mode 0600, when none exists yet (an existing one is kept).
    static bool CreatePrivateFile(const std::string& path, std::string& error);
    // chmod 0600 when the file exists.
    static void MakePrivate(const std::string& path);
    // Clears the group and other bits of an existing file or directory, never adding a
    // bit of the owner's (a read-only file stays read-only); false when chmod fails.
    static bool NarrowToOwner(const std::string& path);
    static bool Exists(const std::string& path);
    // What a special file at path is ("a FIFO", "a socket", "a character device", "a block
    // device"), following a symbolic link; empty when nothing is there or it is a regular
    // file or a directory.
    static std::string SpecialKind(const std::string& path);

    // The current UTC time as 20261222T214500Z (used in the names of moved-aside files).
    static std::string UtcStamp();
    // "<path>.<tag>-<UTC time>", with "-2", "-3", ... added when that name (or the name
    // with any of the suffixes, e.g. "-wal") is taken.
    static std::string AsideName(const std::string& path, const std::string& tag,
                                 const std::vector<std::string>& suffixes);
    // Renames path and each existing path+suffix to AsideName(...)+suffix. movedTo gets
    // the new name of path. On failure nothing more is renamed and error says why.
    static bool MoveAside(const std::string& path, const std::string& tag, const std::vector<std::string>& suffixes,
                          std::string& movedTo, std::string& error);

    // Writes the file through a temporary and a rename (mode 0600, synced), so a crash
    // leaves either the old file or the whole new one.
    static bool WriteAtomically(const std::string& path, std::span<const unsigned char> bytes, std::string& error);
    // Reads a regular file of at most maxBytes; Special or Failed (a directory, a symbolic
    // link, no permission) when it cannot, with the reason in error. Never blocks.
    static ReadStatus ReadSmall(const std::string& path, std::size_t maxBytes, std::vector<unsigned char>& out,
                                std::string& error);
};

} // namespace vornask
