#pragma once

#include <string>

#include "engine/prefs/PrefStore.h"

struct sqlite3;

// Opening the preference database: the checks that tell a healthy save from a damaged one or one
// made by a newer version, the repairs, and moving a damaged file aside. Used by SqlitePrefStore.
namespace engine::prefs_detail {

/// The layout this build writes, kept in the file's user_version. A save with a higher number
/// was made by a newer version of the game: it is read, never written.
constexpr int kSchemaVersion = 1;

constexpr const char* kPurchasesSchema =
    "CREATE TABLE IF NOT EXISTS purchases("
    "token TEXT PRIMARY KEY, product TEXT NOT NULL, credited INTEGER NOT NULL DEFAULT 0)";

enum class Verdict {
    Ok,
    Damaged,  ///< the file itself is bad: move it aside and start afresh
    Newer,    ///< made by a newer version (or laid out so that our writes would fail): read only
    Failed,   ///< the surroundings stop it (permissions, locks, a full disk): trouble says which
};

struct Attempt {
    Verdict verdict = Verdict::Failed;
    SaveTrouble trouble = SaveTrouble::WriteFailed;
    std::string message;
    sqlite3* db = nullptr;   ///< open when Ok; the caller owns it
    bool exclusive = false;  ///< a reader holding the file's lock: no other connection can open it
};

/// Opens path for reading and writing and proves it a healthy save of ours: a missing file is
/// made, missing tables are added, and a value that is not a 32-bit whole number is repaired for
/// its key alone. Tables, columns and keys it does not know are kept and left alone.
[[nodiscard]] Attempt openForWriting(const std::string& path);
/// Opens an existing save to read it only (another copy of the game writes it, or nothing can):
/// nothing of the save is changed. soleReader: no other process has it open (this one holds
/// the folder's lock), so the reader may keep the journal's index in memory when the disk has no
/// room for it.
[[nodiscard]] Attempt openForReading(const std::string& path, bool soleReader);

/// Renames a damaged save and its side files to prefs.sqlite3.damaged-<time> (a name no earlier
/// kept copy uses), so that no journal of the old file is replayed into the new one.
bool moveAside(const std::string& path, std::string* kept, std::string* error);

/// What a failed SQLite call on db (result code) means for the player.
[[nodiscard]] SaveTrouble troubleOf(sqlite3* db, int code);
/// What a failed system call (errno) means for the player.
[[nodiscard]] SaveTrouble troubleOfErrno(int err);

}  // namespace engine::prefs_detail
