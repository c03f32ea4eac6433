/*
 * Runs the purchases table's statements on the store's own connection. A purchase is recorded
 * uncredited, marked credited, and finally deleted. The four statements are compiled once and
 * reused, so preparePurchases must succeed before the other methods run. Each write first asks
 * refused(), then binds, steps, reports a failure and resets; listing skips that check, since it
 * only reads.
 */
#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefStore.h"

namespace engine {

namespace {

// SQLITE_STATIC makes SQLite keep the pointer instead of copying, so text must stay alive and
// unchanged until finish() drops the binding. The explicit length carries embedded NULs through.
void bindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void finish(sqlite3_stmt* stmt) {
    // Without the reset the statement could not be bound again, and one stopped midway could hold
    // its transaction open.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
}

std::string columnText(sqlite3_stmt* stmt, int col) {
    const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt, col));
    // A NULL or empty value gives a null pointer and a length of 0, which becomes an empty string.
    return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, col)));
}

}  // namespace

// The purchases table must already exist, because SQLite resolves table names while compiling.
bool SqlitePrefStore::preparePurchases(std::string* error) {
    const struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } statements[] = {
        {&insertPurchase_, "INSERT INTO purchases(token, product, credited) VALUES(?1, ?2, 0)"},
        {&markPurchase_,
         "INSERT INTO purchases(token, product, credited) VALUES(?1, ?2, 1) "
         "ON CONFLICT(token) DO UPDATE SET credited = 1 WHERE credited = 0"},
        {&deletePurchase_, "DELETE FROM purchases WHERE token = ?1"},
        {&selectPurchases_, "SELECT token, product, credited FROM purchases ORDER BY rowid"},
    };
    for (auto& s : statements) {
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) !=
            SQLITE_OK) {
            *error = sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

// The insert has no conflict clause: a token already in the table fails the step, returns false
// and leaves the existing row as it was.
bool SqlitePrefStore::addPendingPurchase(const std::string& token, const std::string& productId) {
    if (refused()) return false;
    bindText(insertPurchase_, 1, token);
    bindText(insertPurchase_, 2, productId);
    const int rc = sqlite3_step(insertPurchase_);
    const bool ok = rc == SQLITE_DONE;
    if (!ok)
        writeFailed(rc, fmt::format("prefs: cannot record purchase '{}' of '{}' in {}: {}", token,
                                    productId, path_, sqlite3_errmsg(db_)));
    finish(insertPurchase_);
    return ok;
}

// An unknown token is inserted with credited 1, and a row at 0 becomes 1: one change each, so
// Marked. A row already at 1 fails the WHERE, giving zero changes and AlreadyCredited. An existing
// row keeps its product.
CreditMark SqlitePrefStore::markPurchaseCredited(const std::string& token,
                                                 const std::string& productId) {
    if (refused()) return CreditMark::Failed;
    bindText(markPurchase_, 1, token);
    bindText(markPurchase_, 2, productId);
    const int rc = sqlite3_step(markPurchase_);
    const bool ok = rc == SQLITE_DONE;
    // The upsert changes no row exactly when the purchase was credited before.
    const bool changed = ok && sqlite3_changes(db_) > 0;
    if (!ok)
        writeFailed(rc, fmt::format("prefs: cannot mark purchase '{}' credited in {}: {}", token,
                                    path_, sqlite3_errmsg(db_)));
    finish(markPurchase_);
    if (!ok) return CreditMark::Failed;
    return changed ? CreditMark::Marked : CreditMark::AlreadyCredited;
}

void SqlitePrefStore::removePendingPurchase(const std::string& token) {
    if (refused()) return;
    bindText(deletePurchase_, 1, token);
    // Deleting a token that is not there still ends in SQLITE_DONE, so it passes silently.
    if (const int rc = sqlite3_step(deletePurchase_); rc != SQLITE_DONE)
        writeFailed(rc, fmt::format("prefs: cannot remove purchase '{}' from {}: {}", token, path_,
                                    sqlite3_errmsg(db_)));
    finish(deletePurchase_);
}

// Credited purchases are listed too, in rowid order. If reading fails midway, the rows read so far
// are still returned.
std::vector<PendingPurchase> SqlitePrefStore::pendingPurchases() const {
    std::vector<PendingPurchase> out;
    int rc;
    while ((rc = sqlite3_step(selectPurchases_)) == SQLITE_ROW)
        out.push_back({columnText(selectPurchases_, 0), columnText(selectPurchases_, 1),
                       sqlite3_column_int64(selectPurchases_, 2) != 0});
    if (rc != SQLITE_DONE)
        Log::error(
            fmt::format("prefs: cannot list purchases in {}: {}", path_, sqlite3_errmsg(db_)));
    // Rewinds for the next call and ends the read.
    sqlite3_reset(selectPurchases_);
    return out;
}

}  // namespace engine
