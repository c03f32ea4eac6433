#pragma once

#include <memory>
#include <string>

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
class SqlitePrefStore final : public PrefStore {
public:
    /// Opens or creates <dir>/prefs.sqlite3, creating dir if needed. A damaged database (not
    /// SQLite, corrupt, failing its check, or holding something other than our table) is renamed
    /// to prefs.sqlite3.damaged-<time> with its -wal/-shm files, logged, and replaced by a fresh
    /// store. Returns nullptr with *error set when no store can be opened at all.
    [[nodiscard]] static std::unique_ptr<SqlitePrefStore> open(const std::string& dir,
                                                               std::string* error);

    /// Checkpoints and truncates the WAL, so a closed save is one file.
    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    int32_t getInt(PrefKey key, int32_t fallback) const override;
    /// A failed write (full disk, another process holding the lock) logs one error and changes
    /// nothing; it never throws.
    void setInt(PrefKey key, int32_t value) override;
    bool hasKey(PrefKey key) const override;
    /// Folds the whole journal into the main file and syncs it, waiting briefly for other
    /// connections of the file if it must.
    void save() override;
    /// Folds what it can from a connection of its own on a worker, never blocking a write.
    void saveInBackground() override;
    void useWorkers(Workers* workers) override;
    std::vector<std::pair<std::string, int32_t>> entries() const override;

    /// BEGIN IMMEDIATE ... COMMIT: the write lock is taken at the start, so a second instance
    /// of the game holding it fails the transaction at once instead of half-way.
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
    SqlitePrefStore(sqlite3* db, std::string path);
    bool prepare(std::string* error);
    bool preparePurchases(std::string* error);
    /// A write failed: logged, and a transaction in progress will roll back.
    void writeFailed(const std::string& message);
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
    bool inTransaction_ = false;
    bool transactionFailed_ = false;
    Workers* workers_ = nullptr;
    std::shared_ptr<Job> backgroundSave_;
    sqlite3* backgroundDb_ = nullptr;  // used only by the background save
};

}  // namespace engine
