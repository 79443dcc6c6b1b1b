/*
 * Owns one sqlite3_stmt and drives it through bind, step, column read and reset. A null handle
 * stands for a statement that did not compile: Step answers Error for it and Reset does nothing.
 * Values are bound before Step, columns are read while its last answer is Row, and Reset readies
 * the statement for the next use.
 */
#include "platform/prefs/PrefStatement.h"

#include <sqlite3.h>

#include <utility>

namespace vornask {

PrefStatement::PrefStatement(sqlite3* db, std::string_view sql) {
    if (!db) return;
    // PERSISTENT tells SQLite that the statement will be kept and reused. The length is passed, so
    // sql need not end in a zero byte.
    if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &mStatement,
                           nullptr) != SQLITE_OK) {
        sqlite3_finalize(mStatement);
        mStatement = nullptr;
    }
}

PrefStatement::~PrefStatement() { sqlite3_finalize(mStatement); }

// The source is left null, so its destructor finalizes nothing (sqlite3_finalize accepts null).
PrefStatement::PrefStatement(PrefStatement&& other) noexcept : mStatement(std::exchange(other.mStatement, nullptr)) {}

PrefStatement& PrefStatement::operator=(PrefStatement&& other) noexcept {
    // Without this test a self-assignment would finalize the very handle it goes on to keep.
    if (this != &other) {
        sqlite3_finalize(mStatement);
        mStatement = std::exchange(other.mStatement, nullptr);
    }
    return *this;
}

void PrefStatement::BindInt(int index, std::int64_t value) { sqlite3_bind_int64(mStatement, index, value); }

void PrefStatement::BindDouble(int index, double value) { sqlite3_bind_double(mStatement, index, value); }

void PrefStatement::BindText(int index, std::string_view text) {
    sqlite3_bind_text64(mStatement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void PrefStatement::BindBlob(int index, std::span<const unsigned char> bytes) {
    // A zero-length blob still binds as a blob, never as NULL.
    static const unsigned char kEmpty = 0;
    sqlite3_bind_blob64(mStatement, index, bytes.empty() ? &kEmpty : bytes.data(), bytes.size(), SQLITE_TRANSIENT);
}

PrefStatement::StepResult PrefStatement::Step() {
    if (!mStatement) return StepResult::Error;
    switch (sqlite3_step(mStatement)) {
    case SQLITE_ROW: return StepResult::Row;
    case SQLITE_DONE: return StepResult::Done;
    default: return StepResult::Error;
    }
}

bool PrefStatement::ColumnIsNull(int column) const {
    return sqlite3_column_type(mStatement, column) == SQLITE_NULL;
}

std::int64_t PrefStatement::ColumnInt(int column) const { return sqlite3_column_int64(mStatement, column); }

double PrefStatement::ColumnDouble(int column) const { return sqlite3_column_double(mStatement, column); }

std::string PrefStatement::ColumnText(int column) const {
    // Fetched before the size: sqlite3_column_text may convert the value to UTF-8, and the byte
    // count must be that of the converted text. NULL gives an empty string.
    const unsigned char* text = sqlite3_column_text(mStatement, column);
    int size = sqlite3_column_bytes(mStatement, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)) : std::string();
}

std::vector<unsigned char> PrefStatement::ColumnBlob(int column) const {
    const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(mStatement, column));
    int size = sqlite3_column_bytes(mStatement, column);
    return bytes ? std::vector<unsigned char>(bytes, bytes + size) : std::vector<unsigned char>();
}

void PrefStatement::Reset() {
    if (!mStatement) return;
    sqlite3_reset(mStatement);
    // sqlite3_reset alone keeps the bound values; clearing them makes each parameter NULL until it
    // is bound again.
    sqlite3_clear_bindings(mStatement);
}

} // namespace vornask
