/*
 * Opens one SQLite connection in the constructor and decides there how the whole run will treat
 * the profile. Open() clears special files out of the way, then lets TryOpen() give a verdict:
 * Damaged leads to a rename and one more attempt, a write problem leads to a read-only attempt,
 * and what still isn't Ready leaves mDb null with saves blocked. Statements are prepared last,
 * once the tables have been checked or made. The public operations at the end share that
 * connection and those statements under mMutex, while the private steps expect their caller to
 * hold it.
 */
#include "platform/prefs/PrefDatabase.h"

#include <sqlite3.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/PrefFiles.h"

namespace vornask {
namespace {

// Marks the file as ours (PRAGMA application_id, "VDPF") and the layout of its tables.
constexpr std::int64_t kApplicationId = 0x56445046;
constexpr std::int64_t kSchemaVersion = 1;
constexpr std::int64_t kJournalSizeLimit = 1 << 20; // bytes the -wal keeps after a checkpoint

// SQLite reads a file of 0 or 1 bytes as an empty database; a profile is never that
// short (its first page alone is larger), so such a file is damage, not a fresh start.
constexpr std::uintmax_t kSmallestDatabase = 512; // bytes: one page of the smallest page size

// The files SQLite keeps beside the database, moved with it when it goes aside.
const std::vector<std::string> kJournalSuffixes = {"-wal", "-shm", "-journal"};

// secure_check holds one row, the encrypted store's key check. It came after layout 1 and
// is made when missing without a new layout number: games without it ignore the table.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    " name TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS secure_prefs("
    " name_hash BLOB PRIMARY KEY NOT NULL, sealed BLOB NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS secure_check("
    " id INTEGER PRIMARY KEY CHECK (id = 1), sealed BLOB NOT NULL);";
// Text, not a number, because Configure() compares it inside a string. It must equal both the
// number of tables in kSchema and the number of names in Configure()'s IN list, or the layout
// would be written again at every start.
constexpr const char* kTableCount = "3";

bool IsDamage(int code) {
    // The low byte of an extended result code is its primary code: SQLITE_CORRUPT_VTAB is 267, and
    // 267 & 0xff gives 11, SQLITE_CORRUPT. Without the mask, extended codes would match neither
    // constant.
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string ErrorOf(sqlite3* db) {
    return std::string(sqlite3_errmsg(db)) + " (code " + std::to_string(sqlite3_extended_errcode(db)) + ")";
}

// Failures that another way of opening (read-only) may get around: no permission to
// write, and writes the disk refuses (a full disk fails the open with an I/O error when
// the WAL index cannot grow).
bool IsWriteProblem(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM ||
           primary == SQLITE_IOERR || primary == SQLITE_FULL;
}

bool LowOnSpace(const std::string& directory) {
    struct statvfs disk {};
    // A disk that cannot be queried counts as having space, so BlockSaves() then reports
    // CannotWrite. f_bavail counts blocks open to ordinary users: 200 blocks of 4096 bytes are
    // 819200, under the limit of 1048576, while 256 blocks reach it exactly and are not low.
    if (::statvfs(directory.c_str(), &disk) != 0) return false;
    return static_cast<std::uint64_t>(disk.f_bavail) * disk.f_frsize < PrefDatabase::kLowSpace;
}

// The first line of a multi-line report, with the count of the others.
std::string FirstLine(const std::string& text) {
    std::size_t end = text.find('\n');
    if (end == std::string::npos) return text;
    // Counting starts at the first newline itself, so each newline stands for one further line:
    // "a\nb\nc" has two and becomes "a (and 2 more)".
    auto more = std::count(text.begin() + static_cast<std::ptrdiff_t>(end), text.end(), '\n');
    return text.substr(0, end) + " (and " + std::to_string(more) + " more)";
}

// A file path as the path part of a file: URI.
std::string UriPath(const std::string& path) {
    std::string out;
    for (char c : path) {
        // In a URI, '?' would start the query, '#' the fragment and '%' an escape, so a directory
        // named "a#b" has to be written "a%23b" for SQLite to find it. The buffer holds exactly
        // '%', two hex digits and the terminator.
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

// Runs one or more statements and stops at the first that fails. If that happens after a BEGIN the
// transaction may still be open, so callers that begin one here also send the ROLLBACK.
bool Exec(sqlite3* db, const std::string& sql, std::string& error) {
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    error = ErrorOf(db);
    return false;
}

// Runs a statement that returns one row and reads its first column as text.
bool QueryText(sqlite3* db, const char* sql, std::string& out, int& code) {
    sqlite3_stmt* statement = nullptr;
    code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            // The text belongs to the statement and is gone after sqlite3_finalize, so it is
            // copied here. SQL NULL reads as an empty string.
            out = text ? reinterpret_cast<const char*>(text) : "";
            code = SQLITE_OK;
        }
    }
    if (code != SQLITE_OK) code = sqlite3_extended_errcode(db);
    sqlite3_finalize(statement);
    return code == SQLITE_OK;
}

} // namespace

// The path is built from mDataDirectory, not from the moved-from parameter. This relies on
// mDataDirectory being declared before mDatabasePath in the class, since members are initialized
// in declaration order.
PrefDatabase::PrefDatabase(std::string dataDirectory)
    : mDataDirectory(std::move(dataDirectory)), mDatabasePath(mDataDirectory + "/" + kDatabaseFileName) {
    std::lock_guard lock(mMutex);
    Open();
}

PrefDatabase::~PrefDatabase() {
    std::lock_guard lock(mMutex);
    Close(true);
}

// Called once, with mMutex held. Each way out leaves either a usable connection with prepared
// statements or a null mDb with mSaveBlock set, so later calls can tell from those two what is
// possible.
void PrefDatabase::Open() {
    std::string error, warning;
    if (!PrefFiles::EnsurePrivateDirectory(mDataDirectory, error, warning)) {
        BlockSaves();
        Log::Error("PrefDatabase: ", error, "; preferences will not be kept this run");
        return;
    }
    if (!warning.empty()) Log::Warning("PrefDatabase: ", warning);
    if (!MoveSpecialFilesAside()) {
        BlockSaves();
        return;
    }
    Attempt attempt = TryOpen(false);
    if (attempt.verdict == Verdict::Damaged) {
        // Moved aside once; a fresh file that is unusable too is a failure.
        Close(false);
        std::string movedTo;
        if (!MoveDamagedAside(movedTo, error)) {
            BlockSaves();
            Log::Error("PrefDatabase: ", mDatabasePath, " is unusable (", attempt.reason,
                       ") and cannot be moved aside (", error, "); preferences will not be kept this run");
            return;
        }
        Log::Error("PrefDatabase: ", mDatabasePath, " is unusable (", attempt.reason, "); moved it to ", movedTo,
                   " and started a fresh profile; nothing was deleted");
        attempt = TryOpen(false);
    }
    // The file must exist for this to help: a profile that could not even be created has nothing
    // to read. In that case the code is also still 0, which is no write problem, and the failure
    // goes straight to the last check.
    if (attempt.verdict == Verdict::Failed && IsWriteProblem(attempt.code) && PrefFiles::Exists(mDatabasePath)) {
        // A profile we may read but not write: the player keeps their progress this run.
        Close(false);
        // Kept because the next attempt overwrites the reason, and the warning should say why
        // writing failed, not how reading went.
        std::string readWriteReason = attempt.reason;
        attempt = TryOpen(true);
        if (attempt.verdict == Verdict::Ready) {
            BlockSaves();
            if (mSaveBlock == SaveBlock::NoSpace)
                Log::Warning("PrefDatabase: the disk holding ", mDatabasePath, " is full (", readWriteReason,
                             "); opened it read-only: preferences read as stored, and progress cannot be saved"
                             " until there is space and the game starts again");
            else
                Log::Warning("PrefDatabase: ", mDatabasePath, " is read-only (", readWriteReason,
                             "); preferences read as stored, and changes made this run will not be kept");
        }
    }
    // Also catches a fresh file judged Damaged on the second attempt, so there is no loop of
    // moving files aside.
    if (attempt.verdict != Verdict::Ready) {
        Close(false);
        BlockSaves();
        Log::Error("PrefDatabase: cannot open ", mDatabasePath, ": ", attempt.reason,
                   "; preferences will not be kept this run");
        return;
    }
    PrepareStatements();
}

void PrefDatabase::BlockSaves() {
    mSaveBlock = LowOnSpace(mDataDirectory) ? SaveBlock::NoSpace : SaveBlock::CannotWrite;
}

bool PrefDatabase::TakePlayerNotice() {
    std::lock_guard lock(mMutex);
    // The notice is used up only when there is something to tell. Calls made while saves work
    // return false without setting mNoticeTaken.
    if (mSaveBlock == SaveBlock::None || mNoticeTaken) return false;
    mNoticeTaken = true;
    return true;
}

// Makes one attempt and reports it, without closing on failure: mDb may still be set afterwards,
// because the error text is read from it. The caller must call Close() before trying again, or the
// old connection would leak.
PrefDatabase::Attempt PrefDatabase::TryOpen(bool readOnly) {
    Attempt attempt;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(mDatabasePath, ec);
    // A missing file sets ec and passes on to be created. With a limit of 512, a file of 511 bytes
    // is damage, while one of 512 goes on to SQLite, which judges its content.
    if (!ec && size < kSmallestDatabase) {
        attempt.verdict = Verdict::Damaged;
        attempt.reason = "it holds " + std::to_string(size) + " bytes, too few for a database";
        return attempt;
    }
    // We make the file ourselves so that it is 0600 from the start; SQLite then gives its
    // -wal and -shm files the same mode.
    if (!readOnly && !PrefFiles::Exists(mDatabasePath) &&
        !PrefFiles::CreatePrivateFile(mDatabasePath, attempt.reason))
        return attempt;
    attempt.code = readOnly ? OpenReadOnly() : OpenReadWrite();
    if (attempt.code != SQLITE_OK) {
        // sqlite3_open_v2 normally hands back a connection even when it fails, and that one holds
        // the detailed message. It is null only when SQLite had no memory for it, hence the
        // general text for the code.
        attempt.reason = mDb ? ErrorOf(mDb) : sqlite3_errstr(attempt.code);
        attempt.verdict = IsDamage(attempt.code) ? Verdict::Damaged : Verdict::Failed;
        return attempt;
    }
    sqlite3_extended_result_codes(mDb, 1);
    sqlite3_busy_timeout(mDb, kBusyTimeout);
    attempt.verdict = Check(attempt.reason, attempt.code);
    if (attempt.verdict != Verdict::Ready) return attempt;
    if (readOnly) {
        mReadOnly = true;
        return attempt;
    }
    if (!Configure(attempt.reason)) {
        attempt.code = sqlite3_extended_errcode(mDb);
        attempt.verdict = Verdict::Failed;
        return attempt;
    }
    MakeFilesPrivate();
    return attempt;
}

int PrefDatabase::OpenReadWrite() {
    return sqlite3_open_v2(mDatabasePath.c_str(), &mDb,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
}

int PrefDatabase::OpenReadOnly() {
    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_FULLMUTEX;
    int code = sqlite3_open_v2(("file:" + UriPath(mDatabasePath) + "?mode=ro").c_str(), &mDb, flags, nullptr);
    // Opening does not yet read the file, so a WAL index that cannot be made shows up only at the
    // first query. The probe forces that query while the other way of opening can still be tried.
    if (code == SQLITE_OK) code = ProbeRead();
    // With immutable=1 SQLite ignores the -wal file. If that file holds anything, the second way
    // would show old preferences as if they were current, so the first error is returned instead.
    if (code == SQLITE_OK || WalHoldsCommits()) return code;
    // A WAL file's index (-shm) cannot be made in a read-only directory or on a full disk.
    // With no -wal file, or an empty one (a failed open may leave one), everything is in
    // the database file itself, which SQLite can then read as is.
    Close(false);
    code = sqlite3_open_v2(("file:" + UriPath(mDatabasePath) + "?immutable=1").c_str(), &mDb, flags, nullptr);
    return code == SQLITE_OK ? ProbeRead() : code;
}

bool PrefDatabase::WalHoldsCommits() const {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(mDatabasePath + "-wal", ec);
    return !ec && size > 0;
}

int PrefDatabase::ProbeRead() {
    std::string ignored;
    int code = SQLITE_OK;
    // Any query that reads the schema has to touch the file and, in WAL mode, its index. The count
    // itself is of no interest.
    QueryText(mDb, "SELECT count(*) FROM sqlite_schema", ignored, code);
    return code;
}

PrefDatabase::Verdict PrefDatabase::Check(std::string& reason, int& code) {
    std::string result;
    if (!QueryText(mDb, "PRAGMA quick_check", result, code)) {
        reason = ErrorOf(mDb);
        return IsDamage(code) ? Verdict::Damaged : Verdict::Failed;
    }
    if (result != "ok") {
        reason = "quick_check: " + FirstLine(result);
        return Verdict::Damaged;
    }
    std::string owner;
    // One query returns all three numbers as text: a file that was just created gives "0 0 0", and
    // a profile of layout 1 starts with "1447317574 1", the decimal form of kApplicationId.
    if (!QueryText(mDb,
                   "SELECT (SELECT application_id FROM pragma_application_id()) || ' ' ||"
                   " (SELECT user_version FROM pragma_user_version()) || ' ' ||"
                   " (SELECT count(*) FROM sqlite_schema)",
                   owner, code)) {
        reason = ErrorOf(mDb);
        return IsDamage(code) ? Verdict::Damaged : Verdict::Failed;
    }
    long long applicationId = 0, version = 0, objects = 0;
    std::sscanf(owner.c_str(), "%lld %lld %lld", &applicationId, &version, &objects);
    if (applicationId == 0 && objects == 0) return Verdict::Ready; // new, empty file
    // An id of 0 ends here too when the file already holds tables, so another program's unmarked
    // database is set aside and not filled with ours.
    if (applicationId != kApplicationId) {
        reason = "not a Vornask Drift profile";
        return Verdict::Damaged;
    }
    // Only higher layouts are refused. A lower one passes, and Configure() then adds what is
    // missing.
    if (version > kSchemaVersion) {
        reason = "written by a newer version of the game (layout " + std::to_string(version) + ")";
        return Verdict::Damaged;
    }
    return Verdict::Ready;
}

bool PrefDatabase::Configure(std::string& reason) {
    std::string mode;
    int code = SQLITE_OK;
    if (!QueryText(mDb, "PRAGMA journal_mode=WAL", mode, code) || mode != "wal")
        Log::Warning("PrefDatabase: cannot use a WAL journal for ", mDatabasePath, " (", ErrorOf(mDb), ")");
    if (!Exec(mDb, "PRAGMA synchronous=NORMAL; PRAGMA journal_size_limit=" + std::to_string(kJournalSizeLimit),
              reason))
        return false;

    // Writes the layout only when it is missing, so a read-only profile still reads.
    std::string state;
    if (!QueryText(mDb,
                   "SELECT (SELECT user_version FROM pragma_user_version()) || ' ' ||"
                   " (SELECT count(*) FROM sqlite_schema WHERE name IN ('prefs', 'secure_prefs', 'secure_check'))",
                   state, code)) {
        reason = ErrorOf(mDb);
        return false;
    }
    // A complete profile gives "1 3". One made before secure_check gives "1 2" and goes through
    // the creation below, where IF NOT EXISTS leaves the two older tables and their rows alone.
    if (state == std::to_string(kSchemaVersion) + " " + kTableCount) return true;
    // The tables, the id and the layout number are committed together. Were the game killed
    // between them, a file with tables but no id would be taken for a foreign one at the next
    // start. IMMEDIATE takes the write lock first, so a second instance waits its turn.
    std::string create = std::string("BEGIN IMMEDIATE;") + kSchema +
                         "PRAGMA application_id=" + std::to_string(kApplicationId) +
                         "; PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; COMMIT;";
    if (Exec(mDb, create, reason)) return true;
    std::string ignored;
    Exec(mDb, "ROLLBACK", ignored);
    return false;
}

// Must follow Check() and Configure(), because SQLite resolves table names while preparing: a
// DELETE on a table that does not exist yet would fail here.
void PrefDatabase::PrepareStatements() {
    mBegin = Prepare("BEGIN IMMEDIATE");
    mCommit = Prepare("COMMIT");
    mRollback = Prepare("ROLLBACK");
    mClearPlain = Prepare("DELETE FROM prefs");
    mClearSecure = Prepare("DELETE FROM secure_prefs");
    mCountSecure = Prepare("SELECT count(*) FROM secure_prefs");
}

bool PrefDatabase::MoveDamagedAside(std::string& movedTo, std::string& error) {
    return PrefFiles::MoveAside(mDatabasePath, "corrupt", kJournalSuffixes, movedTo, error);
}

bool PrefDatabase::MoveSpecialFilesAside() {
    // The empty suffix stands for the database and has to come first. Moving it takes its journal
    // files along, so the later rounds find nothing left. In the other order a journal would be
    // parted from its database.
    std::vector<std::string> suffixes = {""};
    suffixes.insert(suffixes.end(), kJournalSuffixes.begin(), kJournalSuffixes.end());
    for (const std::string& suffix : suffixes) {
        const std::string path = mDatabasePath + suffix;
        const std::string kind = PrefFiles::SpecialKind(path);
        if (kind.empty()) continue;
        const bool database = suffix.empty();
        std::string movedTo, error;
        if (!PrefFiles::MoveAside(path, "corrupt", database ? kJournalSuffixes : std::vector<std::string>{}, movedTo,
                                  error)) {
            Log::Error("PrefDatabase: ", path, " is ", kind, ", not a file, and cannot be moved aside (", error,
                       "); preferences will not be kept this run");
            return false;
        }
        Log::Error("PrefDatabase: ", path, " is ", kind, ", not a file; moved it to ", movedTo,
                   database ? " and started a fresh profile; nothing was deleted" : "");
    }
    return true;
}

// May be called when nothing is open and more than once. The statements are emptied before the
// connection closes, since sqlite3_close_v2 keeps a connection alive for as long as prepared
// statements remain on it.
void PrefDatabase::Close(bool checkpoint) {
    mBegin = {};
    mCommit = {};
    mRollback = {};
    mClearPlain = {};
    mClearSecure = {};
    mCountSecure = {};
    if (!mDb) return;
    // A file about to be moved aside keeps its bytes: no checkpoint into it on close.
    if (!checkpoint) sqlite3_db_config(mDb, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(mDb);
    mDb = nullptr;
}

void PrefDatabase::MakeFilesPrivate() const {
    PrefFiles::MakePrivate(mDatabasePath);
    PrefFiles::MakePrivate(mDatabasePath + "-wal");
    PrefFiles::MakePrivate(mDatabasePath + "-shm");
}

PrefStatement PrefDatabase::Prepare(std::string_view sql) { return PrefStatement(mDb, sql); }

std::string PrefDatabase::ErrorText() const {
    return mDb ? ErrorOf(mDb) : std::string("the profile database is not open");
}

bool PrefDatabase::EraseAll() {
    std::lock_guard lock(mMutex);
    auto run = [](PrefStatement& statement) {
        auto use = statement.Use();
        return statement.Run();
    };
    if (!IsOpen()) {
        Log::Error("PrefDatabase: EraseAll failed: the profile database is not open");
        return false;
    }
    if (!run(mBegin)) {
        Log::Error("PrefDatabase: EraseAll failed: ", ErrorText());
        return false;
    }
    // The chain stops at the first failure, and a commit that fails is rolled back as well. The
    // error text is read before the rollback, which would replace it. The secure_check row is not
    // touched.
    if (run(mClearPlain) && run(mClearSecure) && run(mCommit)) return true;
    Log::Error("PrefDatabase: EraseAll failed: ", ErrorText(), "; nothing was erased");
    run(mRollback);
    return false;
}

std::optional<std::int64_t> PrefDatabase::CountSecureRows() {
    std::lock_guard lock(mMutex);
    auto use = mCountSecure.Use();
    // A failed count gives nullopt, which callers must keep apart from 0, an empty table.
    if (mCountSecure.Step() != PrefStatement::StepResult::Row) return std::nullopt;
    return mCountSecure.ColumnInt(0);
}

bool PrefDatabase::MoveSecureRowsAside(std::string& movedTo) {
    // Counted before the lock is taken, because CountSecureRows() locks the same non-recursive
    // mutex and would deadlock. Should a row slip in between, say 5 counted and 6 copied,
    // CopySecureRows() reports a mismatch and the live rows stay.
    std::optional<std::int64_t> count = CountSecureRows();
    std::lock_guard lock(mMutex);
    std::string error;
    if (!count) {
        Log::Error("PrefDatabase: cannot count encrypted preferences: ", ErrorText());
        return false;
    }
    // The "-journal" suffix keeps the name clear of a leftover journal, which SQLite would take
    // for the new file's own.
    const std::string sidecar = PrefFiles::AsideName(mDatabasePath, "secure-orphaned", {"-journal"});
    if (!PrefFiles::CreatePrivateFile(sidecar, error) || !CopySecureRows(sidecar, *count, error)) {
        Log::Error("PrefDatabase: cannot copy encrypted preferences to ", sidecar, ": ", error);
        return false;
    }
    // The copy is committed (and synced) in the sidecar before the live rows go.
    auto use = mClearSecure.Use();
    if (!mClearSecure.Run()) {
        Log::Error("PrefDatabase: copied encrypted preferences to ", sidecar, " but cannot remove them: ", ErrorText());
        return false;
    }
    movedTo = sidecar;
    return true;
}

bool PrefDatabase::CopySecureRows(const std::string& sidecar, std::int64_t expected, std::string& error) {
    // Has to run outside a transaction, which SQLite demands of ATTACH. Binding the path means
    // that quotes in a directory name need no escaping.
    PrefStatement attach = Prepare("ATTACH DATABASE ?1 AS orphaned");
    attach.BindText(1, sidecar);
    if (!attach.Run()) {
        error = ErrorText();
        return false;
    }
    std::string copied;
    int code = SQLITE_OK;
    bool ok = Exec(mDb,
                   "BEGIN IMMEDIATE;"
                   "CREATE TABLE orphaned.secure_prefs("
                   " name_hash BLOB PRIMARY KEY NOT NULL, sealed BLOB NOT NULL) WITHOUT ROWID;"
                   "INSERT INTO orphaned.secure_prefs SELECT name_hash, sealed FROM main.secure_prefs;"
                   "CREATE TABLE orphaned.secure_check("
                   " id INTEGER PRIMARY KEY CHECK (id = 1), sealed BLOB NOT NULL);"
                   "INSERT INTO orphaned.secure_check SELECT id, sealed FROM main.secure_check;"
                   "COMMIT;",
                   error);
    if (!ok) {
        std::string ignored;
        // SQLite refuses to detach a database while a transaction is open, so this has to come
        // before the DETACH below.
        Exec(mDb, "ROLLBACK", ignored);
    } else if (!QueryText(mDb, "SELECT count(*) FROM orphaned.secure_prefs", copied, code) ||
               copied != std::to_string(expected)) {
        ok = false;
        error = "the copy holds " + copied + " of " + std::to_string(expected) + " rows";
    }
    std::string ignored;
    Exec(mDb, "DETACH DATABASE orphaned", ignored);
    PrefFiles::MakePrivate(sidecar);
    return ok;
}

} // namespace vornask
