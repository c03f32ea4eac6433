#include "engine/prefs/SqliteSaveFile.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <initializer_list>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"

namespace engine::prefs_detail {

namespace {

// Short: a second game instance holding the write lock must not freeze a frame for long.
constexpr int kBusyTimeoutMs = 250;
// Files SQLite keeps next to the database; they belong to it and move with it.
constexpr const char* kSideSuffixes[] = {"-wal", "-shm", "-journal"};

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

Attempt fail(sqlite3* db, Verdict verdict, std::string message,
             SaveTrouble trouble = SaveTrouble::WriteFailed) {
    // The connection never checkpoints on close (see openForWriting), so closing here leaves a
    // damaged file and its WAL exactly as they were found.
    sqlite3_close_v2(db);
    Attempt a;
    a.verdict = verdict;
    a.trouble = trouble;
    a.message = std::move(message);
    return a;
}

Attempt sqliteFailure(sqlite3* db, int code) {
    std::string msg = sqlite3_errmsg(db);
    const SaveTrouble trouble = troubleOf(db, code);
    return fail(db, isDamageCode(code) ? Verdict::Damaged : Verdict::Failed, std::move(msg),
                trouble);
}

std::string textAt(sqlite3_stmt* stmt, int col) {
    const unsigned char* t = sqlite3_column_text(stmt, col);
    return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
}

// Keys may hold any bytes, NUL included.
std::string bytesAt(sqlite3_stmt* stmt, int col) {
    const auto* b = static_cast<const char*>(sqlite3_column_blob(stmt, col));
    return std::string(b ? b : "", static_cast<size_t>(sqlite3_column_bytes(stmt, col)));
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

int exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

struct Column {
    const char* name;
    const char* type;
    bool primaryKey;
};

struct TableCheck {
    Verdict verdict = Verdict::Ok;
    std::string message;
    int rc = SQLITE_OK;
};

// A table of ours needs its columns with their types. A column it does not know is kept and
// ignored, unless it would make our inserts fail (it demands a value and has no default): then
// the file was laid out by a newer version, and is only read.
TableCheck checkColumns(sqlite3* db, const char* table, std::initializer_list<Column> wanted) {
    TableCheck check;
    size_t found = 0;
    std::string blocking;
    const std::string sql = fmt::format("PRAGMA table_info({})", table);
    check.rc = eachRow(db, sql.c_str(), [&](sqlite3_stmt* s) {
        const std::string name = textAt(s, 1);
        const std::string type = textAt(s, 2);
        const bool notNull = sqlite3_column_int(s, 3) != 0;
        const bool hasDefault = sqlite3_column_type(s, 4) != SQLITE_NULL;
        const bool pk = sqlite3_column_int(s, 5) != 0;
        bool known = false;
        for (const Column& c : wanted) {
            if (!sameWord(name, c.name)) continue;
            known = true;
            if (sameWord(type, c.type) && pk == c.primaryKey) ++found;
        }
        if (!known && (pk || (notNull && !hasDefault)) && blocking.empty()) blocking = name;
    });
    if (check.rc != SQLITE_OK) return check;
    if (found != wanted.size()) {
        check.verdict = Verdict::Damaged;
        check.message = fmt::format("the {} table has unexpected columns", table);
    } else if (!blocking.empty()) {
        check.verdict = Verdict::Newer;
        check.message =
            fmt::format("the {} table has a column '{}' this version cannot fill", table, blocking);
    }
    return check;
}

struct Tables {
    bool prefs = false;
    bool purchases = false;
};

// Which of our tables the file has, and whether they are laid out as we need them. Any other
// table, index or view is someone else's (a newer version's): kept and left alone.
Attempt checkTables(sqlite3* db, Tables& tables) {
    int rc =
        eachRow(db, "SELECT name FROM sqlite_master WHERE type = 'table'", [&](sqlite3_stmt* s) {
            const std::string name = textAt(s, 0);
            if (name == "prefs") tables.prefs = true;
            if (name == "purchases") tables.purchases = true;
        });
    if (rc != SQLITE_OK) return sqliteFailure(db, rc);
    TableCheck checks[2];
    if (tables.prefs)
        checks[0] = checkColumns(db, "prefs", {{"key", "TEXT", true}, {"value", "INTEGER", false}});
    if (tables.purchases)
        checks[1] = checkColumns(
            db, "purchases",
            {{"token", "TEXT", true}, {"product", "TEXT", false}, {"credited", "INTEGER", false}});
    for (const TableCheck& c : checks) {
        if (c.rc != SQLITE_OK) return sqliteFailure(db, c.rc);
        if (c.verdict == Verdict::Damaged) return fail(db, Verdict::Damaged, c.message);
    }
    Attempt a;
    a.verdict = Verdict::Ok;
    for (const TableCheck& c : checks)
        if (c.verdict == Verdict::Newer) {
            a.verdict = Verdict::Newer;
            a.message = c.message;
        }
    a.db = db;
    return a;
}

// The first read: a file that is not SQLite, or whose pages are broken, fails here.
Attempt checkIntegrity(sqlite3* db) {
    std::string check;
    int rc = eachRow(db, "PRAGMA quick_check(1)", [&](sqlite3_stmt* s) { check = textAt(s, 0); });
    if (rc != SQLITE_OK) return sqliteFailure(db, rc);
    if (check != "ok") {
        // The report spans lines; the log gets one.
        for (char& c : check)
            if (c == '\n') c = ' ';
        return fail(db, Verdict::Damaged, "integrity check: " + check);
    }
    Attempt a;
    a.verdict = Verdict::Ok;
    a.db = db;
    return a;
}

// A value that is not a 32-bit whole number (an edited save, a text or a real where a number
// belongs) makes only its own key start again from its default: every other key is kept.
int repairValues(sqlite3* db, const std::string& path) {
    std::vector<std::pair<std::string, std::string>> wrong;
    int rc = eachRow(db,
                     "SELECT key, quote(value) FROM prefs WHERE typeof(key) = 'text' AND "
                     "(typeof(value) <> 'integer' OR value NOT BETWEEN -2147483648 AND 2147483647)",
                     [&](sqlite3_stmt* s) { wrong.emplace_back(bytesAt(s, 0), textAt(s, 1)); });
    if (rc != SQLITE_OK || wrong.empty()) return rc;
    sqlite3_stmt* remove = nullptr;
    rc = sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1", -1, &remove, nullptr);
    if (rc != SQLITE_OK) return rc;
    for (auto& [key, value] : wrong) {
        sqlite3_bind_text64(remove, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        rc = sqlite3_step(remove);
        sqlite3_reset(remove);
        if (rc != SQLITE_DONE) break;
        rc = SQLITE_OK;
        Log::warning(fmt::format(
            "prefs: '{}' in {} held {}, not a 32-bit whole number; it starts again from its "
            "default",
            key, path, value.size() > 40 ? value.substr(0, 40) + "..." : value));
    }
    sqlite3_finalize(remove);
    return rc;
}

int userVersion(sqlite3* db, int* rc) {
    int version = 0;
    *rc = eachRow(db, "PRAGMA user_version",
                  [&](sqlite3_stmt* s) { version = sqlite3_column_int(s, 0); });
    return version;
}

// For a URI file name: the characters that would end the path or start an escape.
std::string uriPath(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#')
            out += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        else
            out += c;
    }
    return out;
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

}  // namespace

SaveTrouble troubleOfErrno(int err) {
    switch (err) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return SaveTrouble::DiskFull;
        case EROFS:
        case EACCES:
        case EPERM:
            return SaveTrouble::ReadOnly;
        default:
            return SaveTrouble::WriteFailed;
    }
}

SaveTrouble troubleOf(sqlite3* db, int code) {
    switch (code & 0xff) {
        case SQLITE_FULL:
            return SaveTrouble::DiskFull;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return SaveTrouble::ReadOnly;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return SaveTrouble::InUse;
        default:
            break;
    }
    const int err = db ? sqlite3_system_errno(db) : -1;
    // A write cut short with no error of its own: the disk (or the file's size limit) took no
    // more.
    if (code == SQLITE_IOERR_WRITE && err == 0) return SaveTrouble::DiskFull;
    return troubleOfErrno(err);
}

Attempt openForWriting(const std::string& path) {
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return sqliteFailure(db, rc);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Until the file is known good, closing must not fold a WAL into it (or delete the WAL).
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // A read-write open silently falls back to read-only when the file is not writable.
    if (sqlite3_db_readonly(db, "main") == 1)
        return fail(db, Verdict::Failed, "file is read-only", SaveTrouble::ReadOnly);

    Attempt a = checkIntegrity(db);
    if (a.verdict != Verdict::Ok) return a;
    // Before anything is written: a newer version's save is kept exactly as it is.
    const int version = userVersion(db, &rc);
    if (rc != SQLITE_OK) return sqliteFailure(db, rc);
    if (version > kSchemaVersion)
        return fail(db, Verdict::Newer,
                    fmt::format("made by a newer version (layout {}, this one writes {})", version,
                                kSchemaVersion));
    Tables tables;
    a = checkTables(db, tables);
    if (a.verdict != Verdict::Ok)
        return a.verdict == Verdict::Newer ? fail(db, a.verdict, a.message) : a;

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
    if ((rc = exec(db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return sqliteFailure(db, rc);

    // Tables a save lacks (a new one; one from before purchases were kept), the repairs and the
    // layout number land together.
    if ((rc = exec(db, "BEGIN IMMEDIATE")) != SQLITE_OK) return sqliteFailure(db, rc);
    if (!tables.prefs)
        rc = exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
    if (rc == SQLITE_OK && !tables.purchases) rc = exec(db, kPurchasesSchema);
    if (rc == SQLITE_OK) rc = repairValues(db, path);
    if (rc == SQLITE_OK && version < kSchemaVersion) {
        const std::string set = fmt::format("PRAGMA user_version={}", kSchemaVersion);
        rc = exec(db, set.c_str());
    }
    if (rc == SQLITE_OK) rc = exec(db, "COMMIT");
    if (rc != SQLITE_OK) {
        Attempt failed = sqliteFailure(db, rc);  // closing rolls the transaction back
        return failed;
    }

    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    a = Attempt{};
    a.verdict = Verdict::Ok;
    a.trouble = SaveTrouble::None;
    a.db = db;
    return a;
}

Attempt openForReading(const std::string& path, bool soleReader) {
    if (!fs::exists(path)) {
        Attempt a;
        a.message = "there is no save yet";
        return a;
    }
    // A journal left by a killed run is read through an index beside it. Where that index
    // cannot be made (a full disk), a reader that is alone keeps it in memory instead, which
    // takes the file's lock for itself; failing that, the main file is read as it stands.
    struct Way {
        std::string uri;
        int flags;
        bool alone;
    };
    const std::string file = "file:" + uriPath(path);
    const Way ways[] = {
        {file + "?mode=ro", SQLITE_OPEN_READONLY, false},
        {file + "?mode=rw", SQLITE_OPEN_READWRITE, true},
        {file + "?immutable=1", SQLITE_OPEN_READONLY, false},
    };
    Attempt a;
    for (const Way& way : ways) {
        if (way.alone && !soleReader) continue;
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(way.uri.c_str(), &db, way.flags | SQLITE_OPEN_URI, nullptr);
        if (rc != SQLITE_OK) {
            a = sqliteFailure(db, rc);
            continue;
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        if (way.alone && (rc = exec(db, "PRAGMA locking_mode=EXCLUSIVE")) != SQLITE_OK) {
            a = sqliteFailure(db, rc);
            continue;
        }
        a = checkIntegrity(db);
        if (a.verdict == Verdict::Failed) continue;
        if (a.verdict != Verdict::Ok) return a;
        Tables tables;
        a = checkTables(db, tables);
        if (a.verdict == Verdict::Damaged || a.verdict == Verdict::Failed) return a;
        // Tables the file lacks stand in empty (the temporary database is this connection's
        // own), so reading them finds nothing.
        rc = SQLITE_OK;
        if (!tables.prefs)
            rc = exec(db, "CREATE TEMP TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
        if (rc == SQLITE_OK && !tables.purchases)
            rc = exec(db,
                      "CREATE TEMP TABLE purchases(token TEXT PRIMARY KEY, product TEXT NOT NULL, "
                      "credited INTEGER NOT NULL DEFAULT 0)");
        if (rc != SQLITE_OK) return sqliteFailure(db, rc);
        a.verdict = Verdict::Ok;
        a.db = db;
        a.exclusive = way.alone;
        return a;
    }
    return a;
}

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

}  // namespace engine::prefs_detail
