#include "engine/prefs/SqlitePrefStore.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Workers.h"
#include "engine/io/FileSystem.h"
#include "engine/prefs/SqliteSaveFile.h"

namespace engine {

using prefs_detail::Attempt;
using prefs_detail::Verdict;

namespace {

constexpr const char* kFileName = "prefs.sqlite3";
// Held by the one process that writes the folder's save.
constexpr const char* kLockName = "prefs.lock";
// Short: another process holding the write lock must not freeze a frame for long.
constexpr int kBusyTimeoutMs = 250;
// A journal this long (pages of 4 kB) is folded in without waiting for a scene change; the same
// length at which SQLite would checkpoint on its own, on the writer's frame.
constexpr int kJournalPagesBeforeCheckpoint = 1000;

void setError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

}  // namespace

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::open(const std::string& dir, std::string* error,
                                                       SaveTrouble* trouble) {
    auto none = [&](SaveTrouble why, std::string message) -> std::unique_ptr<SqlitePrefStore> {
        setError(error, std::move(message));
        if (trouble) *trouble = why;
        return nullptr;
    };
    std::string why;
    if (!fs::makeDirectories(dir, &why)) return none(SaveTrouble::WriteFailed, "prefs: " + why);
    const std::string path = fs::join(dir, kFileName);
    const std::string lockPath = fs::join(dir, kLockName);

    // Why the save can only be read, when it cannot be written.
    SaveTrouble readOnlyBecause = SaveTrouble::None;
    fs::FileLock lock = fs::FileLock::take(lockPath);
    if (lock.held()) {
        Attempt attempt = prefs_detail::openForWriting(path);
        if (attempt.verdict == Verdict::Damaged) {
            std::string kept;
            if (!prefs_detail::moveAside(path, &kept, &why))
                return none(
                    SaveTrouble::WriteFailed,
                    fmt::format("prefs: {} is damaged ({}) and could not be moved aside: {}", path,
                                attempt.message, why));
            Log::error(fmt::format("prefs: {} was damaged ({}); kept it as {} and started afresh",
                                   path, attempt.message, kept));
            attempt = prefs_detail::openForWriting(path);
        }
        if (attempt.verdict == Verdict::Ok) {
            std::unique_ptr<SqlitePrefStore> store(
                new SqlitePrefStore(path, lockPath, std::move(lock)));
            if (!store->adopt(attempt.db, false, &why))
                return none(SaveTrouble::WriteFailed,
                            fmt::format("prefs: cannot use {}: {}", path, why));
            return store;
        }
        readOnlyBecause =
            attempt.verdict == Verdict::Newer ? SaveTrouble::NewerVersion : attempt.trouble;
        why = attempt.message;
    } else if (lock.state() == fs::FileLock::State::Busy) {
        readOnlyBecause = SaveTrouble::InUse;
        why = lockPath + " is held by another process";
    } else {
        readOnlyBecause = prefs_detail::troubleOfErrno(lock.systemError());
        why = fmt::format("cannot make {}: {}", lockPath, std::strerror(lock.systemError()));
    }

    Attempt reading = prefs_detail::openForReading(path, lock.held());
    if (reading.verdict != Verdict::Ok)
        return none(readOnlyBecause, fmt::format("prefs: cannot open {} ({}), nor read it: {}",
                                                 path, why, reading.message));
    std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore(path, lockPath, std::move(lock)));
    std::string prepareError;
    if (!store->adopt(reading.db, true, &prepareError, reading.exclusive))
        return none(readOnlyBecause, fmt::format("prefs: cannot read {}: {}", path, prepareError));
    store->trouble_ = readOnlyBecause;
    Log::error(fmt::format("prefs: {} can only be read ({}: {}); nothing of this run is kept", path,
                           toString(readOnlyBecause), why));
    return store;
}

SqlitePrefStore::SqlitePrefStore(std::string path, std::string lockPath, fs::FileLock lock)
    : path_(std::move(path)), lockPath_(std::move(lockPath)), lock_(std::move(lock)) {}

bool SqlitePrefStore::adopt(sqlite3* db, bool readOnly, std::string* error, bool exclusive) {
    db_ = db;
    readOnly_ = readOnly;
    exclusiveReader_ = exclusive;
    if (!prepare(error)) return false;
    // In place of SQLite's own checkpoint after a commit, which would sync on the frame.
    if (!readOnly) sqlite3_wal_hook(db_, &SqlitePrefStore::onCommit, this);
    return true;
}

void SqlitePrefStore::closeConnection() {
    waitForBackgroundSave();
    if (backgroundDb_) sqlite3_close_v2(backgroundDb_);
    backgroundDb_ = nullptr;
    for (sqlite3_stmt** s : {&select_, &upsert_, &selectAll_, &insertPurchase_, &markPurchase_,
                             &deletePurchase_, &selectPurchases_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_ && !readOnly_) {
        // A clean exit leaves the save in one file: everything folded in and the WAL cut to
        // nothing, even when another connection keeps SQLite from removing it. A WAL left beside
        // the file would be replayed over whatever save is put there next.
        const int rc =
            sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        if (rc != SQLITE_OK)
            Log::warning(fmt::format("prefs: {} could not be folded into one file at exit: {}",
                                     path_, sqlite3_errmsg(db_)));
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

SqlitePrefStore::~SqlitePrefStore() {
    closeConnection();
}

void SqlitePrefStore::retryWriting() {
    if (trouble_ == SaveTrouble::None || trouble_ == SaveTrouble::NewerVersion) return;
    if (readOnly_) {
        // The other copy has closed, or the file can be written now: take over as the writer.
        if (!lock_.held()) {
            lock_ = fs::FileLock::take(lockPath_);
            if (!lock_.held()) return;
        }
        // A reader that holds the file's lock would keep the writer out.
        if (exclusiveReader_) closeConnection();
        Attempt attempt = prefs_detail::openForWriting(path_);
        if (attempt.verdict != Verdict::Ok) {
            if (attempt.verdict == Verdict::Newer) trouble_ = SaveTrouble::NewerVersion;
            if (attempt.verdict == Verdict::Failed) trouble_ = attempt.trouble;
            // Damaged meanwhile: keep reading what was there, move nothing now.
            if (!db_) reopenForReading();
            return;
        }
        closeConnection();
        std::string why;
        if (!adopt(attempt.db, false, &why)) {
            Log::error(fmt::format("prefs: cannot use {}: {}", path_, why));
            closeConnection();
            trouble_ = SaveTrouble::WriteFailed;
            reopenForReading();
            return;
        }
    } else {
        // One small write shows whether there is room (or permission) again.
        const std::string probe = fmt::format("BEGIN IMMEDIATE; PRAGMA user_version={}; COMMIT",
                                              prefs_detail::kSchemaVersion);
        const int rc = sqlite3_exec(db_, probe.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            trouble_ = prefs_detail::troubleOf(db_, rc);
            if (sqlite3_get_autocommit(db_) == 0)
                sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return;
        }
    }
    trouble_ = SaveTrouble::None;
    Log::info(fmt::format("prefs: {} is written again", path_));
}

void SqlitePrefStore::reopenForReading() {
    Attempt reading = prefs_detail::openForReading(path_, lock_.held());
    std::string why;
    if (reading.verdict == Verdict::Ok && adopt(reading.db, true, &why, reading.exclusive)) return;
    closeConnection();
    // Never without a connection: an empty one in memory, which reads as a new save.
    Log::error(fmt::format("prefs: {} can no longer be read: {}{}", path_, reading.message, why));
    sqlite3* empty = nullptr;
    sqlite3_open(":memory:", &empty);
    sqlite3_exec(empty,
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                 "CREATE TABLE purchases(token TEXT PRIMARY KEY, product TEXT NOT NULL, "
                 "credited INTEGER NOT NULL DEFAULT 0)",
                 nullptr, nullptr, nullptr);
    adopt(empty, true, &why);
}

bool SqlitePrefStore::prepare(std::string* error) {
    const struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } statements[] = {
        {&select_, "SELECT value FROM prefs WHERE key = ?1"},
        {&upsert_,
         "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
         "ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
        {&selectAll_, "SELECT key, value FROM prefs ORDER BY key"},
    };
    for (auto& s : statements) {
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) !=
            SQLITE_OK) {
            *error = sqlite3_errmsg(db_);
            return false;
        }
    }
    return preparePurchases(error);
}

namespace {

// Binds the key with its length: keys may hold any bytes, including NUL.
void bindKey(sqlite3_stmt* stmt, const std::string& key) {
    sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void finish(sqlite3_stmt* stmt) {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
}

bool readInt32(sqlite3_stmt* stmt, int col, int32_t* out) {
    if (sqlite3_column_type(stmt, col) != SQLITE_INTEGER) return false;
    int64_t v = sqlite3_column_int64(stmt, col);
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return false;
    *out = static_cast<int32_t>(v);
    return true;
}

}  // namespace

int32_t SqlitePrefStore::getInt(PrefKey name, int32_t fallback) const {
    const std::string key = name.str();
    bindKey(select_, key);
    int32_t value = fallback;
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
        readInt32(select_, 0, &value);
    } else if (rc != SQLITE_DONE) {
        Log::error(
            fmt::format("prefs: cannot read '{}' from {}: {}", key, path_, sqlite3_errmsg(db_)));
    }
    finish(select_);
    return value;
}

void SqlitePrefStore::setInt(PrefKey name, int32_t value) {
    if (refused()) return;
    const std::string key = name.str();
    bindKey(upsert_, key);
    sqlite3_bind_int(upsert_, 2, value);
    // Autocommit: the step is the whole transaction, in the journal before it returns.
    const int rc = sqlite3_step(upsert_);
    if (rc != SQLITE_DONE)
        writeFailed(rc, fmt::format("prefs: cannot store '{}' = {} in {}: {}", key, value, path_,
                                    sqlite3_errmsg(db_)));
    else if (!inTransaction_)
        trouble_ = SaveTrouble::None;  // stored: writing works (again)
    finish(upsert_);
}

bool SqlitePrefStore::hasKey(PrefKey name) const {
    const std::string key = name.str();
    bindKey(select_, key);
    int rc = sqlite3_step(select_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        Log::error(
            fmt::format("prefs: cannot read '{}' from {}: {}", key, path_, sqlite3_errmsg(db_)));
    finish(select_);
    return rc == SQLITE_ROW;
}

namespace {

void checkpoint(sqlite3* db, int mode, const std::string& path) {
    int rc = sqlite3_wal_checkpoint_v2(db, nullptr, mode, nullptr, nullptr);
    // Busy only means another connection kept some frames back; they fold in next time.
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY)
        Log::error(fmt::format("prefs: checkpoint of {} failed: {}", path, sqlite3_errmsg(db)));
}

}  // namespace

void SqlitePrefStore::save() {
    if (readOnly_) return;
    waitForBackgroundSave();
    checkpoint(db_, SQLITE_CHECKPOINT_FULL, path_);
}

void SqlitePrefStore::saveInBackground() {
    if (readOnly_) return;
    if (!workers_) {
        checkpoint(db_, SQLITE_CHECKPOINT_PASSIVE, path_);
        return;
    }
    if (backgroundSave_ && !backgroundSave_->done()) return;  // one is on its way
    backgroundSave_ = workers_->submit([this] {
        if (!backgroundDb_) {
            if (sqlite3_open_v2(path_.c_str(), &backgroundDb_, SQLITE_OPEN_READWRITE, nullptr) !=
                SQLITE_OK) {
                Log::error(fmt::format("prefs: cannot open {} to checkpoint it: {}", path_,
                                       sqlite3_errmsg(backgroundDb_)));
                sqlite3_close_v2(backgroundDb_);
                backgroundDb_ = nullptr;
                return;
            }
            sqlite3_busy_timeout(backgroundDb_, kBusyTimeoutMs);
            // A connection finds the journal at its first read; until then a checkpoint is a no-op.
            sqlite3_exec(backgroundDb_, "PRAGMA schema_version", nullptr, nullptr, nullptr);
        }
        // Passive: a write on the frame meanwhile goes ahead instead of waiting for the sync.
        checkpoint(backgroundDb_, SQLITE_CHECKPOINT_PASSIVE, path_);
    });
}

void SqlitePrefStore::useWorkers(Workers* workers) {
    if (!workers) waitForBackgroundSave();
    workers_ = workers;
}

void SqlitePrefStore::waitForBackgroundSave() {
    if (backgroundSave_) backgroundSave_->wait();
    backgroundSave_.reset();
}

int SqlitePrefStore::onCommit(void* self, sqlite3*, const char*, int pages) {
    if (pages >= kJournalPagesBeforeCheckpoint)
        static_cast<SqlitePrefStore*>(self)->saveInBackground();
    return SQLITE_OK;
}

std::vector<std::pair<std::string, int32_t>> SqlitePrefStore::entries() const {
    std::vector<std::pair<std::string, int32_t>> out;
    int rc;
    while ((rc = sqlite3_step(selectAll_)) == SQLITE_ROW) {
        const auto* text = static_cast<const char*>(sqlite3_column_blob(selectAll_, 0));
        std::string key(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(selectAll_, 0)));
        int32_t value = 0;
        if (readInt32(selectAll_, 1, &value)) out.emplace_back(std::move(key), value);
    }
    if (rc != SQLITE_DONE)
        Log::error(fmt::format("prefs: cannot list {}: {}", path_, sqlite3_errmsg(db_)));
    sqlite3_reset(selectAll_);
    return out;
}

bool SqlitePrefStore::refused() {
    if (!readOnly_) return false;
    if (inTransaction_) transactionFailed_ = true;
    return true;
}

void SqlitePrefStore::writeFailed(int code, const std::string& message) {
    Log::error(message);
    trouble_ = prefs_detail::troubleOf(db_, code);
    if (inTransaction_) transactionFailed_ = true;
}

bool SqlitePrefStore::transaction(const std::function<bool()>& body) {
    if (inTransaction_) {
        if (!body()) transactionFailed_ = true;
        return !transactionFailed_;
    }
    if (readOnly_) return false;
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        writeFailed(rc, fmt::format("prefs: cannot begin a transaction in {}: {}", path_,
                                    sqlite3_errmsg(db_)));
        return false;
    }
    inTransaction_ = true;
    transactionFailed_ = false;
    bool ok = body() && !transactionFailed_;
    inTransaction_ = false;
    transactionFailed_ = false;
    if (ok && (rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr)) == SQLITE_OK) {
        trouble_ = SaveTrouble::None;
        return true;
    }
    if (ok)
        writeFailed(rc, fmt::format("prefs: cannot commit a transaction in {}: {}", path_,
                                    sqlite3_errmsg(db_)));
    // A failed COMMIT may already have rolled back; ROLLBACK then only reports that.
    if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

}  // namespace engine
