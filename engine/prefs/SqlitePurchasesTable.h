#pragma once

#include <string>

struct sqlite3;

// The pending-purchases table of the preference database, shared by the store's opening checks
// and its purchase statements.
namespace engine::prefs_detail {

constexpr const char* kPurchasesTable = "purchases";
constexpr const char* kPurchasesIndex = "sqlite_autoindex_purchases_1";
constexpr const char* kPurchasesSchema =
    "CREATE TABLE IF NOT EXISTS purchases("
    "token TEXT PRIMARY KEY, product TEXT NOT NULL, credited INTEGER NOT NULL DEFAULT 0)";

/// Empty when an existing purchases table is the one the store writes; otherwise what is wrong.
/// *rc is the SQLite result of reading it.
std::string checkPurchasesTable(sqlite3* db, int* rc);

}  // namespace engine::prefs_detail
