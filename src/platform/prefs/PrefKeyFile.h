#pragma once
// PrefKeyFile: the encrypted store's master key, 32 random bytes in profile.key (mode
// 0600; a wider one found at a load is narrowed) beside the database, made at the first
// run. The program holds no key of its own.
#include <string>

#include "platform/prefs/PrefCrypto.h"

namespace vornask {

class PrefKeyFile {
public:
    enum class Status {
        Loaded,     // the key is in `key`
        Missing,    // no key file
        Damaged,    // a file that is not a key (wrong size; a FIFO, socket or device)
        Unreadable, // a file we cannot read now (kept: the key may be fine)
    };

    static Status Load(const std::string& path, PrefCrypto::Key& key, std::string& error);
    // Writes a new random key (atomically, so a crash never leaves half a key).
    static bool Create(const std::string& path, PrefCrypto::Key& key, std::string& error);
};

} // namespace vornask
