/*
 * Protects preference names and values with two subkeys derived from one master key. Names become
 * keyed hashes, while values are encrypted and authenticated together with associated data that
 * must be the same again on opening. A sealed value is laid out as nonce, ciphertext, tag, and
 * Seal and Open must agree on that. Init has to succeed before the other calls.
 */
#include "platform/prefs/PrefCrypto.h"

#include <sodium.h>

namespace vornask {
namespace {

// crypto_kdf context (8 bytes) and subkey numbers: changing them orphans every profile.
constexpr char kKdfContext[crypto_kdf_CONTEXTBYTES + 1] = "VDPrefs1";
// Separate numbers give independent keys, so the hash and the cipher never share one.
constexpr std::uint64_t kNameSubkey = 1;
constexpr std::uint64_t kValueSubkey = 2;

constexpr std::size_t kNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kTagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;

// The derived keys go straight into libsodium calls as raw buffers, so a size mismatch must stop
// the build.
static_assert(PrefCrypto::kKeyBytes == crypto_kdf_KEYBYTES);
static_assert(PrefCrypto::kKeyBytes == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);
static_assert(PrefCrypto::kKeyBytes >= crypto_generichash_KEYBYTES_MIN &&
              PrefCrypto::kKeyBytes <= crypto_generichash_KEYBYTES_MAX);
static_assert(PrefCrypto::kHashBytes >= crypto_generichash_BYTES_MIN &&
              PrefCrypto::kHashBytes <= crypto_generichash_BYTES_MAX);

} // namespace

bool PrefCrypto::Init() {
    // sodium_init returns 1 when the library is already initialised, hence >= 0; the static keeps
    // the first result for later calls.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

PrefCrypto::Key PrefCrypto::RandomKey() {
    Key key;
    randombytes_buf(key.data(), key.size());
    return key;
}

void PrefCrypto::Wipe(std::span<unsigned char> bytes) {
    // sodium_memzero is used because a plain memset on memory about to be freed may be optimised
    // away.
    if (!bytes.empty()) sodium_memzero(bytes.data(), bytes.size());
}

// The master key is only read here; wiping it stays with the caller.
PrefCrypto::PrefCrypto(const Key& masterKey) {
    crypto_kdf_derive_from_key(mNameKey.data(), mNameKey.size(), kNameSubkey, kKdfContext, masterKey.data());
    crypto_kdf_derive_from_key(mValueKey.data(), mValueKey.size(), kValueSubkey, kKdfContext, masterKey.data());
}

PrefCrypto::~PrefCrypto() {
    Wipe(mNameKey);
    Wipe(mValueKey);
}

// No nonce is involved: the same name under the same master key gives the same hash, so it can
// serve as a lookup key.
PrefCrypto::Bytes PrefCrypto::HashName(std::string_view name) const {
    Bytes hash(kHashBytes);
    crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(name.data()), name.size(),
                       mNameKey.data(), mNameKey.size());
    return hash;
}

PrefCrypto::Bytes PrefCrypto::Seal(std::span<const unsigned char> plain,
                                   std::span<const unsigned char> associated) const {
    // Ten plain bytes seal to 24 + 10 + 16 = 50.
    Bytes sealed(kNonceBytes + plain.size() + kTagBytes);
    // A fresh random nonce per call makes equal values seal differently; 24 bytes make a repeat
    // negligibly likely.
    randombytes_buf(sealed.data(), kNonceBytes);
    unsigned long long sealedBytes = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(sealed.data() + kNonceBytes, &sealedBytes, plain.data(), plain.size(),
                                               associated.data(), associated.size(), nullptr, sealed.data(),
                                               mValueKey.data());
    sealed.resize(kNonceBytes + sealedBytes);
    return sealed;
}

std::optional<PrefCrypto::Bytes> PrefCrypto::Open(std::span<const unsigned char> sealed,
                                                  std::span<const unsigned char> associated) const {
    // Without this check the unsigned subtraction below would wrap; exactly 40 bytes passes and
    // can hold an empty value.
    if (sealed.size() < kNonceBytes + kTagBytes) return std::nullopt;
    Bytes plain(sealed.size() - kNonceBytes - kTagBytes);
    unsigned long long plainBytes = 0;
    // Fails if the key, the associated data or any sealed byte differs; callers get the same
    // nullopt as for short input.
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(plain.data(), &plainBytes, nullptr, sealed.data() + kNonceBytes,
                                                   sealed.size() - kNonceBytes, associated.data(), associated.size(),
                                                   sealed.data(), mValueKey.data()) != 0) {
        Wipe(plain);
        return std::nullopt;
    }
    plain.resize(plainBytes);
    return plain;
}

} // namespace vornask
