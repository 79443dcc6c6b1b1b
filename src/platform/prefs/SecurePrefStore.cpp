/*
 * Stores preferences sealed under one key, each row holding a hash of the name and the encrypted
 * value. The constructor works in a fixed order: database open, libsodium started, key loaded or
 * made, key checked against what is stored, statements prepared. mCrypto is set only when the key
 * has been accepted, and a null mCrypto tells every operation that the store is unavailable. When
 * nothing stored fits the key, the old rows are moved aside rather than deleted.
 */
#include "platform/prefs/SecurePrefStore.h"

#include <bit>
#include <cstring>
#include <span>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/prefs/PrefFiles.h"
#include "platform/prefs/PrefKeyFile.h"
#include "platform/prefs/PrefValueCodec.h"

namespace vornask {
namespace {

// The key check row: this text sealed with the store's key, the table's name as the
// associated data. Changing either makes every stored check fail (the values still open,
// so each check is then written again, with a warning).
constexpr std::string_view kCheckText = "Vornask Drift profile key";
// Goes to both Seal and Open; the check row opens only when the two agree.
constexpr std::string_view kCheckAssociated = "secure_check";

std::span<const unsigned char> BytesOf(std::string_view text) {
    return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

} // namespace

SecurePrefStore::SecurePrefStore(std::shared_ptr<PrefDatabase> database) : mDatabase(std::move(database)) {
    if (!mDatabase->IsOpen()) return; // the database logged why
    if (!PrefCrypto::Init()) {
        Log::Error("SecurePrefStore: libsodium failed to start; encrypted preferences are not available this run");
        return;
    }
    std::optional<PrefCrypto::Key> key = LoadOrMakeKey();
    if (!key) return;
    auto crypto = std::make_unique<PrefCrypto>(*key);
    // Wiped before CheckKey, so the early return below leaves no plain key in this local either.
    PrefCrypto::Wipe(*key);
    if (!CheckKey(*crypto)) return;
    // Every return above leaves mCrypto null: reads then give nullopt, and writes and deletes
    // return false.
    mCrypto = std::move(crypto);
    PrepareStatements();
}

std::optional<PrefCrypto::Key> SecurePrefStore::LoadOrMakeKey() {
    const std::string path = mDatabase->KeyPath();
    PrefCrypto::Key key{};
    std::string error;
    switch (PrefKeyFile::Load(path, key, error)) {
    case PrefKeyFile::Status::Loaded: return key;
    case PrefKeyFile::Status::Unreadable:
        // The key may be fine (a permission problem): touch nothing, store nothing.
        Log::Error("SecurePrefStore: ", error, "; encrypted preferences are not available this run");
        return std::nullopt;
    case PrefKeyFile::Status::Damaged: {
        std::string movedTo, moveError;
        // The damaged file has to leave this path before Create runs, because the rename in
        // WriteAtomically would replace it.
        if (!PrefFiles::MoveAside(path, "corrupt", {}, movedTo, moveError)) {
            Log::Error("SecurePrefStore: ", error, " and cannot be moved aside (", moveError,
                       "); encrypted preferences are not available this run");
            return std::nullopt;
        }
        Log::Error("SecurePrefStore: ", error, "; moved it to ", movedTo);
        break;
    }
    case PrefKeyFile::Status::Missing: break;
    }
    // Done before Create: if the rows cannot be moved, no new key file appears and the old one can
    // still be put back at this path.
    if (!MoveOrphanedRowsAside(path)) return std::nullopt;
    // Create fills `key` before it writes the file. The key is returned only when the write
    // succeeded, so no value is sealed under a key that would be gone at the next start.
    if (!PrefKeyFile::Create(path, key, error)) {
        Log::Error("SecurePrefStore: cannot make a key: ", error, "; encrypted preferences are not available this run");
        return std::nullopt;
    }
    Log::Info("SecurePrefStore: made a new key in ", path);
    return key;
}

bool SecurePrefStore::MoveOrphanedRowsAside(const std::string& keyPath) {
    std::optional<std::int64_t> count = mDatabase->CountSecureRows();
    // nullopt means that the count failed, not that it is zero. Taking it for zero would put a new
    // key over rows nobody had reported.
    if (!count) {
        Log::Error("SecurePrefStore: cannot count encrypted preferences (", mDatabase->ErrorText(),
                   "); encrypted preferences are not available this run");
        return false;
    }
    if (*count == 0) return true;
    std::string movedTo;
    if (!mDatabase->MoveSecureRowsAside(movedTo)) {
        Log::Error("SecurePrefStore: the key file ", keyPath, " is lost and ", *count,
                   " encrypted preferences cannot be moved aside; they stay, and encrypted preferences are not"
                   " available this run");
        return false;
    }
    Log::Error("SecurePrefStore: the key file ", keyPath, " is lost; moved the ", *count,
               " encrypted preferences it sealed to ", movedTo,
               " (the old key file opens them again) and made a new key");
    return true;
}

// Accepts the key when the check row opens, when a stored value opens, or when no values are
// stored. If the check row is damaged but the first of 40 values opens, the key is kept and the
// check is written again. Only a definite mismatch on both sides moves the rows aside.
bool SecurePrefStore::CheckKey(const PrefCrypto& crypto) {
    bool checkRowPresent = false;
    KeyMatch check = OpensCheckRow(crypto, checkRowPresent);
    if (check == KeyMatch::Matches) return true;
    // No check row (a fresh store, or one from before the check) or one that does not
    // open: the stored values decide.
    std::int64_t rows = 0;
    KeyMatch values = OpensAnyRow(crypto, rows);
    // A failed read is no proof of a wrong key. This comes before the results are acted on, so a
    // passing read error cannot cause rows to be moved aside.
    if (check == KeyMatch::Unknown || values == KeyMatch::Unknown) {
        Log::Error("SecurePrefStore: cannot check the key against ", mDatabase->DatabasePath(), " (",
                   mDatabase->ErrorText(), "); encrypted preferences are not available this run");
        return false;
    }
    if (values == KeyMatch::Matches || rows == 0) {
        // Warns only when a check row exists and fails beside values that open. With no check row,
        // or no values, writing the check is routine.
        if (checkRowPresent && rows > 0)
            Log::Warning("SecurePrefStore: the key check in ", mDatabase->DatabasePath(),
                         " does not open but the stored values do; writing the check again");
        WriteCheckRow(crypto);
        return true;
    }
    // Neither the check nor any value opens: these rows were sealed with another key.
    const std::string keyPath = mDatabase->KeyPath();
    std::string movedTo;
    if (!mDatabase->MoveSecureRowsAside(movedTo)) {
        Log::Error("SecurePrefStore: the key in ", keyPath, " does not open the ", rows,
                   " encrypted preferences, which cannot be moved aside; they stay, and encrypted preferences are"
                   " not available this run");
        return false;
    }
    Log::Error("SecurePrefStore: the key in ", keyPath, " is not the key the ", rows,
               " encrypted preferences were sealed with; moved them to ", movedTo,
               " (the key they were sealed with opens them again) and kept the key for new values");
    // Replaces a check that this key could not open, so the next start can match on the check row
    // alone.
    WriteCheckRow(crypto);
    return true;
}

SecurePrefStore::KeyMatch SecurePrefStore::OpensCheckRow(const PrefCrypto& crypto, bool& present) {
    std::lock_guard lock(mDatabase->Mutex());
    // A read-only store from before the check has no table: the statement does not compile.
    PrefStatement select = mDatabase->Prepare("SELECT sealed FROM secure_check WHERE id = 1");
    if (!select.Valid()) return KeyMatch::DoesNotMatch;
    switch (select.Step()) {
    case PrefStatement::StepResult::Done: return KeyMatch::DoesNotMatch;
    case PrefStatement::StepResult::Error: return KeyMatch::Unknown;
    case PrefStatement::StepResult::Row: break;
    }
    // Set before the opening is tried, so that CheckKey can tell a row that does not open from no
    // row at all.
    present = true;
    std::optional<PrefCrypto::Bytes> plain = crypto.Open(select.ColumnBlob(0), BytesOf(kCheckAssociated));
    // Opening is not enough, the text must be equal too. The comparison comes before the wipe
    // because the view points into `plain`.
    const bool opens = plain && std::string_view(reinterpret_cast<const char*>(plain->data()), plain->size()) ==
                                    kCheckText;
    if (plain) PrefCrypto::Wipe(*plain);
    return opens ? KeyMatch::Matches : KeyMatch::DoesNotMatch;
}

// Stops at the first row that opens, so damaged rows beside a good one do not reject the key.
// `rows` is then the number read so far; after DoesNotMatch it is the full count, which CheckKey
// logs. With ten rows, it is 3 if the third is the first to open and 10 if none does.
SecurePrefStore::KeyMatch SecurePrefStore::OpensAnyRow(const PrefCrypto& crypto, std::int64_t& rows) {
    std::lock_guard lock(mDatabase->Mutex());
    PrefStatement select = mDatabase->Prepare("SELECT name_hash, sealed FROM secure_prefs");
    if (!select.Valid()) return KeyMatch::Unknown;
    for (rows = 0;; ++rows) {
        switch (select.Step()) {
        case PrefStatement::StepResult::Done: return KeyMatch::DoesNotMatch;
        case PrefStatement::StepResult::Error: return KeyMatch::Unknown;
        case PrefStatement::StepResult::Row: break;
        }
        // Column 0, the name hash, is the associated data the value was sealed with, so the two
        // must come from the same row.
        std::optional<PrefCrypto::Bytes> plain = crypto.Open(select.ColumnBlob(1), select.ColumnBlob(0));
        if (plain) {
            PrefCrypto::Wipe(*plain);
            // The loop's own increment is skipped by the return, so the row that opened is counted
            // here.
            rows += 1;
            return KeyMatch::Matches;
        }
    }
}

void SecurePrefStore::WriteCheckRow(const PrefCrypto& crypto) {
    std::lock_guard lock(mDatabase->Mutex());
    if (mDatabase->IsReadOnly()) return; // checked again at a start that may write
    PrefStatement upsert = mDatabase->Prepare("INSERT INTO secure_check(id, sealed) VALUES(1, ?1)"
                                              " ON CONFLICT(id) DO UPDATE SET sealed = excluded.sealed");
    upsert.BindBlob(1, crypto.Seal(BytesOf(kCheckText), BytesOf(kCheckAssociated)));
    // Step answers Error for a statement that did not compile, so this covers that case as well.
    // The key stays accepted either way.
    if (!upsert.Run())
        Log::Warning("SecurePrefStore: cannot write the key check (", mDatabase->ErrorText(),
                     "); the key is checked against the stored values again next start");
}

// Runs once the key is accepted. The operations test mCrypto and not Valid(), so a statement that
// failed to compile shows up as an Error from Step.
void SecurePrefStore::PrepareStatements() {
    std::lock_guard lock(mDatabase->Mutex());
    mSelect = mDatabase->Prepare("SELECT sealed FROM secure_prefs WHERE name_hash = ?1");
    mUpsert = mDatabase->Prepare("INSERT INTO secure_prefs(name_hash, sealed) VALUES(?1, ?2)"
                                 " ON CONFLICT(name_hash) DO UPDATE SET sealed = excluded.sealed");
    mDelete = mDatabase->Prepare("DELETE FROM secure_prefs WHERE name_hash = ?1");
    mDeleteAll = mDatabase->Prepare("DELETE FROM secure_prefs");
}

std::optional<PrefValue> SecurePrefStore::Read(const std::string& key, std::string_view operation) const {
    if (!mCrypto) return std::nullopt; // logged when the store was made
    // Rows are found by this hash alone, so HashName must give the same bytes for the same name at
    // every run.
    const PrefCrypto::Bytes nameHash = mCrypto->HashName(key);
    PrefCrypto::Bytes sealed;
    {
        // The lock covers only the SQLite work. Once the sealed bytes are copied out the block
        // ends, and opening them does not hold up other users of the database.
        std::lock_guard lock(mDatabase->Mutex());
        auto use = mSelect.Use();
        mSelect.BindBlob(1, nameHash);
        switch (mSelect.Step()) {
        case PrefStatement::StepResult::Done: return std::nullopt;
        case PrefStatement::StepResult::Error:
            Log::Error("SecurePrefStore: ", operation, " cannot read: ", mDatabase->ErrorText());
            return std::nullopt;
        case PrefStatement::StepResult::Row: sealed = mSelect.ColumnBlob(0); break;
        }
    }
    std::optional<PrefCrypto::Bytes> plain = mCrypto->Open(sealed, nameHash);
    // Bytes that open can still be refused by Decode, for example for an unknown type byte. Both
    // cases end in the same warning and nullopt. The decoded value is a copy, so `plain` can be
    // wiped right after.
    std::optional<PrefValue> value = plain ? PrefValueCodec::Decode(*plain) : std::nullopt;
    if (plain) PrefCrypto::Wipe(*plain);
    if (!value)
        Log::Warning("SecurePrefStore: ", operation,
                     ": a stored value does not open (damaged, or sealed for another key); reading it as missing");
    return value;
}

bool SecurePrefStore::Write(const std::string& key, const PrefValue& value, std::string_view operation) {
    if (!IsStorable(value)) { // the log names no key: the names are secret too
        Log::Error("SecurePrefStore: ", operation, " refused a number that is not finite; nothing was changed");
        return false;
    }
    if (!mCrypto) return Failed(operation);
    const PrefCrypto::Bytes nameHash = mCrypto->HashName(key);
    PrefCrypto::Bytes plain = PrefValueCodec::Encode(value);
    // The name hash goes in as associated data, which ties the value to its name: moved to another
    // name's row, it would not open.
    const PrefCrypto::Bytes sealed = mCrypto->Seal(plain, nameHash);
    // Nothing below needs the plain bytes, so they are wiped before the wait for the lock.
    PrefCrypto::Wipe(plain);
    std::lock_guard lock(mDatabase->Mutex());
    auto use = mUpsert.Use();
    mUpsert.BindBlob(1, nameHash);
    mUpsert.BindBlob(2, sealed);
    return mUpsert.Run() || Failed(operation);
}

bool SecurePrefStore::Remove(const std::string& key) {
    if (!mCrypto) return Failed("DeleteKey");
    const PrefCrypto::Bytes nameHash = mCrypto->HashName(key);
    std::lock_guard lock(mDatabase->Mutex());
    auto use = mDelete.Use();
    mDelete.BindBlob(1, nameHash);
    return mDelete.Run() || Failed("DeleteKey");
}

bool SecurePrefStore::RemoveAll() {
    if (!mCrypto) return Failed("DeleteAll");
    std::lock_guard lock(mDatabase->Mutex());
    auto use = mDeleteAll.Use();
    // Empties the value table only. The check row stays, so the next start still recognizes the
    // key.
    return mDeleteAll.Run() || Failed("DeleteAll");
}

bool SecurePrefStore::Failed(std::string_view operation) const {
    // Without mCrypto the call never reached SQLite, so the database's error text would describe
    // something else. With it, the callers hold the mutex while the text is read.
    Log::Error("SecurePrefStore: ", operation, " failed: ",
               mCrypto ? mDatabase->ErrorText() : std::string("the encrypted store is not available this run"),
               "; nothing was changed");
    return false;
}

} // namespace vornask
