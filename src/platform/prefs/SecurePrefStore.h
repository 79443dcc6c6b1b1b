#pragma once
// SecurePrefStore: the encrypted preference store (cash, purchases), the `secure_prefs`
// table of the profile database. A row holds the key name's keyed BLAKE2b hash and the
// sealed value (type tag and value together, XChaCha20-Poly1305, the name hash as
// associated data: a value copied into another key's row does not open there).
//
// The master key lives in profile.key beside the database, made at the first run. When
// it is lost while encrypted rows exist, those rows go to a sidecar database
// (profile.db.secure-orphaned-<UTC time>; the old key file opens them again) and a new
// key is made. Without a usable key the store reads defaults and refuses writes.
//
// The key check: table secure_check holds a known text sealed with the key. A key file
// that is well formed but not the one the rows were sealed with (it opens neither the
// check row nor any stored value) is treated like a lost key: the rows go to a sidecar,
// one error line says where, and the key in the file seals from then on. A store made
// before the check row existed gets one at its first start with a key that opens its
// values; a check row that does not open while the values do is written again (warning).
#include <memory>

#include "platform/prefs/PrefCrypto.h"
#include "platform/prefs/PrefDatabase.h"
#include "platform/prefs/PrefStatement.h"
#include "platform/prefs/PrefStorage.h"

namespace vornask {

class SecurePrefStore : public PrefStorage {
public:
    explicit SecurePrefStore(std::shared_ptr<PrefDatabase> database);

    // False when the store has no key or no database this run (the log says why).
    bool IsAvailable() const { return mCrypto != nullptr; }

protected:
    std::optional<PrefValue> Read(const std::string& key, std::string_view operation) const override;
    bool Write(const std::string& key, const PrefValue& value, std::string_view operation) override;
    bool Remove(const std::string& key) override;
    bool RemoveAll() override;

private:
    enum class KeyMatch { Matches, DoesNotMatch, Unknown };

    std::optional<PrefCrypto::Key> LoadOrMakeKey();
    bool MoveOrphanedRowsAside(const std::string& keyPath);
    // True when the key may seal and open this run (moving mismatched rows aside and
    // writing the check row as needed); false, logged, when the store must stay closed.
    bool CheckKey(const PrefCrypto& crypto);
    KeyMatch OpensCheckRow(const PrefCrypto& crypto, bool& present);
    KeyMatch OpensAnyRow(const PrefCrypto& crypto, std::int64_t& rows);
    void WriteCheckRow(const PrefCrypto& crypto);
    void PrepareStatements();
    bool Failed(std::string_view operation) const;

    std::shared_ptr<PrefDatabase> mDatabase;
    std::unique_ptr<PrefCrypto> mCrypto;
    mutable PrefStatement mSelect;
    PrefStatement mUpsert;
    PrefStatement mDelete;
    PrefStatement mDeleteAll;
};

} // namespace vornask
