#pragma once
// PrefDatabase: the player's profile, one SQLite file (profile.db) in the data directory,
// shared by the plain and the encrypted preference store (a table each). Opened once per
// run: WAL journal, synchronous=NORMAL (a commit survives the game being killed; only a
// power cut may lose the last commits), a busy timeout for a second instance.
//
// A file that is not a database (a file of under 512 bytes included: SQLite would take
// an empty one for a new database), fails PRAGMA quick_check or is not a profile is
// renamed to profile.db.corrupt-<UTC time> with its -wal/-shm files and a fresh profile
// is made; the log says where the old one went. A FIFO, socket or device in place of the
// database or one of its -wal/-shm/-journal files is never opened (it would block or
// fail every open): it is moved aside the same way before the open, the database with
// its journal files, a journal file alone (the database keeps what it holds).
//
// A profile that may be read but not written opens read-only (every write fails and is
// logged), with one warning line: files or a directory without write permission, a
// read-only disk, and a full disk (the open cannot make the WAL index, and fails with an
// I/O error). When it cannot be opened at all the database stays closed: every get reads
// its default, every set returns false, and the game goes on. Either way SavesBlocked()
// says why and TakePlayerNotice() lets the game tell the player once; the next start
// that can write writes again.
//
// Thread-safe: each operation takes Mutex() (the stores do too).
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs/PrefStatement.h"

struct sqlite3;

namespace vornask {

class PrefDatabase {
public:
    static constexpr const char* kDatabaseFileName = "profile.db";
    static constexpr const char* kKeyFileName = "profile.key";
    static constexpr int kBusyTimeout = 2000; // milliseconds
    // Bytes free under which a failed open counts as a full disk.
    static constexpr std::uint64_t kLowSpace = 1 << 20;

    explicit PrefDatabase(std::string dataDirectory);
    ~PrefDatabase();
    PrefDatabase(const PrefDatabase&) = delete;
    PrefDatabase& operator=(const PrefDatabase&) = delete;

    // Why nothing can be saved this run, found when the profile opened.
    enum class SaveBlock {
        None,
        NoSpace,     // the disk is full (under kLowSpace free)
        CannotWrite, // the files, the directory or the disk refuse writes
    };

    bool IsOpen() const { return mDb != nullptr; }
    // Open, but the files may not be written (every write fails and is logged).
    bool IsReadOnly() const { return mReadOnly; }
    // None while the profile opened for writing.
    SaveBlock SavesBlocked() const { return mSaveBlock; }
    // For the game to tell the player once that progress cannot be saved this run (until
    // there is space, for NoSpace): true at the first call of a run whose saves are
    // blocked, false at every other.
    bool TakePlayerNotice();
    const std::string& DataDirectory() const { return mDataDirectory; }
    const std::string& DatabasePath() const { return mDatabasePath; }
    std::string KeyPath() const { return mDataDirectory + "/" + kKeyFileName; }

    // Clears both stores in one transaction (the player's "erase all"); false, logged, on
    // failure, with both stores as they were.
    bool EraseAll();

    // For the stores: a statement prepared on this connection (invalid when closed).
    PrefStatement Prepare(std::string_view sql);
    std::mutex& Mutex() const { return mMutex; }
    // The connection's last error, for log lines (never holds values: we bind them).
    std::string ErrorText() const;

    // Encrypted rows whose key is gone: counts them, and copies them (with the key check
    // row they were sealed with) into a sidecar file profile.db.secure-orphaned-<UTC time>
    // before removing them from the live table. The live check row stays for the store
    // to replace.
    std::optional<std::int64_t> CountSecureRows();
    bool MoveSecureRowsAside(std::string& movedTo);

private:
    enum class Verdict { Ready, Damaged, Failed };
    struct Attempt {
        Verdict verdict = Verdict::Failed;
        int code = 0; // SQLite result code of the step that decided
        std::string reason;
    };

    void Open();
    void BlockSaves();
    Attempt TryOpen(bool readOnly);
    int OpenReadWrite();
    int OpenReadOnly();
    int ProbeRead();
    bool WalHoldsCommits() const;
    Verdict Check(std::string& reason, int& code);
    bool Configure(std::string& reason);
    void PrepareStatements();
    bool MoveDamagedAside(std::string& movedTo, std::string& error);
    bool MoveSpecialFilesAside();
    void Close(bool checkpoint);
    void MakeFilesPrivate() const;
    bool CopySecureRows(const std::string& sidecar, std::int64_t expected, std::string& error);

    std::string mDataDirectory;
    std::string mDatabasePath;
    sqlite3* mDb = nullptr;
    bool mReadOnly = false;
    SaveBlock mSaveBlock = SaveBlock::None;
    bool mNoticeTaken = false;
    mutable std::mutex mMutex;

    PrefStatement mBegin;
    PrefStatement mCommit;
    PrefStatement mRollback;
    PrefStatement mClearPlain;
    PrefStatement mClearSecure;
    PrefStatement mCountSecure;
};

} // namespace vornask
