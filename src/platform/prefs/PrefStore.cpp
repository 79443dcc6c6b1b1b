/*
 * Keeps each preference as one row of `prefs`, using four statements prepared once in the
 * constructor. Each operation locks the database mutex, checks that its statement compiled, then
 * binds and steps it. The lock is declared before the use guard, so the guard is destroyed first
 * and the statement is reset while the mutex is still held.
 */
#include "platform/prefs/PrefStore.h"

#include <cmath>
#include <limits>

#include "platform/core/Log.h"

namespace vornask {

PrefStore::PrefStore(std::shared_ptr<PrefDatabase> database) : mDatabase(std::move(database)) {
    std::lock_guard lock(mDatabase->Mutex());
    mSelect = mDatabase->Prepare("SELECT type, value FROM prefs WHERE name = ?1");
    // An existing key keeps its row, and type and value change together, so SetString over an int
    // never leaves the old tag beside the new text.
    mUpsert = mDatabase->Prepare("INSERT INTO prefs(name, type, value) VALUES(?1, ?2, ?3)"
                                 " ON CONFLICT(name) DO UPDATE SET type = excluded.type, value = excluded.value");
    mDelete = mDatabase->Prepare("DELETE FROM prefs WHERE name = ?1");
    mDeleteAll = mDatabase->Prepare("DELETE FROM prefs");
}

std::optional<PrefValue> PrefStore::Read(const std::string& key, std::string_view operation) const {
    std::lock_guard lock(mDatabase->Mutex());
    if (!mSelect.Valid()) return std::nullopt; // no database this run (logged when opened)
    auto use = mSelect.Use();
    mSelect.BindText(1, key);
    switch (mSelect.Step()) {
    case PrefStatement::StepResult::Done: return std::nullopt;
    case PrefStatement::StepResult::Error:
        Log::Error("PrefStore: ", operation, "('", key, "') cannot read: ", mDatabase->ErrorText());
        return std::nullopt;
    case PrefStatement::StepResult::Row: break;
    }
    // The columns must be read before the guard resets the statement, so ReadRow is called while
    // both the guard and the lock are alive.
    return ReadRow(operation, key);
}

// The caller must hold the mutex, with mSelect standing on a row.
std::optional<PrefValue> PrefStore::ReadRow(std::string_view operation, const std::string& key) const {
    const std::int64_t type = mSelect.ColumnInt(0);
    // Tested as a 64-bit number before the cast: PrefType has 8 bits, so a stored tag of 257 would
    // otherwise wrap to 1 and pass for Int.
    const bool known =
        type >= static_cast<std::int64_t>(PrefType::Int) && type <= static_cast<std::int64_t>(PrefType::String);
    switch (known ? static_cast<PrefType>(type) : PrefType{}) { // PrefType{} matches no case
    case PrefType::Int: {
        std::int64_t value = mSelect.ColumnInt(1);
        // SQLite integers have 64 bits. 2147483648, one above the largest int32, goes to the
        // warning below instead of turning into -2147483648.
        if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max())
            return PrefValue(static_cast<std::int32_t>(value));
        break;
    }
    case PrefType::Float:
        // SQLite keeps a NaN as NULL.
        if (mSelect.ColumnIsNull(1)) return PrefValue(std::numeric_limits<float>::quiet_NaN());
        // Write widened the float to a double, which is exact, so narrowing it gives the same
        // float back.
        return PrefValue(static_cast<float>(mSelect.ColumnDouble(1)));
    case PrefType::String: return PrefValue(mSelect.ColumnText(1));
    }
    Log::Warning("PrefStore: ", operation, "('", key, "') found a value it cannot read; reading it as missing");
    return std::nullopt;
}

bool PrefStore::Write(const std::string& key, const PrefValue& value, std::string_view operation) {
    if (!IsStorable(value)) {
        // std::get<float> cannot throw here, because IsStorable refuses nothing but floats.
        Log::Error("PrefStore: ", operation, "('", key, "') refused ", std::get<float>(value),
                   ", which is not a finite number; nothing was changed");
        return false;
    }
    std::lock_guard lock(mDatabase->Mutex());
    if (!mUpsert.Valid()) return Failed(operation, key);
    auto use = mUpsert.Use();
    mUpsert.BindText(1, key);
    mUpsert.BindInt(2, static_cast<std::int64_t>(TypeOf(value)));
    if (const auto* i = std::get_if<std::int32_t>(&value)) mUpsert.BindInt(3, *i);
    else if (const auto* f = std::get_if<float>(&value)) mUpsert.BindDouble(3, *f);
    else mUpsert.BindText(3, std::get<std::string>(value));
    // Failed always returns false, and it reads the database's error text before the guard resets
    // the statement.
    return mUpsert.Run() || Failed(operation, key);
}

bool PrefStore::Remove(const std::string& key) {
    std::lock_guard lock(mDatabase->Mutex());
    if (!mDelete.Valid()) return Failed("DeleteKey", key);
    auto use = mDelete.Use();
    mDelete.BindText(1, key);
    // A DELETE that matches no row still completes, so removing a missing key returns true.
    return mDelete.Run() || Failed("DeleteKey", key);
}

bool PrefStore::RemoveAll() {
    std::lock_guard lock(mDatabase->Mutex());
    if (!mDeleteAll.Valid()) return Failed("DeleteAll", "");
    auto use = mDeleteAll.Use();
    return mDeleteAll.Run() || Failed("DeleteAll", "");
}

bool PrefStore::Failed(std::string_view operation, const std::string& key) const {
    Log::Error("PrefStore: ", operation, "('", key, "') failed: ", mDatabase->ErrorText(),
               "; nothing was changed");
    return false;
}

} // namespace vornask
