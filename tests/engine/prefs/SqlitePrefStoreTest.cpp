/*
 * Checks what a SqlitePrefStore keeps across writes, closing and reopening, and how it meets files
 * that it did not write itself. The tests prepare a database file with a store, with raw bytes or
 * over a plain SQLite connection, open it through the fixture and compare entries, log lines and
 * the folder's bytes. Two parameterised suites draw the line between damage, which is set aside
 * for a fresh store, and odd but sound saves, which stay in place. The rest covers failed opens, a
 * full disk met in a child process, and folding the journal into the main file with and without
 * workers.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>

#include "engine/core/Workers.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "tests/engine/prefs/PrefsTestDir.h"

namespace engine {
namespace {

using Entries = std::vector<std::pair<std::string, int32_t>>;

using SqlitePrefStoreTest = PrefsTestDir;

TEST_F(SqlitePrefStoreTest, MissingKeysReadAsTheFallbackAndWritesOverwrite) {
    auto store = openStore();
    ASSERT_TRUE(store);
    // Asking twice with different fallbacks shows that the first one was handed back and not
    // stored.
    EXPECT_EQ(store->getInt("gold", 7), 7);
    EXPECT_EQ(store->getInt("gold", -3), -3);
    EXPECT_FALSE(store->hasKey("gold"));
    EXPECT_TRUE(store->entries().empty());

    store->setInt("gold", 10);
    store->setInt("gold", 25);
    EXPECT_EQ(store->getInt("gold", 7), 25);
    EXPECT_TRUE(store->hasKey("gold"));
    EXPECT_FALSE(store->hasKey("gem"));
    EXPECT_EQ(store->entries(), (Entries{{"gold", 25}}));
}

TEST_F(SqlitePrefStoreTest, ValuesSurviveReopenSortedByKey) {
    // The values include both ends of the 32-bit range, and alpha and Alpha must stay two separate
    // keys.
    const Entries written = {{"zeta", INT32_MAX}, {"alpha", INT32_MIN}, {"mid", -1},
                             {"Alpha", 0},        {"level", 50},        {"b", 1}};
    {
        auto store = openStore();
        ASSERT_TRUE(store);
        for (auto& [k, v] : written) store->setInt(engine::PrefKey(k), v);
        store->save();
    }
    auto store = openStore();
    ASSERT_TRUE(store);
    // The fallback 12345 is none of the written values, so a lost key cannot pass for a stored
    // one.
    for (auto& [k, v] : written) EXPECT_EQ(store->getInt(engine::PrefKey(k), 12345), v) << k;
    // Pairs sort by key first, byte by byte, so capitals lead: Alpha, alpha, b, level, mid, zeta.
    Entries sorted = written;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(store->entries(), sorted);
}

TEST_F(SqlitePrefStoreTest, AClosedStoreLeavesItsWholeSaveInTheMainFile) {
    // Another connection (a backup tool, a second copy of the game) keeps the WAL from being
    // removed at close; what the store wrote must still be in the main file, the WAL empty.
    sqlite3* other = nullptr;
    {
        auto store = openStore();
        ASSERT_TRUE(store);
        ASSERT_EQ(sqlite3_open(dbPath().c_str(), &other), SQLITE_OK);
        // sqlite3_open alone does not read the file yet; this query makes the second connection
        // really take part before the store writes and closes.
        ASSERT_EQ(sqlite3_exec(other, "SELECT count(*) FROM prefs", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        for (int i = 0; i < 50; ++i) store->setInt(engine::PrefKey("key" + std::to_string(i)), i);
    }
    std::error_code ec;
    // A missing WAL sets the error code, and that is as good as an empty one here.
    const auto wal = std::filesystem::file_size(dbPath() + "-wal", ec);
    EXPECT_TRUE(ec || wal == 0) << wal << " bytes left in the WAL";
    sqlite3_close_v2(other);
    // The main file alone holds everything: read it with no WAL beside it.
    std::filesystem::remove(dbPath() + "-wal", ec);
    std::filesystem::remove(dbPath() + "-shm", ec);
    auto store = openStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->entries().size(), 50u);
    EXPECT_EQ(store->getInt("key49", -1), 49);
}

TEST_F(SqlitePrefStoreTest, KeysAreStoredLiterally) {
    // Each key's value is its index in this list. The key with a zero byte comes right after plain
    // "a": if it were cut at that byte, it would overwrite "a", and index 6 would read back as 7.
    const std::vector<std::string> keys = {
        "it's",
        "\"quoted\"",
        "x'); DROP TABLE prefs; --",
        "' OR '1'='1",
        "%",
        "_",
        "a",
        std::string("a\0b", 3),
        "",
        "key with spaces",
        "\u00dcn\u00efc\u00f8de",
        std::string(5000, 'k'),
    };
    {
        auto store = openStore();
        ASSERT_TRUE(store);
        for (size_t i = 0; i < keys.size(); ++i)
            store->setInt(engine::PrefKey(keys[i]), static_cast<int32_t>(i));
    }
    auto store = openStore();
    ASSERT_TRUE(store);
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(store->getInt(engine::PrefKey(keys[i]), -1), static_cast<int32_t>(i))
            << "key #" << i;
    auto all = store->entries();
    ASSERT_EQ(all.size(), keys.size());
    for (auto& [k, v] : all) EXPECT_EQ(k, keys[static_cast<size_t>(v)]);
    // No key "b" was stored. It would be found if the stored "_" or "%" were matched as a pattern.
    EXPECT_FALSE(store->hasKey("b"));
}

// Runs SQL on a raw connection; leaves the WAL in place on close, as a killed process would.
void rawSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    // A fatal assertion leaves only this helper, so a caller that must not go on has to ask
    // HasFatalFailure afterwards.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    // The message is still null when the SQL succeeded, and sqlite3_free accepts that.
    sqlite3_free(err);
    sqlite3_close(db);
}

// One way to spoil a save before it is opened. The maker is a plain function pointer, so its
// lambda cannot capture and gets the folder and the database path as arguments.
struct DamageCase {
    const char* name;
    void (*make)(const std::string& dir, const std::string& db);
};

const DamageCase kDamageCases[] = {
    {"TextFileWithSideFiles",
     [](const std::string&, const std::string& db) {
         std::string text;
         // Each line is 44 bytes, so the 200 lines make 8800 bytes, more than two pages of 4096.
         for (int i = 0; i < 200; ++i) text += "these are not the pages you are looking for\n";
         fs::writeText(db, text);
         fs::writeText(db + "-wal", "stale wal bytes");
         fs::writeText(db + "-shm", std::string(64, '\x7f'));
     }},
    {"TinyGarbage", [](const std::string&, const std::string& db) { fs::writeText(db, "hello"); }},
    {"CorruptPages",
     [](const std::string& dir, const std::string& db) {
         {
             // The inner block closes the store first, so that the bytes read below are the whole
             // save and not a main file with its writes still in the journal.
             std::string error;
             auto store = SqlitePrefStore::open(dir, &error);
             ASSERT_TRUE(store) << error;
             for (int i = 0; i < 300; ++i)
                 store->setInt(engine::PrefKey("key" + std::to_string(i)), i);
         }
         std::string bytes = *fs::readText(db);
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // This overwrites bytes 4104 to 12287, which with 4096-byte pages is the second page
         // after its first 8 bytes and all of the third. The first page, with the file header,
         // stays intact, so the damage lies behind a valid start. The size check above keeps the
         // loop inside the string.
         for (size_t i = 4096 + 8; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
         fs::writeText(db, bytes);
     }},
    {"PrefsTableWithTextValueColumn",
     [](const std::string&, const std::string& db) {
         // The table and column names are the expected ones; only the type of the value column is
         // wrong.
         rawSql(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT);");
     }},
    {"PurchasesTableWithoutItsMark",
     [](const std::string&, const std::string& db) {
         rawSql(db, "CREATE TABLE purchases(token TEXT PRIMARY KEY, product TEXT NOT NULL);");
     }},
};

// GoogleTest finds this overload by its name and prints the case's name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

// PrefsTestDir already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class SqlitePrefStoreDamageTest : public SqlitePrefStoreTest,
                                  public ::testing::WithParamInterface<DamageCase> {};

TEST_P(SqlitePrefStoreDamageTest, DamagedFileIsKeptAsideAndAFreshStoreWorks) {
    GetParam().make(dir_, dbPath());
    // The maker's assertions return only from the maker, so a half-made file has to stop the test
    // here.
    if (HasFatalFailure()) return;
    const auto before = snapshot();

    // The capture starts before the open, because the line about the damage is logged while
    // opening.
    LogCapture log;
    auto store = openStore();
    ASSERT_TRUE(store);

    // Exactly one kept copy, byte for byte, with each side file under the matching name. The
    // -shm is only an index that SQLite rebuilds from the WAL, so it has to exist, not match.
    auto after = snapshot();
    std::vector<std::string> keptFiles;
    // Side files carry the mark in their names too, so they are left out and only kept main files
    // are counted.
    for (auto& [name, bytes] : after)
        if (name.find(".damaged-") != std::string::npos && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            keptFiles.push_back(name);
    ASSERT_EQ(keptFiles.size(), 1u);
    const std::string kept = keptFiles[0];
    for (auto& [name, bytes] : before) {
        // The suffix after "prefs.sqlite3" moves to the kept name: "prefs.sqlite3-wal" must turn
        // up as the kept name followed by "-wal", and the main file as the kept name itself.
        std::string keptName = kept + name.substr(std::string("prefs.sqlite3").size());
        ASSERT_EQ(after.count(keptName), 1u) << keptName;
        if (keptName.find("-shm") == std::string::npos) {
            EXPECT_TRUE(after[keptName] == bytes) << keptName << " differs from what was found";
        }
    }
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains(fs::join(dir_, kept))) << log.lines()[0];

    EXPECT_TRUE(store->entries().empty());
    store->setInt("gold", 3);
    store.reset();
    store = openStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getInt("gold", 0), 3);
    EXPECT_EQ(log.lines().size(), 1u) << "the fresh store was judged damaged too";
}

INSTANTIATE_TEST_SUITE_P(Cases, SqlitePrefStoreDamageTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Saves that are not quite what this version writes, and are no damage: a newer version's,
// one with tables, columns or keys of its own, one with a value of the wrong type.
struct OddSave {
    const char* name;
    const char* sql;         // makes the save, on a raw connection
    SaveTrouble trouble;     // None: written as usual; NewerVersion: read, never written
    Entries entries;         // what the store reads from it
    const char* stillThere;  // a query on the file once closed, giving 1: what must be kept
    int repairs;             // log lines naming a repaired key
};

// In WrongTypedValues four rows do not fit a 32-bit integer: a text, a fraction, a number of 2 to
// the 40th and a blob. SQLite stores them in an INTEGER column all the same, hence four repairs
// with TotalGem left alone; its query allows Fresh because the test writes that key. NewerVersion
// is reached in two ways, by a higher user_version or by a NOT NULL column without a default,
// which an insert of key and value alone would violate.
const OddSave kOddSaves[] = {
    {"ForeignTableWithLiveWal",
     "PRAGMA journal_mode=WAL; CREATE TABLE scores(name TEXT, points INTEGER);"
     "INSERT INTO scores VALUES('ann', 3);",
     SaveTrouble::None,
     {},
     "SELECT points = 3 FROM scores WHERE name = 'ann'",
     0},
    {"ExtraColumnWithADefault",
     "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL, stamp INTEGER DEFAULT 0);"
     "INSERT INTO prefs VALUES('TotalGem', 6420, 77);",
     SaveTrouble::None,
     {{"TotalGem", 6420}},
     "SELECT stamp = 77 FROM prefs WHERE key = 'TotalGem'",
     0},
    {"UnknownKeys",
     "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
     "INSERT INTO prefs VALUES('TotalGem', 6420), ('QuestStars_3', 2);",
     SaveTrouble::None,
     {{"QuestStars_3", 2}, {"TotalGem", 6420}},
     "SELECT value = 2 FROM prefs WHERE key = 'QuestStars_3'",
     0},
    {"WrongTypedValues",
     "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
     "INSERT INTO prefs VALUES('TotalGem', 6420), ('CampaignLevel', 'lots'),"
     "('BaseDefLevel', 2.5), ('EnemyKilled', 1099511627776), ('PlayerLevel', x'00ff');",
     SaveTrouble::None,
     {{"TotalGem", 6420}},
     "SELECT count(*) = 0 FROM prefs WHERE key NOT IN ('TotalGem', 'Fresh')",
     4},
    {"NewerLayoutNumber",
     "PRAGMA user_version=2; CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
     "CREATE TABLE quests(id INTEGER PRIMARY KEY); INSERT INTO prefs VALUES('TotalGem', 6420);",
     SaveTrouble::NewerVersion,
     {{"TotalGem", 6420}},
     "SELECT count(*) = 0 FROM quests",
     0},
    {"ColumnThatOurWritesCannotFill",
     "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL, owner TEXT NOT NULL);"
     "INSERT INTO prefs VALUES('TotalGem', 6420, 'ann');",
     SaveTrouble::NewerVersion,
     {{"TotalGem", 6420}},
     "SELECT owner = 'ann' FROM prefs WHERE key = 'TotalGem'",
     0},
};

void PrintTo(const OddSave& c, std::ostream* os) {
    *os << c.name;
}

// 1 when the query's first row says 1.
int askFile(const std::string& db, const char* query) {
    sqlite3* raw = nullptr;
    // The answer stays -1 when the file does not open, the query does not compile or no row comes
    // back, so none of these passes for the expected 1.
    int answer = -1;
    // Read-only, because the caller may compare the folder with its earlier snapshot right after
    // asking.
    if (sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(raw, query, -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            answer = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
    }
    sqlite3_close_v2(raw);
    return answer;
}

class SqlitePrefStoreOddSaveTest : public SqlitePrefStoreTest,
                                   public ::testing::WithParamInterface<OddSave> {};

// The raw SQL makes the save, the store opens it and tries two writes, and the closed file is then
// asked whether the foreign content is still there. The trouble named by the case decides whether
// the writes must have been stored or refused.
TEST_P(SqlitePrefStoreOddSaveTest, IsKeptAndReadNotSetAside) {
    const OddSave& c = GetParam();
    rawSql(dbPath(), c.sql);
    if (HasFatalFailure()) return;
    const auto before = snapshot();
    {
        LogCapture log;
        auto store = openStore();
        ASSERT_TRUE(store);
        EXPECT_EQ(store->trouble(), c.trouble);
        EXPECT_EQ(store->entries(), c.entries);
        EXPECT_EQ(log.count("starts again from its default"), c.repairs);
        EXPECT_EQ(log.count(".damaged-"), 0) << "set aside";

        // A plain write reports nothing back, so the transaction that follows shows through its
        // result whether the store takes writes.
        store->setInt("Fresh", 5);
        const bool stored = store->transaction([&] {
            store->setInt("Fresh", 6);
            return true;
        });
        if (c.trouble == SaveTrouble::None) {
            EXPECT_TRUE(stored);
            EXPECT_EQ(store->getInt("Fresh", 0), 6);
        } else {
            EXPECT_FALSE(stored);
            EXPECT_FALSE(store->hasKey("Fresh")) << "a newer version's save was written";
        }
    }
    EXPECT_EQ(askFile(dbPath(), c.stillThere), 1) << c.stillThere;
    if (c.trouble == SaveTrouble::NewerVersion) {
        EXPECT_TRUE(snapshot() == before) << "the file or its side files changed";
    } else {
        auto store = openStore();
        ASSERT_TRUE(store);
        EXPECT_EQ(store->getInt("Fresh", 0), 6);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SqlitePrefStoreOddSaveTest, ::testing::ValuesIn(kOddSaves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlitePrefStoreTest, EachDamagedFileGetsItsOwnKeptName) {
    // Two in the same second must not overwrite each other's kept copy.
    for (const char* garbage : {"first garbage", "second garbage"}) {
        fs::writeText(dbPath(), garbage);
        // The store is a temporary and closes within this statement, so the next round overwrites
        // a file that nobody has open.
        ASSERT_TRUE(openStore());
    }
    std::vector<std::string> keptBytes;
    for (auto& [name, bytes] : snapshot())
        if (name.find(".damaged-") != std::string::npos) keptBytes.push_back(bytes);
    // The kept names need not sort in the order the files were made, so the contents are sorted
    // before comparing.
    std::sort(keptBytes.begin(), keptBytes.end());
    EXPECT_EQ(keptBytes, (std::vector<std::string>{"first garbage", "second garbage"}));
}

TEST_F(SqlitePrefStoreTest, OpenFailsWithAMessageWhenNoStoreCanBeMade) {
    struct Case {
        const char* what;
        std::string dir;
        void (*make)(const std::string& root);
    };
    const Case cases[] = {
        {"folder below a file", fs::join(dir_, "file/prefs"),
         [](const std::string& root) { fs::writeText(fs::join(root, "file"), "x"); }},
        {"database path is a folder", fs::join(dir_, "nested"),
         [](const std::string& root) {
             fs::makeDirectories(fs::join(root, "nested/prefs.sqlite3"));
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.make(dir_);
        std::string error;
        EXPECT_EQ(SqlitePrefStore::open(c.dir, &error), nullptr);
        EXPECT_NE(error.find(c.dir), std::string::npos) << error;
    }
    // A folder in the database's place is an error to report, not a damaged file to rename, so it
    // must still be there.
    EXPECT_TRUE(fs::isDirectory(fs::join(dir_, "nested/prefs.sqlite3"))) << "was moved aside";
}

TEST_F(SqlitePrefStoreTest, WriteOnAFullDiskLogsOnceAndKeepsTheOldValue) {
    // A file-size cap makes every append to the WAL fail the way a full disk does. The child
    // process keeps the cap away from this one; its exit code carries the findings.
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the web has no second process";
#endif
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        int failures = 0;
        // Each failed check sets its own bit in the exit code, so one run can report several
        // failures.
        auto check = [&](bool ok, int bit) { failures |= ok ? 0 : bit; };
        std::string error;
        auto store = SqlitePrefStore::open(dir_, &error);
        // The child leaves through _exit, so it does not go on into the rest of the test run or
        // run the exit handlers it inherited from the parent.
        if (!store) _exit(100);
        // This write also makes sure that there is a WAL whose size can serve as the cap.
        store->setInt("gold", 5);
        // By default a write beyond the size limit kills the process with SIGXFSZ; with the signal
        // ignored, the write fails with an error that the store can handle.
        signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        // Only the soft limit is lowered. The hard limit stays as it was, which lets the child
        // raise the soft one again later.
        rlimit cap = old;
        cap.rlim_cur = static_cast<rlim_t>(std::filesystem::file_size(dbPath() + "-wal"));
        setrlimit(RLIMIT_FSIZE, &cap);
        {
            LogCapture log;
            store->setInt("gold", 9);
            check(log.lines().size() == 1 && log.contains("gold"), 1);
            store->setInt("gem", 2);
            // Each failed write logs one line of its own: one after gold, two after gem.
            check(log.lines().size() == 2, 2);
            check(store->getInt("gold", -1) == 5 && !store->hasKey("gem"), 4);
            // The game is told, and stays told until a write works again.
            check(store->trouble() == SaveTrouble::DiskFull, 16);
            store->retryWriting();
            check(store->trouble() == SaveTrouble::DiskFull, 32);
        }
        setrlimit(RLIMIT_FSIZE, &old);
        // Lifting the cap does not clear the trouble by itself here; the retry is what is checked
        // to do it.
        store->retryWriting();
        check(store->trouble() == SaveTrouble::None, 64);
        LogCapture log;
        store->setInt("gold", 9);
        check(log.lines().empty() && store->getInt("gold", -1) == 9, 8);
        // The store's destructor does not run, so the parent's last check reads a save that was
        // never closed.
        _exit(failures);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "child crashed";
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "1: no single log line, 2: second failure not logged, 4: failed write changed the "
           "store, 8: no recovery once space is back, 16: no trouble told, 32: a retry without "
           "room cleared it, 64: a retry with room kept it, 100: open failed";
    auto store = openStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getInt("gold", -1), 9);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The main file alone (no journal beside it) holds what a checkpoint folded into it.
int32_t readFromMainFileOnly(const std::string& db, const std::string& copyDir,
                             const std::string& key) {
    // Each call gets its own copy name, so a later check never reads an earlier copy.
    static int copies = 0;
    const std::string copy = fs::join(copyDir, "alone-" + std::to_string(++copies) + ".sqlite3");
    EXPECT_TRUE(fs::writeText(copy, *fs::readText(db)));
    sqlite3* raw = nullptr;
    // The value stays -1 when nothing can be read, and the test expects just that while a write is
    // in the journal only.
    int32_t value = -1;
    // Immutable: read the file as it is, with no journal or shared memory beside it.
    const std::string uri = "file:" + copy + "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        // The table itself may still be only in the journal. Then preparing fails, the statement
        // stays null, and stepping it gives an error instead of a row.
        sqlite3_prepare_v2(raw, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_STATIC);
        if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
    }
    sqlite3_close_v2(raw);
    return value;
}

// -1: no workers (in place), 0: in-line workers, 2: worker threads.
class SqlitePrefStoreCheckpointTest : public PrefsTestDir,
                                      public ::testing::WithParamInterface<int> {};

TEST_P(SqlitePrefStoreCheckpointTest, SceneChangesAndLongJournalsFoldTheWritesIntoTheFile) {
    // Declared before the store, so the workers are destroyed after it.
    std::unique_ptr<Workers> workers =
        GetParam() < 0 ? nullptr : std::make_unique<Workers>(GetParam());
    auto store = openStore();
    ASSERT_TRUE(store);
    store->useWorkers(workers.get());
    store->setInt("gold", 5);
    EXPECT_EQ(readFromMainFileOnly(dbPath(), dir_, "gold"), -1);  // in the journal only
    store->saveInBackground();
    store->useWorkers(nullptr);  // waits for the background work
    EXPECT_EQ(readFromMainFileOnly(dbPath(), dir_, "gold"), 5);

    // Many writes and no scene change: the journal is folded in and starts over once it is long,
    // so it never holds every write.
    store->useWorkers(workers.get());
    // A WAL frame is a page of 4096 bytes and a header of 24. With one frame or more for each
    // write, 3000 writes would take at least 3000 * 4120 = 12,360,000 bytes if the journal never
    // started over, far above the limit of 1100 * 4120 = 4,532,000 checked below.
    constexpr int kWrites = 3000;
    for (int i = 0; i < kWrites; ++i) {
        store->setInt("kills", i);
        // Frames pass between the writes of a battle: background work gets to finish.
        store->useWorkers(nullptr);
        store->useWorkers(workers.get());
    }
    store->useWorkers(nullptr);
    const auto journal = std::filesystem::file_size(dbPath() + "-wal");
    EXPECT_LT(journal, 1100u * (4096 + 24)) << journal;  // about a thousand pages at most
    EXPECT_EQ(store->getInt("kills", 0), kWrites - 1);

    // An explicit save folds the journal before it returns, so the main file can be read at once,
    // with no background work to wait for.
    store->save();
    EXPECT_EQ(readFromMainFileOnly(dbPath(), dir_, "kills"), kWrites - 1);
}

INSTANTIATE_TEST_SUITE_P(Workers, SqlitePrefStoreCheckpointTest, ::testing::Values(-1, 0, 2),
                         [](const auto& info) {
                             return info.param < 0    ? std::string("None")
                                    : info.param == 0 ? std::string("Inline")
                                                      : std::string("Threads");
                         });

}  // namespace
}  // namespace engine
