#include "platform/prefs/PrefKeyFile.h"

#include <algorithm>
#include <vector>

#include "platform/prefs/PrefFiles.h"

namespace vornask {

PrefKeyFile::Status PrefKeyFile::Load(const std::string& path, PrefCrypto::Key& key, std::string& error) {
    std::vector<unsigned char> bytes;
    // Reads one byte more than a key so that a longer file shows as damaged.
    switch (PrefFiles::ReadSmall(path, key.size() + 1, bytes, error)) {
    case PrefFiles::ReadStatus::Missing: return Status::Missing;
    case PrefFiles::ReadStatus::Failed: return Status::Unreadable;
    case PrefFiles::ReadStatus::Special: return Status::Damaged; // it can hold no key
    case PrefFiles::ReadStatus::TooLarge:
        error = "'" + path + "' is larger than a " + std::to_string(key.size()) + "-byte key";
        return Status::Damaged;
    case PrefFiles::ReadStatus::Read: break;
    }
    Status status = Status::Damaged;
    if (bytes.size() == key.size()) {
        std::copy(bytes.begin(), bytes.end(), key.begin());
        status = Status::Loaded;
        PrefFiles::NarrowToOwner(path); // a key file found with a wider mode (an older version's)
    } else {
        error = "'" + path + "' holds " + std::to_string(bytes.size()) + " bytes, not a " +
                std::to_string(key.size()) + "-byte key";
    }
    PrefCrypto::Wipe(bytes);
    return status;
}

bool PrefKeyFile::Create(const std::string& path, PrefCrypto::Key& key, std::string& error) {
    key = PrefCrypto::RandomKey();
    return PrefFiles::WriteAtomically(path, key, error);
}

} // namespace vornask
