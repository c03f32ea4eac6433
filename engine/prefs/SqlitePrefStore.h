#pragma once

#include <memory>
#include <string>

#include "engine/io/FileLock.h"
#include "engine/prefs/PrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Job;

/// Preference store kept in <dir>/prefs.sqlite3 (WAL journal). Every setInt is its own committed
/// transaction, written to the journal before it returns, so a killed process loses nothing it was
/// told was stored (inside transaction() the writes commit together at its end). The sync to the
/// disk itself waits for a checkpoint (save, a scene change, a long journal), which runs on a
/// worker when the store has one: a power cut can lose only the writes since the last checkpoint.
///
/// One process writes a folder's save at a time: the store holds a lock on <dir>/prefs.lock for
/// its whole life. A save that cannot be written (another copy of the game holds the lock, the
/// file or folder is read-only, the disk is full, it was made by a newer version) is opened to be
/// read only, with trouble() saying why: the player sees their progress, and nothing is written.
class SqlitePrefStore final : public PrefStore {
public:
    /// Opens or creates <dir>/prefs.sqlite3, creating dir if needed. A damaged database (not
    /// SQLite, corrupt, failing its check, or with our tables laid out otherwise) is renamed to
    /// prefs.sqlite3.damaged-<time> with its -wal/-shm files, logged, and replaced by a fresh
    /// store; tables, columns and keys the store does not know are kept and left alone, and a
    /// value that is not a 32-bit whole number is repaired for its key alone. Returns nullptr
    /// with *error and *trouble set when no save can be opened at all, not even to read it.
    [[nodiscard]] static std::unique_ptr<SqlitePrefStore> open(const std::string& dir,
                                                               std::string* error,
                                                               SaveTrouble* trouble = nullptr);

    /// Checkpoints and truncates the WAL, so a closed save is one file.
    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    SaveTrouble trouble() const override { return trouble_; }
    /// Read-only: takes the lock and opens the file for writing if both can be had now. A failed
    /// write (a full disk): one small write shows whether there is room again.
    void retryWriting() override;

    int32_t getInt(PrefKey key, int32_t fallback) const override;
    /// A failed write (full disk, another process holding the lock) logs one error and changes
    /// nothing; it never throws. A read-only store writes nothing and logs nothing.
    void setInt(PrefKey key, int32_t value) override;
    bool hasKey(PrefKey key) const override;
    /// Folds the whole journal into the main file and syncs it, waiting briefly for other
    /// connections of the file if it must.
    void save() override;
    /// Folds what it can from a connection of its own on a worker, never blocking a write.
    void saveInBackground() override;
    void useWorkers(Workers* workers) override;
    std::vector<std::pair<std::string, int32_t>> entries() const override;

    /// BEGIN IMMEDIATE ... COMMIT: the write lock is taken at the start, so another process
    /// holding it fails the transaction at once instead of half-way. Read-only: fails at once,
    /// without running body.
    bool transaction(const std::function<bool()>& body) override;
    // Pending purchases live in their own table of the same database (SqlitePurchases.cpp), so
    // a purchase and the gems it credits commit together.
    bool addPendingPurchase(const std::string& token, const std::string& productId) override;
    CreditMark markPurchaseCredited(const std::string& token,
                                    const std::string& productId) override;
    void removePendingPurchase(const std::string& token) override;
    std::vector<PendingPurchase> pendingPurchases() const override;

    /// The database file this store reads and writes.
    [[nodiscard]] const std::string& path() const { return path_; }

private:
    SqlitePrefStore(std::string path, std::string lockPath, fs::FileLock lock);
    /// Takes db (open, checked) as the store's connection, preparing its statements.
    bool adopt(sqlite3* db, bool readOnly, std::string* error, bool exclusive = false);
    void closeConnection();
    /// After a failed attempt to write: read the save again (or, failing that, an empty one).
    void reopenForReading();
    bool prepare(std::string* error);
    bool preparePurchases(std::string* error);
    /// A read-only store refuses the write (and fails a transaction in progress).
    bool refused();
    /// A write failed with SQLite result code: logged, the trouble noted, and a transaction in
    /// progress will roll back.
    void writeFailed(int code, const std::string& message);
    /// After every commit, with the journal's length in pages.
    static int onCommit(void* self, sqlite3* db, const char* name, int pages);
    void waitForBackgroundSave();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* selectAll_ = nullptr;
    sqlite3_stmt* insertPurchase_ = nullptr;
    sqlite3_stmt* markPurchase_ = nullptr;
    sqlite3_stmt* deletePurchase_ = nullptr;
    sqlite3_stmt* selectPurchases_ = nullptr;
    std::string path_;
    std::string lockPath_;
    fs::FileLock lock_;
    bool readOnly_ = false;         // the connection only reads
    bool exclusiveReader_ = false;  // ... and holds the file's lock (see openForReading)
    SaveTrouble trouble_ = SaveTrouble::None;
    bool inTransaction_ = false;
    bool transactionFailed_ = false;
    Workers* workers_ = nullptr;
    std::shared_ptr<Job> backgroundSave_;
    sqlite3* backgroundDb_ = nullptr;  // used only by the background save
};

}  // namespace engine
