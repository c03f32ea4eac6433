#include "engine/prefs/SqlitePrefStore.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cstdint>
#include <ctime>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Workers.h"
#include "engine/io/FileSystem.h"
#include "engine/prefs/SqlitePurchasesTable.h"

namespace engine {

namespace {

constexpr const char* kFileName = "prefs.sqlite3";
// Short: a second game instance holding the write lock must not freeze a frame for long.
constexpr int kBusyTimeoutMs = 250;
// A journal this long (pages of 4 kB) is folded in without waiting for a scene change; the same
// length at which SQLite would checkpoint on its own, on the writer's frame.
constexpr int kJournalPagesBeforeCheckpoint = 1000;
// Files SQLite keeps next to the database; they belong to it and move with it.
constexpr const char* kSideSuffixes[] = {"-wal", "-shm", "-journal"};

enum class Verdict { Ok, Damaged, Failed };

struct Attempt {
    Verdict verdict = Verdict::Failed;
    std::string message;
    sqlite3* db = nullptr;
};

// Codes that say the file itself is bad; anything else (permissions, locks, memory, a full disk)
// is about the surroundings, and moving the file would not help.
bool isDamageCode(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return true;
        default:
            return false;
    }
}

Attempt fail(sqlite3* db, Verdict verdict, std::string message) {
    // The probe connection never checkpoints on close (see probe()), so closing here leaves a
    // damaged file and its WAL exactly as they were found.
    sqlite3_close_v2(db);
    Attempt a;
    a.verdict = verdict;
    a.message = std::move(message);
    return a;
}

Attempt sqliteFailure(sqlite3* db, int code) {
    std::string msg = sqlite3_errmsg(db);
    return fail(db, isDamageCode(code) ? Verdict::Damaged : Verdict::Failed, std::move(msg));
}

std::string textAt(sqlite3_stmt* stmt, int col) {
    const unsigned char* t = sqlite3_column_text(stmt, col);
    return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
}

bool sameWord(const std::string& text, const char* word) {
    return sqlite3_stricmp(text.c_str(), word) == 0;
}

// Runs one statement and hands each row to onRow; returns the SQLite result code.
template <typename OnRow>
int eachRow(sqlite3* db, const char* sql, OnRow onRow) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) onRow(stmt);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Checks that an existing prefs table is the one this store writes, holding only what it writes.
std::string checkPrefsTable(sqlite3* db, int* rc) {
    int columns = 0;
    bool keyOk = false, valueOk = false;
    *rc = eachRow(db, "PRAGMA table_info(prefs)", [&](sqlite3_stmt* s) {
        ++columns;
        std::string name = textAt(s, 1);
        std::string type = textAt(s, 2);
        int notNull = sqlite3_column_int(s, 3);
        int pk = sqlite3_column_int(s, 5);
        if (sameWord(name, "key")) keyOk = sameWord(type, "TEXT") && pk == 1;
        if (sameWord(name, "value")) valueOk = sameWord(type, "INTEGER") && notNull == 1 && pk == 0;
    });
    if (*rc != SQLITE_OK) return {};
    if (columns != 2 || !keyOk || !valueOk) return "the prefs table has unexpected columns";

    int64_t strange = 0;
    *rc = eachRow(db,
                  "SELECT count(*) FROM prefs WHERE typeof(key) <> 'text' OR "
                  "typeof(value) <> 'integer' OR value NOT BETWEEN -2147483648 AND 2147483647",
                  [&](sqlite3_stmt* s) { strange = sqlite3_column_int64(s, 0); });
    if (*rc != SQLITE_OK) return {};
    if (strange > 0)
        return fmt::format("{} {} not a text key with a 32-bit value", strange,
                           strange == 1 ? "row is" : "rows are");
    return {};
}

// Opens the file and proves it is a healthy prefs database (creating the table in a new file).
Attempt probe(const std::string& path) {
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return sqliteFailure(db, rc);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Until the file is known good, closing must not fold a WAL into it (or delete the WAL).
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // A read-write open silently falls back to read-only when the file is not writable.
    if (sqlite3_db_readonly(db, "main") == 1) return fail(db, Verdict::Failed, "file is read-only");

    // The first read: a file that is not SQLite fails here.
    std::string check;
    rc = eachRow(db, "PRAGMA quick_check(1)", [&](sqlite3_stmt* s) { check = textAt(s, 0); });
    if (rc != SQLITE_OK) return sqliteFailure(db, rc);
    if (check != "ok") {
        // The report spans lines; the log gets one.
        for (char& c : check)
            if (c == '\n') c = ' ';
        return fail(db, Verdict::Damaged, "integrity check: " + check);
    }

    bool hasPrefs = false;
    bool hasPurchases = false;
    std::string stranger;
    rc = eachRow(db, "SELECT type, name FROM sqlite_master", [&](sqlite3_stmt* s) {
        std::string type = textAt(s, 0);
        std::string name = textAt(s, 1);
        if (type == "table" && name == "prefs")
            hasPrefs = true;
        else if (type == "table" && name == prefs_detail::kPurchasesTable)
            hasPurchases = true;
        else if (!(type == "index" &&
                   (name == "sqlite_autoindex_prefs_1" || name == prefs_detail::kPurchasesIndex)) &&
                 stranger.empty())
            stranger = type + " '" + name + "'";
    });
    if (rc != SQLITE_OK) return sqliteFailure(db, rc);
    if (!stranger.empty()) return fail(db, Verdict::Damaged, "holds an unexpected " + stranger);
    if (hasPrefs) {
        std::string problem = checkPrefsTable(db, &rc);
        if (rc != SQLITE_OK) return sqliteFailure(db, rc);
        if (!problem.empty()) return fail(db, Verdict::Damaged, problem);
    }
    if (hasPurchases) {
        std::string problem = prefs_detail::checkPurchasesTable(db, &rc);
        if (rc != SQLITE_OK) return sqliteFailure(db, rc);
        if (!problem.empty()) return fail(db, Verdict::Damaged, problem);
    }

    // Only now switch to WAL: the switch rewrites the header, and a file judged damaged must
    // be kept exactly as it was found.
    std::string mode;
    rc = eachRow(db, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* s) { mode = textAt(s, 0); });
    if (rc != SQLITE_OK) return sqliteFailure(db, rc);
    if (mode != "wal")
        Log::warning(fmt::format("prefs: {} cannot use a WAL journal, using '{}'", path, mode));
    // NORMAL: a commit is written to the journal at once, which is all a killed process needs;
    // the sync waits for the next checkpoint. A synced commit would cost every gem picked up a
    // disk flush on the frame, tens of milliseconds on a phone's flash.
    if ((rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) !=
        SQLITE_OK)
        return sqliteFailure(db, rc);

    if (!hasPrefs) {
        rc = sqlite3_exec(db,
                          "CREATE TABLE IF NOT EXISTS prefs("
                          "key TEXT PRIMARY KEY, value INTEGER NOT NULL)",
                          nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return sqliteFailure(db, rc);
    }
    // Saves made before purchases were kept get the table on their first open.
    if (!hasPurchases) {
        rc = sqlite3_exec(db, prefs_detail::kPurchasesSchema, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return sqliteFailure(db, rc);
    }

    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    Attempt a;
    a.verdict = Verdict::Ok;
    a.db = db;
    return a;
}

std::string timeStamp() {
    std::time_t now = std::time(nullptr);
    char buf[32] = "unknown-time";
    if (const std::tm* utc = std::gmtime(&now))
        std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", utc);
    return buf;
}

bool takenAsKept(const std::string& name) {
    if (fs::exists(name)) return true;
    for (const char* suffix : kSideSuffixes)
        if (fs::exists(name + suffix)) return true;
    return false;
}

// Renames the database and its side files to a name no earlier kept copy uses.
bool moveAside(const std::string& path, std::string* kept, std::string* error) {
    const std::string base = path + ".damaged-" + timeStamp();
    std::string target = base;
    for (int n = 2; takenAsKept(target); ++n) target = base + "-" + std::to_string(n);

    if (!fs::rename(path, target, error)) return false;
    *kept = target;
    for (const char* suffix : kSideSuffixes) {
        // A WAL left behind would be replayed into the fresh database.
        if (fs::exists(path + suffix) && !fs::rename(path + suffix, target + suffix, error))
            return false;
    }
    return true;
}

void setError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

}  // namespace

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::open(const std::string& dir, std::string* error) {
    std::string why;
    if (!fs::makeDirectories(dir, &why)) {
        setError(error, "prefs: " + why);
        return nullptr;
    }
    const std::string path = fs::join(dir, kFileName);

    Attempt attempt = probe(path);
    if (attempt.verdict == Verdict::Damaged) {
        std::string kept;
        if (!moveAside(path, &kept, &why)) {
            setError(error,
                     fmt::format("prefs: {} is damaged ({}) and could not be moved aside: {}", path,
                                 attempt.message, why));
            return nullptr;
        }
        Log::error(fmt::format("prefs: {} was damaged ({}); kept it as {} and started afresh", path,
                               attempt.message, kept));
        attempt = probe(path);
    }
    if (attempt.verdict != Verdict::Ok) {
        setError(error, fmt::format("prefs: cannot open {}: {}", path, attempt.message));
        return nullptr;
    }

    std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore(attempt.db, path));
    if (!store->prepare(&why)) {
        setError(error, fmt::format("prefs: cannot use {}: {}", path, why));
        return nullptr;
    }
    // In place of SQLite's own checkpoint after a commit, which would sync on the frame.
    sqlite3_wal_hook(store->db_, &SqlitePrefStore::onCommit, store.get());
    return store;
}

SqlitePrefStore::SqlitePrefStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

SqlitePrefStore::~SqlitePrefStore() {
    waitForBackgroundSave();
    if (backgroundDb_) sqlite3_close_v2(backgroundDb_);
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_finalize(selectAll_);
    for (sqlite3_stmt* s : {insertPurchase_, markPurchase_, deletePurchase_, selectPurchases_})
        sqlite3_finalize(s);
    // A clean exit leaves the save in one file: everything folded in and the WAL cut to nothing,
    // even when another connection keeps SQLite from removing it. A WAL left beside the file
    // would be replayed over whatever save is put there next.
    const int rc =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK)
        Log::warning(fmt::format("prefs: {} could not be folded into one file at exit: {}", path_,
                                 sqlite3_errmsg(db_)));
    sqlite3_close_v2(db_);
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
    const std::string key = name.str();
    bindKey(upsert_, key);
    sqlite3_bind_int(upsert_, 2, value);
    // Autocommit: the step is the whole transaction, in the journal before it returns.
    if (sqlite3_step(upsert_) != SQLITE_DONE) {
        writeFailed(fmt::format("prefs: cannot store '{}' = {} in {}: {}", key, value, path_,
                                sqlite3_errmsg(db_)));
    }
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
    waitForBackgroundSave();
    checkpoint(db_, SQLITE_CHECKPOINT_FULL, path_);
}

void SqlitePrefStore::saveInBackground() {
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

void SqlitePrefStore::writeFailed(const std::string& message) {
    Log::error(message);
    if (inTransaction_) transactionFailed_ = true;
}

bool SqlitePrefStore::transaction(const std::function<bool()>& body) {
    if (inTransaction_) {
        if (!body()) transactionFailed_ = true;
        return !transactionFailed_;
    }
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Log::error(
            fmt::format("prefs: cannot begin a transaction in {}: {}", path_, sqlite3_errmsg(db_)));
        return false;
    }
    inTransaction_ = true;
    transactionFailed_ = false;
    bool ok = body() && !transactionFailed_;
    inTransaction_ = false;
    transactionFailed_ = false;
    if (ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    if (ok)
        Log::error(fmt::format("prefs: cannot commit a transaction in {}: {}", path_,
                               sqlite3_errmsg(db_)));
    // A failed COMMIT may already have rolled back; ROLLBACK then only reports that.
    if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

}  // namespace engine
