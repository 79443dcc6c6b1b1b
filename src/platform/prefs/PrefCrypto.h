#pragma once
// PrefCrypto: the encrypted store's cryptography (libsodium). From the 32-byte master key
// it derives two subkeys: one for keyed BLAKE2b hashes of key names, one for sealing
// values with XChaCha20-Poly1305 (a random 24-byte nonce per seal, kept in front of the
// ciphertext). The caller's associated data binds a sealed value to its row.
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vornask {

class PrefCrypto {
public:
    static constexpr std::size_t kKeyBytes = 32;
    static constexpr std::size_t kHashBytes = 32;
    using Key = std::array<unsigned char, kKeyBytes>;
    using Bytes = std::vector<unsigned char>;

    // sodium_init, once per process (later calls return the first result).
    static bool Init();
    static Key RandomKey();
    // Wipes a buffer that held secrets.
    static void Wipe(std::span<unsigned char> bytes);

    explicit PrefCrypto(const Key& masterKey);
    ~PrefCrypto();
    PrefCrypto(const PrefCrypto&) = delete;
    PrefCrypto& operator=(const PrefCrypto&) = delete;

    Bytes HashName(std::string_view name) const;
    // nonce || ciphertext || tag
    Bytes Seal(std::span<const unsigned char> plain, std::span<const unsigned char> associated) const;
    // nullopt when the value was altered, is too short, or was sealed for other data.
    std::optional<Bytes> Open(std::span<const unsigned char> sealed, std::span<const unsigned char> associated) const;

private:
    Key mNameKey{};
    Key mValueKey{};
};

} // namespace vornask
