/*
 * Lets a test play both the game and an outsider on the same files: it opens a Profile on a
 * TempDir, then reads or changes the files through RawDb, ReadBytes and WriteBytes. The order of
 * locals matters. A TempDir declared first is destroyed last, after the profiles using it, and a
 * LogCapture must exist before the profile whose start it should record. Failures in TempDir and
 * RawDb are reported to GoogleTest without ending the test, while the plain file helpers stay
 * silent.
 */
#pragma once
// Helpers for the preference store tests: a temporary data directory per test, a whole
// profile (database + both stores), log capture, raw file and SQLite access.
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/core/Log.h"
#include "platform/prefs/PrefDatabase.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/SecurePrefStore.h"

namespace vornask::test {

namespace fs = std::filesystem;

// A fresh directory under /tmp, removed with everything in it at the end of the test.
// The profile goes in its "data" subdirectory, which does not exist yet.
class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the X characters in place, so it needs a writable string and not a
        // literal.
        std::string pattern = "/tmp/vornask-prefs-XXXXXX";
        if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
        mRoot = pattern;
    }
    ~TempDir() {
        // The overloads taking an error code do not throw on file system errors, so a failed
        // cleanup does not end the test program from a destructor.
        std::error_code ec;
        // Gives the owner back full access to the root, without which its entries could not be
        // deleted; directories below it are not changed.
        fs::permissions(mRoot, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(mRoot, ec);
    }
    // Two copies would own one directory, and the first to end would delete it under the other.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Root() const { return mRoot; }
    std::string Data() const { return mRoot + "/data"; }
    // Tests open these paths directly, so the names must stay the ones PrefDatabase uses.
    std::string Db() const { return Data() + "/profile.db"; }
    std::string Key() const { return Data() + "/profile.key"; }

private:
    std::string mRoot;
};

// One open profile; the tests end its scope to close it before they reopen or damage the files.
struct Profile {
    explicit Profile(const std::string& dataDir)
        : database(std::make_shared<PrefDatabase>(dataDir)), plain(database), secure(database) {}

    // Must stay above the stores: members are initialised in the order of declaration, and both
    // stores are built from this pointer.
    std::shared_ptr<PrefDatabase> database;
    PrefStore plain;
    SecurePrefStore secure;
};

// Every log line written while it lives.
class LogCapture {
public:
    LogCapture() {
        // The callback holds this object's address, so the destructor has to remove it. The
        // message is only a view and is copied to outlast the call.
        Log::SetCapture([this](LogLevel level, std::string_view message) {
            std::lock_guard lock(mMutex);
            mLines.emplace_back(level, std::string(message));
        });
    }
    ~LogCapture() { Log::SetCapture({}); }

    std::vector<std::string> At(LogLevel level) const {
        std::lock_guard lock(mMutex);
        std::vector<std::string> out;
        for (const auto& [l, text] : mLines)
            if (l == level) out.push_back(text);
        return out;
    }
    // Takes no lock itself, because At does: the mutex is not recursive, and locking it twice in
    // one thread would be an error.
    bool Has(LogLevel level, const std::string& part) const {
        auto lines = At(level);
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
    }
    bool AnyContains(const std::string& part) const {
        std::lock_guard lock(mMutex);
        return std::any_of(mLines.begin(), mLines.end(),
                           [&](const auto& line) { return line.second.find(part) != std::string::npos; });
    }

private:
    mutable std::mutex mMutex;
    std::vector<std::pair<LogLevel, std::string>> mLines;
};

// A file that is missing or cannot be opened reads as an empty string, the same as an empty file.
inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the content of an existing file but keeps its mode. The parent directory must exist,
// and a failed write is not reported.
inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Deterministic bytes that are no SQLite file.
inline std::string Garbage(std::size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        // Unsigned arithmetic wraps, so a seed gives the same bytes on each run.
        seed = seed * 1103515245u + 12345u;
        // Uses bits 16 to 23, as the low bits of such a generator repeat quickly. Seed 1 becomes
        // 1103527590, shifted 0x41C6, and the byte is 0xC6.
        c = static_cast<char>(seed >> 16);
    }
    return bytes;
}

inline unsigned ModeOf(const std::string& path) {
    struct stat info {};
    // No real mode can equal this value, since the mask below allows at most 07777; a missing file
    // therefore fails a comparison with 0600.
    if (::stat(path.c_str(), &info) != 0) return 0xFFFF;
    return info.st_mode & 07777;
}

// Files in dir whose names start with prefix and, if given, do not end with a suffix in skip.
inline std::vector<std::string> FilesStartingWith(const std::string& dir, const std::string& prefix,
                                                  const std::vector<std::string>& skipSuffixes = {}) {
    std::vector<std::string> out;
    std::error_code ec;
    // With the error code, a directory that cannot be opened gives an empty list and no exception.
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        bool skip = std::any_of(skipSuffixes.begin(), skipSuffixes.end(), [&](const std::string& s) {
            // The length is compared first, because a name shorter than the suffix would make the
            // unsigned subtraction wrap and compare throw.
            return name.size() >= s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0;
        });
        if (!skip) out.push_back(entry.path().string());
    }
    // Directory order is unspecified; sorting makes moved[0] the same file on each call.
    std::sort(out.begin(), out.end());
    return out;
}

// A direct SQLite connection, for looking at and tampering with the file as an outsider.
class RawDb {
public:
    explicit RawDb(const std::string& path) {
        // Without the create flag a missing file is a failure, not a new empty database.
        if (sqlite3_open_v2(path.c_str(), &mDb, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            ADD_FAILURE() << "cannot open " << path;
        // Waits up to two seconds for a lock held by an open profile before giving up with a busy
        // error.
        sqlite3_busy_timeout(mDb, 2000);
    }
    ~RawDb() { sqlite3_close(mDb); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void Exec(const std::string& sql) {
        char* error = nullptr;
        // Runs several statements separated by semicolons. SQLite allocates the error text, so it
        // is released with sqlite3_free, which accepts null.
        if (sqlite3_exec(mDb, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
            ADD_FAILURE() << sql << ": " << (error ? error : "?");
        sqlite3_free(error);
    }
    // The first column of every row, as text.
    std::vector<std::string> Column(const std::string& sql) {
        std::vector<std::string> out;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(mDb, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(mDb);
            return out;
        }
        while (sqlite3_step(statement) == SQLITE_ROW) {
            // SQLite turns a number into text here, so a count of 0 arrives as "0". NULL and an
            // empty blob both give a null pointer and become an empty string.
            const void* bytes = sqlite3_column_blob(statement, 0);
            int size = sqlite3_column_bytes(statement, 0);
            out.emplace_back(bytes ? static_cast<const char*>(bytes) : "", static_cast<std::size_t>(size));
        }
        sqlite3_finalize(statement);
        return out;
    }
    std::string One(const std::string& sql) {
        auto rows = Column(sql);
        // The marker keeps a query without rows apart from a row holding an empty value.
        return rows.empty() ? std::string("<no row>") : rows.front();
    }
    // Encrypted rows as (name hash, sealed value) pairs, ordered by hash.
    std::vector<std::pair<std::string, std::string>> SecureRows(const std::string& table = "secure_prefs") {
        // Both queries sort by name_hash, so equal positions belong to the same row as long as
        // nobody writes to the table in between.
        auto hashes = Column("SELECT name_hash FROM " + table + " ORDER BY name_hash");
        auto sealed = Column("SELECT sealed FROM " + table + " ORDER BY name_hash");
        std::vector<std::pair<std::string, std::string>> rows;
        for (std::size_t i = 0; i < hashes.size() && i < sealed.size(); ++i) rows.emplace_back(hashes[i], sealed[i]);
        return rows;
    }
    void SetSealed(const std::string& hash, const std::string& sealed) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(mDb, "UPDATE secure_prefs SET sealed = ?2 WHERE name_hash = ?1", -1, &statement, nullptr);
        sqlite3_bind_blob(statement, 1, hash.data(), static_cast<int>(hash.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(statement, 2, sealed.data(), static_cast<int>(sealed.size()), SQLITE_TRANSIENT);
        // An update that matches no row also ends with SQLITE_DONE, so an unknown hash changes
        // nothing and reports nothing.
        if (sqlite3_step(statement) != SQLITE_DONE) ADD_FAILURE() << "update failed: " << sqlite3_errmsg(mDb);
        sqlite3_finalize(statement);
    }

private:
    sqlite3* mDb = nullptr;
};

} // namespace vornask::test
