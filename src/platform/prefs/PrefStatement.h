#pragma once
// PrefStatement: one prepared SQLite statement, prepared once when its store is made and
// reused by every call. A use binds, steps, reads and ends with Reset (UseGuard does it),
// so no statement keeps a read transaction open between calls and blocks checkpoints.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vornask {

class PrefStatement {
public:
    enum class StepResult { Row, Done, Error };

    // Resets the statement (and clears its bindings) when the use goes out of scope.
    class UseGuard {
    public:
        explicit UseGuard(PrefStatement& statement) : mStatement(statement) {}
        ~UseGuard() { mStatement.Reset(); }
        UseGuard(const UseGuard&) = delete;
        UseGuard& operator=(const UseGuard&) = delete;

    private:
        PrefStatement& mStatement;
    };

    PrefStatement() = default;
    PrefStatement(sqlite3* db, std::string_view sql); // Valid() tells whether it compiled
    ~PrefStatement();
    PrefStatement(PrefStatement&& other) noexcept;
    PrefStatement& operator=(PrefStatement&& other) noexcept;
    PrefStatement(const PrefStatement&) = delete;
    PrefStatement& operator=(const PrefStatement&) = delete;

    bool Valid() const { return mStatement != nullptr; }
    [[nodiscard]] UseGuard Use() { return UseGuard(*this); }

    // Parameters count from 1, as SQLite numbers them. Text and blobs are copied.
    void BindInt(int index, std::int64_t value);
    void BindDouble(int index, double value);
    void BindText(int index, std::string_view text);
    void BindBlob(int index, std::span<const unsigned char> bytes);

    StepResult Step();
    // Runs a statement that returns no rows; true when it completed.
    bool Run() { return Step() == StepResult::Done; }

    // Columns of the current row, counted from 0.
    bool ColumnIsNull(int column) const;
    std::int64_t ColumnInt(int column) const;
    double ColumnDouble(int column) const;
    std::string ColumnText(int column) const;
    std::vector<unsigned char> ColumnBlob(int column) const;

    void Reset();

private:
    sqlite3_stmt* mStatement = nullptr;
};

} // namespace vornask
