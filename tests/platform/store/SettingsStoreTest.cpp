/*
 * Tests a key-value settings store kept in an SQLite file: typed reads, commits, and what survives
 * kills, damaged files and blocked writes. Tests that need a file work in a TempDir, drive a
 * SettingsStore there and then look at the same file through RawDb, a second SQLite connection
 * that sees what was committed and nothing still pending. Stores sit in inner scopes because the
 * destructor commits and closes, so the end of a scope is what puts the last changes in the file
 * before it is opened again. Kill tests fork a child and end it with SIGKILL, which runs no
 * destructor. The LogCapture objects check both that a problem is reported and that normal opens
 * stay silent.
 */
#include "platform/store/SettingsStore.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <fstream>
#include <functional>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace bc {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class TempDir {
public:
    // Builds a folder name from the process id and the running test's name, so test processes
    // running side by side do not share files. It must be constructed while a test runs, since
    // current_test_info() is null otherwise.
    TempDir()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Parameterized tests have a slash in their suite and test names, which would turn into
        // extra folder levels: "Files/SettingsStoreDamaged" becomes "Files_SettingsStoreDamaged".
        for (char& c : name)
            if (c == '/') c = '_';
        m_path = fs::temp_directory_path() / ("ballcascade-" + std::to_string(getpid()) + "-" + name);
        // Process ids are reused, so a folder left by an earlier run that died may still be here
        // under the same name.
        fs::remove_all(m_path);
        fs::create_directories(m_path);
    }
    ~TempDir()
    {
        // The error_code overload reports failure without throwing; an exception leaving a
        // destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

// A direct connection to a settings file, to look at it from outside the store.
class RawDb {
public:
    explicit RawDb(const fs::path& file)
    {
        // Creates the file if it is missing, which lets the Make functions below build databases
        // from nothing. The check is an EXPECT because ASSERT macros return from the function and
        // cannot be used in a constructor.
        EXPECT_EQ(sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
                  SQLITE_OK);
    }
    ~RawDb() { sqlite3_close(m_db); }
    // A copy would close the same connection a second time.
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Runs one or more statements separated by semicolons. SQLite allocates the message on failure
    // and leaves it null on success; sqlite3_free accepts both.
    void Exec(const std::string& sql)
    {
        char* message = nullptr;
        EXPECT_EQ(sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
            << sql << ": " << (message ? message : "");
        sqlite3_free(message);
    }
    // First column of each row, as text ("<null>" for NULL).
    std::vector<std::string> Column(const std::string& sql, const std::string& bound = {}, bool bind = false)
    {
        std::vector<std::string> out;
        sqlite3_stmt* s = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_db, sql.c_str(), -1, &s, nullptr), SQLITE_OK) << sql;
        // The explicit length keeps a key with an embedded NUL whole, and SQLITE_TRANSIENT makes
        // SQLite take its own copy of the bytes. An empty key is bound as empty text, not as NULL.
        if (bind) sqlite3_bind_text(s, 1, bound.data(), static_cast<int>(bound.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(s) == SQLITE_ROW) {
            // The text is fetched before its byte count, because asking for text may convert the
            // value and change its length. An integer 5 comes back as "5".
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            out.emplace_back(text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, 0)))
                                  : "<null>");
        }
        // A statement left open would make sqlite3_close refuse to close the connection.
        sqlite3_finalize(s);
        return out;
    }
    // Reports SQLite's storage class for the value, such as "integer" or "real", and "absent" if
    // there is no row. This shows the stored type, which the text from Column would hide.
    std::string TypeOf(const std::string& key)
    {
        const auto rows = Column("SELECT typeof(value) FROM settings WHERE key = ?1", key, true);
        return rows.empty() ? "absent" : rows.front();
    }
    // count(*) yields one row even for an empty table, so front() has something to return as long
    // as the settings table exists.
    int Count() { return std::stoi(Column("SELECT count(*) FROM settings").front()); }
    std::string QuickCheck() { return Column("PRAGMA quick_check").front(); }

private:
    sqlite3* m_db = nullptr;
};

// Stream buffer iterators copy raw bytes, including NULs and whitespace. A missing file reads as
// an empty string.
std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file. The temporary stream is closed at the end of the statement, so the
// bytes are in place when the function returns.
void WriteBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

TEST(SettingsStore, TypedReadsConvertNumbersAndFallBackToDefaults)
{
    // Without a path the store lives in memory, yet it tracks changes and commits like one with a
    // file.
    SettingsStore store;
    EXPECT_FALSE(store.IsPersistent());
    store.SetInt("i", 7);
    store.SetInt("neg", -3);
    store.SetFloat("f", 2.9f);
    store.SetFloat("nf", -2.9f);
    // 1e20 is far outside the range of int, so reading it as one must clamp to INT_MAX; a plain
    // cast would be undefined.
    store.SetFloat("huge", 1e20f);
    store.SetString("s", "12");

    EXPECT_EQ(store.GetInt("i", 1), 7);
    EXPECT_FLOAT_EQ(store.GetFloat("i", 1.0f), 7.0f);
    // Conversion works between the two number types. A number asked for as text gives the default,
    // just as a text asked for as a number does.
    EXPECT_EQ(store.GetString("i", "d"), "d");
    EXPECT_EQ(store.GetInt("neg"), -3);
    EXPECT_FLOAT_EQ(store.GetFloat("f"), 2.9f);
    EXPECT_EQ(store.GetInt("f", 99), 2);   // truncated, not rounded
    EXPECT_EQ(store.GetInt("nf", 99), -2); // toward zero
    EXPECT_EQ(store.GetInt("huge"), INT_MAX);
    EXPECT_EQ(store.GetString("f", "d"), "d");
    EXPECT_EQ(store.GetString("s"), "12");
    EXPECT_EQ(store.GetInt("s", 5), 5); // a text is never parsed as a number
    EXPECT_FLOAT_EQ(store.GetFloat("s", 0.5f), 0.5f);
    EXPECT_EQ(store.GetInt("absent", 42), 42);
    EXPECT_FLOAT_EQ(store.GetFloat("absent", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("absent", "Default"), "Default");

    // A key changes type when written with another one.
    store.SetString("i", "now text");
    // The default of -1 shows that the earlier 7 is gone, not hidden behind the text.
    EXPECT_EQ(store.GetInt("i", -1), -1);
    EXPECT_EQ(store.GetString("i"), "now text");

    LogCapture cap;
    // NaN is refused with a warning that names the key, and the earlier 2.9 stays in place.
    store.SetFloat("f", std::nanf(""));
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "\"f\""));
    EXPECT_FLOAT_EQ(store.GetFloat("f"), 2.9f);

    EXPECT_TRUE(store.HasKey("s"));
    store.DeleteKey("s");
    EXPECT_FALSE(store.HasKey("s"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("i"));
    EXPECT_EQ(store.GetInt("neg", 8), 8);
    EXPECT_TRUE(store.IsDirty());
    store.Commit();
    EXPECT_FALSE(store.IsDirty());
}

TEST(SettingsStore, FileKeepsCommittedValuesWithTheirTypes)
{
    TempDir dir;
    const fs::path file = dir.Path() / "data" / "deeper" / "settings.db"; // folders created on demand
    {
        SettingsStore store(file);
        ASSERT_TRUE(store.IsPersistent());
        EXPECT_FALSE(store.IsDirty());
        store.SetInt("level", 12);
        store.SetFloat("m_GoalRatioStar1", 0.25f);
        // Infinity is a legal value, unlike NaN, and has to survive the trip through the file.
        store.SetFloat("inf", INFINITY);
        store.SetString("Equiped_Ball", "Skin_07");
        store.SetInt("gone", 1);
        EXPECT_TRUE(store.IsDirty());
        store.Commit();
        EXPECT_FALSE(store.IsDirty());
        // These two changes stay pending, so the raw connection below must still find "gone" and
        // must not find "pending".
        store.DeleteKey("gone");
        store.SetInt("pending", 3);

        RawDb raw(file);
        EXPECT_EQ(raw.TypeOf("level"), "integer");
        EXPECT_EQ(raw.TypeOf("m_GoalRatioStar1"), "real");
        EXPECT_EQ(raw.TypeOf("Equiped_Ball"), "text");
        EXPECT_EQ(raw.TypeOf("gone"), "integer");
        EXPECT_EQ(raw.TypeOf("pending"), "absent"); // not committed yet

        // A commit with nothing to write leaves the file alone.
        store.Commit();
        // data_version changes for a connection when a different connection commits to the file,
        // so reading it through raw detects a write by the store. The commit just above has
        // already flushed the pending changes, leaving the next one with nothing to do.
        const auto version = raw.Column("PRAGMA data_version");
        store.Commit();
        EXPECT_EQ(raw.Column("PRAGMA data_version"), version);
        store.SetInt("pending", 4);
        store.Commit();
        EXPECT_NE(raw.Column("PRAGMA data_version"), version);
        store.SetInt("atExit", 5); // the destructor commits it
    }
    {
        LogCapture cap;
        SettingsStore store(file);
        EXPECT_TRUE(cap.Entries().empty());
        EXPECT_EQ(store.GetInt("level"), 12);
        EXPECT_FLOAT_EQ(store.GetFloat("m_GoalRatioStar1"), 0.25f);
        EXPECT_EQ(store.GetFloat("inf"), INFINITY);
        EXPECT_EQ(store.GetString("Equiped_Ball"), "Skin_07");
        EXPECT_FALSE(store.HasKey("gone"));
        EXPECT_EQ(store.GetInt("pending"), 4);
        EXPECT_EQ(store.GetInt("atExit"), 5);

        // Erase-all reaches the file at the next commit, together with what was set after it.
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("level"));
        store.SetInt("after", 1);
        // Still the six committed rows: level, m_GoalRatioStar1, inf, Equiped_Ball, pending and
        // atExit. The store already hides them, but the erase has not reached the file.
        EXPECT_EQ(RawDb(file).Count(), 6);
        store.Commit();
        RawDb raw(file);
        EXPECT_EQ(raw.Count(), 1);
        EXPECT_EQ(raw.TypeOf("after"), "integer");
    }
}

TEST(SettingsStore, KeysAndTextsAreStoredVerbatim)
{
    TempDir dir;
    const fs::path file = dir.Path() / "settings.db";
    // Quotes, SQL fragments, an empty key, an embedded NUL and non-ASCII text would each break if
    // keys were pasted into SQL or handled as C strings. The length of 10 is needed to keep the
    // part after the NUL.
    const std::vector<std::string> keys = {
        "it's",       "\"quoted\"", "x'); DROP TABLE settings; --", "a' OR '1'='1",
        "semi;colon", "",           std::string("nul\0inside", 10), "ünïcødé ключ",
    };
    {
        SettingsStore store(file);
        for (const auto& key : keys)
            store.SetString(key, key + "|value'; --");
    }
    SettingsStore store(file);
    for (const auto& key : keys)
        EXPECT_EQ(store.GetString(key), key + "|value'; --") << key;
    // A key cut at its NUL would have been saved as "nul".
    EXPECT_FALSE(store.HasKey("nul"));
    RawDb raw(file);
    // Equal counts show that no two keys were merged and that the table survived the DROP text.
    EXPECT_EQ(raw.Count(), static_cast<int>(keys.size()));
    EXPECT_EQ(
        raw.Column("SELECT key FROM settings WHERE key = ?1", "x'); DROP TABLE settings; --", true).size(),
        1u);
}

// Runs body in a child process that must end by SIGKILL; returns false if it ended otherwise.
template <typename Body> bool RunChildKilled(Body body)
{
    const pid_t pid = fork();
    if (pid == 0) {
        body();
        // _exit skips destructors and exit handlers, so the child neither commits on its way out
        // nor runs the rest of the test program.
        _exit(3); // body should never get here
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A body that gives up with _exit(1), or returns and reaches _exit(3), ends by exiting and not
    // by a signal, so both count as false.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST(SettingsStore, KilledProcessKeepsEveryCommittedValue)
{
    TempDir dir;
    const fs::path file = dir.Path() / "settings.db";
    const bool killed = RunChildKilled([&] {
        SettingsStore store(file);
        if (!store.IsPersistent()) _exit(1);
        store.SetInt("level", 9);
        store.SetString("Collected_Skin", "Ball_3");
        // Two commits are made so that the second one changes and deletes data from the first;
        // recovery has to apply them in order to end with Collected_Skin gone.
        store.Commit();
        store.SetFloat("m_VitesseOscilatte", 1.75f);
        store.DeleteKey("Collected_Skin");
        store.SetString("Skin_Was_Collected", "true");
        store.Commit();
        store.SetInt("uncommitted", 1);
        raise(SIGKILL);
    });
    ASSERT_TRUE(killed);
    ASSERT_TRUE(fs::exists(dir.Path() / "settings.db-wal")); // recovery must come from the WAL

    {
        // This is the first connection after the kill, so SQLite recovers the journal here. Being
        // also the last one to close, it folds the journal into the main file before the store
        // opens it.
        RawDb raw(file);
        EXPECT_EQ(raw.QuickCheck(), "ok");
    }
    LogCapture cap;
    SettingsStore store(file);
    EXPECT_TRUE(cap.Entries().empty());
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("level"), 9);
    EXPECT_FLOAT_EQ(store.GetFloat("m_VitesseOscilatte"), 1.75f);
    EXPECT_EQ(store.GetString("Skin_Was_Collected"), "true");
    EXPECT_FALSE(store.HasKey("Collected_Skin"));
    EXPECT_FALSE(store.HasKey("uncommitted"));
}

TEST(SettingsStore, KillDuringCommitsNeverSplitsATransaction)
{
    TempDir dir;
    const fs::path file = dir.Path() / "settings.db";
    // The delays spread the kill over different moments of the child's commit loop. The rounds
    // share one file, so later children overwrite values that earlier ones left.
    for (int delayMs : {0, 1, 2, 3, 5, 8, 13, 21}) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            close(ready[0]);
            SettingsStore store(file);
            for (int i = 1;; ++i) {
                // The three keys carry the same number within one commit. A kill during commit 40
                // may leave 39 in all of them or 40 in all of them, but no mixture.
                store.SetInt("a", i);
                store.SetString("s", std::to_string(i));
                store.SetInt("b", i);
                store.Commit();
                // The byte is sent after the first commit, so the parent knows the file holds at
                // least a = 1 before it starts its delay.
                if (i == 1 && write(ready[1], "x", 1) != 1) _exit(1);
            }
        }
        // With the parent's copy of the write end closed, a child that dies early makes read
        // return 0, and the assert fails instead of waiting forever.
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        LogCapture cap;
        SettingsStore store(file);
        EXPECT_TRUE(cap.Entries().empty());
        const int a = store.GetInt("a");
        EXPECT_GE(a, 1);
        EXPECT_EQ(store.GetInt("b"), a);
        EXPECT_EQ(store.GetString("s"), std::to_string(a));
    }
}

// One way of producing a file the store must reject. make receives a path where nothing exists yet
// and has to create the file; name becomes part of the test's name, so it must be a plain
// identifier.
struct DamagedCase {
    const char* name;
    void (*make)(const fs::path& file);
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DamagedCase. Without it, failures would print the struct as raw bytes.
void PrintTo(const DamagedCase& c, std::ostream* os)
{
    *os << c.name;
}

void MakeGarbage(const fs::path& file)
{
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::string bytes(8192, '\0');
    for (char& c : bytes)
        c = static_cast<char>(rng());
    WriteBytes(file, bytes);
    fs::path wal = file;
    // += appends to the file name without a separator, giving settings.db-wal, the name SQLite
    // uses for the journal. It lets the test check that the journal moves along with its file.
    wal += "-wal";
    WriteBytes(wal, "stale journal");
}

// A sound database whose settings table has other columns. SQLite opens it without complaint, so
// rejecting it takes a look at the table's shape.
void MakeForeignShape(const fs::path& file)
{
    RawDb raw(file);
    raw.Exec("CREATE TABLE settings(id INTEGER PRIMARY KEY, name TEXT, value BLOB);"
             "INSERT INTO settings(name, value) VALUES('level', x'00')");
}

void MakeLooseTable(const fs::path& file)
{
    // Same columns, but not STRICT and with a rowid: written by something else.
    RawDb raw(file);
    raw.Exec(
        "CREATE TABLE settings(key TEXT PRIMARY KEY, value ANY); INSERT INTO settings VALUES('level', 3)");
}

// A sound database with no settings table at all. It is moved aside instead of having a table
// added to it.
void MakeOtherTables(const fs::path& file)
{
    RawDb raw(file);
    raw.Exec("CREATE TABLE scores(player TEXT, points INTEGER); INSERT INTO scores VALUES('x', 1)");
}

void MakeCorruptPages(const fs::path& file)
{
    {
        SettingsStore store(file);
        // 400 rows of about 100 bytes fill well over three 4096-byte pages, which the size check
        // below relies on.
        for (int i = 0; i < 400; ++i)
            store.SetString("key" + std::to_string(i), std::string(100, 'v'));
    }
    {
        RawDb raw(file);
        // Folds the journal into the main file and empties it, so there is no intact copy of the
        // pages left to recover from.
        raw.Exec("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    std::string bytes = ReadBytes(file);
    ASSERT_GT(bytes.size(), 3 * 4096u);
    // Damage starts after the first 4096 bytes, so the header and schema stay readable and the
    // file still looks like ours. Offsets 4096, 4103, 4110 and so on are overwritten.
    for (size_t i = 4096; i < bytes.size(); i += 7)
        bytes[i] = static_cast<char>(0xA5);
    WriteBytes(file, bytes);
}

void MakeUnusedPage(const fs::path& file)
{
    // Readable, but the integrity check finds a page no table owns.
    {
        RawDb raw(file);
        raw.Exec("CREATE TABLE settings(key TEXT PRIMARY KEY, value ANY) STRICT, WITHOUT ROWID;"
                 "INSERT INTO settings VALUES('level', 3)");
    }
    std::string bytes = ReadBytes(file);
    ASSERT_EQ(bytes.size() % 4096, 0u);
    // The SQLite header stores the page count as a big-endian number at byte 28. For an 8192-byte
    // file the new count is 3, written as 0, 0, 0, 3, which makes the zero page appended below
    // part of the database although nothing refers to it.
    const auto pages = static_cast<uint32_t>(bytes.size() / 4096 + 1);
    for (int i = 0; i < 4; ++i)
        bytes[28 + i] = static_cast<char>(pages >> (8 * (3 - i)));
    bytes.append(4096, '\0');
    WriteBytes(file, bytes);
}

class SettingsStoreDamaged : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(SettingsStoreDamaged, IsMovedAsideAndTheStoreStartsFresh)
{
    TempDir dir;
    const fs::path file = dir.Path() / "settings.db";
    // An older backup, even one with only a companion left, keeps its slot.
    WriteBytes(dir.Path() / "settings.db.bak", "an older backup");
    WriteBytes(dir.Path() / "settings.db-shm.1.bak", "an older companion");
    // The plain name is taken by settings.db.bak and number 1 by the leftover companion, so the
    // first slot free for the file and its companions together is 2.
    const fs::path bak = dir.Path() / "settings.db.2.bak";
    GetParam().make(file);
    // An ASSERT inside make returns from make alone, so the test has to stop itself here.
    if (HasFailure()) return;
    // Both files are read before the store touches them, because the backups must match them byte
    // for byte.
    const std::string original = ReadBytes(file);
    const bool hadWal = fs::exists(dir.Path() / "settings.db-wal");
    const std::string originalWal = hadWal ? ReadBytes(dir.Path() / "settings.db-wal") : "";

    {
        LogCapture cap;
        SettingsStore store(file);
        const std::string name = file.string();
        EXPECT_TRUE(cap.Contains(LogLevel::Warning, "Settings file " + name + " is damaged; moved it to " +
                                                        bak.string() + " and starting fresh"));
        // Damage counts as a warning, not an error, since the store goes on and can save.
        EXPECT_EQ(cap.Count(LogLevel::Error), 0);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_FALSE(store.HasKey("level"));
        EXPECT_FALSE(store.HasKey("key1"));
        store.SetInt("level", 2);
    }
    EXPECT_EQ(ReadBytes(bak), original);
    if (hadWal) {
        EXPECT_EQ(ReadBytes(dir.Path() / "settings.db-wal.2.bak"), originalWal);
    }
    EXPECT_EQ(ReadBytes(dir.Path() / "settings.db.bak"), "an older backup");
    EXPECT_EQ(ReadBytes(dir.Path() / "settings.db-shm.1.bak"), "an older companion");
    // Number 1 was free for the main file itself; using it would have paired the new backup with
    // the older companion.
    EXPECT_FALSE(fs::exists(dir.Path() / "settings.db.1.bak"));

    LogCapture cap;
    // A second open must find a normal file: no messages, and the value that the previous store's
    // destructor committed.
    SettingsStore store(file);
    EXPECT_TRUE(cap.Entries().empty());
    EXPECT_EQ(store.GetInt("level"), 2);
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsStoreDamaged,
                         ::testing::Values(DamagedCase{"Garbage", MakeGarbage},
                                           DamagedCase{"ForeignShape", MakeForeignShape},
                                           DamagedCase{"LooseTable", MakeLooseTable},
                                           DamagedCase{"OtherTables", MakeOtherTables},
                                           DamagedCase{"CorruptPages", MakeCorruptPages},
                                           DamagedCase{"UnusedPage", MakeUnusedPage}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(SettingsStore, ExtraObjectsBesideOurTableAreKept)
{
    TempDir dir;
    const fs::path file = dir.Path() / "settings.db";
    {
        RawDb raw(file);
        // The settings table has exactly the shape the store accepts, and the index and the second
        // table are additions. Compare MakeOtherTables, where the settings table is missing and
        // the file is moved away.
        raw.Exec("CREATE TABLE settings(key TEXT PRIMARY KEY, value ANY) STRICT, WITHOUT ROWID;"
                 "INSERT INTO settings VALUES('level', 4);"
                 "CREATE INDEX settings_by_value ON settings(value);"
                 "CREATE TABLE notes(text TEXT)");
    }
    {
        LogCapture cap;
        SettingsStore store(file);
        EXPECT_EQ(cap.Count(LogLevel::Warning) + cap.Count(LogLevel::Error), 0);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.GetInt("level"), 4);
        store.SetInt("level", 5);
    }
    EXPECT_FALSE(fs::exists(dir.Path() / "settings.db.bak"));
    RawDb raw(file);
    EXPECT_EQ(raw.Column("SELECT value FROM settings WHERE key = 'level'"), std::vector<std::string>{"5"});
    EXPECT_EQ(raw.QuickCheck(), "ok");
}

TEST(SettingsStore, EveryDamagedFileFoundIsKeptWithItsJournal)
{
    TempDir dir;
    const fs::path file = dir.Path() / "settings.db";
    const auto path = [&](const std::string& name) { return dir.Path() / name; };
    for (int round = 0; round < 3; ++round) {
        // Each round overwrites the good file that the previous round's store left, so there is
        // new damage to move. The store is closed at the end of the round, before the next
        // overwrite.
        const std::string bytes = "damaged file " + std::to_string(round) + std::string(600, '#');
        WriteBytes(file, bytes);
        WriteBytes(path("settings.db-wal"), "journal " + std::to_string(round));
        SettingsStore store(file);
        EXPECT_TRUE(store.IsPersistent());
        store.SetInt("round", round);
    }
    EXPECT_EQ(ReadBytes(path("settings.db.bak")).substr(0, 14), "damaged file 0");
    EXPECT_EQ(ReadBytes(path("settings.db-wal.bak")), "journal 0");
    EXPECT_EQ(ReadBytes(path("settings.db.1.bak")).substr(0, 14), "damaged file 1");
    EXPECT_EQ(ReadBytes(path("settings.db-wal.1.bak")), "journal 1");
    EXPECT_EQ(ReadBytes(path("settings.db.2.bak")).substr(0, 14), "damaged file 2");
    EXPECT_EQ(ReadBytes(path("settings.db-wal.2.bak")), "journal 2");
    // Three damaged files take three slots: the plain name, 1 and 2. Opening the good file below
    // must not use another.
    EXPECT_FALSE(fs::exists(path("settings.db.3.bak")));
    SettingsStore store(file);
    EXPECT_EQ(store.GetInt("round", -1), 2);
}

// Commits until the store has saved, as the frames of a running game would; false if it never does.
bool CommitUntilSaved(SettingsStore& store)
{
    // The bound ends the loop when saving stays impossible. A store with no changes returns true
    // without a commit.
    for (int i = 0; i < 1000 && store.IsDirty(); ++i)
        store.Commit();
    return !store.IsDirty();
}

TEST(SettingsStore, UnreachableFileKeepsChangesUntilItCanSave)
{
    TempDir dir;
    const fs::path folderInTheWay = dir.Path() / "settings.db";
    fs::create_directories(folderInTheWay);
    const fs::path plain = dir.Path() / "plain";
    WriteBytes(plain, "a file, not a folder");
    // Two different obstacles: a folder where the file should be, and a plain file where its
    // parent folder should be.
    for (const fs::path& file : {folderInTheWay, plain / "settings.db"}) {
        LogCapture cap;
        SettingsStore store(file);
        EXPECT_TRUE(cap.Contains(LogLevel::Error, file.string())) << file;
        EXPECT_TRUE(cap.Contains(LogLevel::Error, "will keep trying to save")) << file;
        // An unreachable file is not a damaged one, so no warning about moving it may appear.
        EXPECT_EQ(cap.Count(LogLevel::Warning), 0);
        EXPECT_FALSE(store.IsPersistent());
        store.SetInt("level", 4);
        EXPECT_FALSE(CommitUntilSaved(store)) << file;
        EXPECT_EQ(cap.Count(LogLevel::Error), 1) << "the failure is told once, at the start";
        EXPECT_EQ(store.GetInt("level"), 4);
        EXPECT_TRUE(fs::is_directory(folderInTheWay)); // nothing moved or deleted
    }

    // Once the way is clear, the pending changes land in the file.
    SettingsStore store(plain / "settings.db");
    store.SetInt("level", 5);
    // Removing the plain file lets a folder of that name be created, and the store that is already
    // open must notice without being rebuilt.
    fs::remove(plain);
    {
        LogCapture cap;
        EXPECT_TRUE(CommitUntilSaved(store));
        EXPECT_TRUE(cap.Contains(LogLevel::Info, "saved to"));
    }
    EXPECT_TRUE(store.IsPersistent());
    SettingsStore reopened(plain / "settings.db");
    EXPECT_EQ(reopened.GetInt("level"), 5);
}

// Caps how large this process may make any file, as a full disk would; root is held to it too.
class FileSizeLimit {
public:
    FileSizeLimit()
    {
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &m_old), 0);
        // Exceeding the limit raises SIGXFSZ, which kills by default, so it is ignored before the
        // limit drops. The destructor undoes the two steps in reverse order.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN); // a write fails instead of killing the process
        rlimit limit = m_old;
        // Just the soft limit is lowered. The hard limit stays, so an ordinary user may raise the
        // soft one again. Zero stops writes to regular files throughout the process, so keep the
        // object's life short.
        limit.rlim_cur = 0;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

// A file that can be read but not written at the start: the saved progress is played on, the
// player is told it cannot be saved, and the changes land once writing works again.
void ExpectSavedProgressSurvives(const fs::path& file, const std::function<void()>& block,
                                 const std::function<void()>& unblock)
{
    {
        SettingsStore store(file);
        store.SetInt("level", 4);
        store.SetString("skin", "ember");
    }
    // With no journal left, all saved values are in the main file, and the blocked store can be
    // expected to read them from there.
    ASSERT_FALSE(fs::exists(file.string() + "-wal")) << "a clean close folds the journal in";
    block();
    {
        LogCapture cap;
        SettingsStore store(file);
        EXPECT_TRUE(cap.Contains(LogLevel::Error, "Cannot save settings to " + file.string()));
        EXPECT_TRUE(cap.Contains(LogLevel::Error, "read the saved settings, will keep trying to save"));
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_EQ(store.GetInt("level"), 4);
        EXPECT_EQ(store.GetString("skin"), "ember");
        store.SetInt("level", 5);
        EXPECT_FALSE(CommitUntilSaved(store));
        // The repeated failed commits add no further error to the one logged at the start.
        EXPECT_EQ(cap.Count(LogLevel::Error), 1);
        // Writing is restored while the same store stays open, so the change to level 5 must land
        // without a restart.
        unblock();
        EXPECT_TRUE(CommitUntilSaved(store));
        EXPECT_TRUE(store.IsPersistent());
        // Left for the destructor to commit, which shows that saving works normally after the
        // recovery.
        store.SetString("skin", "frost");
    }
    SettingsStore store(file);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("level"), 5);
    EXPECT_EQ(store.GetString("skin"), "frost");
    RawDb raw(file);
    EXPECT_EQ(raw.QuickCheck(), "ok");
}

TEST(SettingsStore, FullDiskAtStartStillReadsTheSavedProgress)
{
    TempDir dir;
    // Held outside the lambdas so that one can create the limit and the other lift it. Declared
    // after dir, it is also gone before the folder is removed.
    std::unique_ptr<FileSizeLimit> limit;
    ExpectSavedProgressSurvives(
        dir.Path() / "settings.db", [&] { limit = std::make_unique<FileSizeLimit>(); },
        [&] { limit.reset(); });
}

TEST(SettingsStore, ReadOnlyFolderAtStartStillReadsTheSavedProgress)
{
    // Root writes through any mode bits; the full-disk case above covers the same path there.
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    TempDir dir;
    const fs::path folder = dir.Path() / "data";
    // Without write permission on the folder, existing files can be opened but no new one, such as
    // a journal, can be created beside them.
    const auto setWritable = [&](bool writable) {
        fs::permissions(folder,
                        writable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_exec);
    };
    ExpectSavedProgressSurvives(
        folder / "settings.db", [&] { setWritable(false); }, [&] { setWritable(true); });
    // TempDir can empty the folder only while it is writable, so this must happen before its
    // destructor runs.
    setWritable(true);
}

TEST(SettingsStore, FailedCommitLogsOnceAndRetriesLater)
{
    TempDir dir;
    const fs::path file = dir.Path() / "settings.db";
    SettingsStore store(file);
    store.SetInt("old", 1);
    store.Commit();

    auto locker = std::make_unique<RawDb>(file);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, so commits from the store fail until the
    // ROLLBACK below.
    locker->Exec("BEGIN IMMEDIATE"); // another writer holds the file
    store.DeleteAll();
    store.SetString("new", "x");
    {
        LogCapture cap;
        store.Commit();
        store.Commit();
        EXPECT_EQ(cap.Count(LogLevel::Error), 1);
        EXPECT_TRUE(cap.Contains(LogLevel::Error, file.string()));
    }
    // A failed commit keeps its changes pending, and reads go on showing them: "new" is there and
    // "old" is gone.
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(store.GetString("new"), "x");
    EXPECT_FALSE(store.HasKey("old"));
    locker->Exec("ROLLBACK");
    locker.reset();

    store.Commit();
    EXPECT_FALSE(store.IsDirty());
    RawDb raw(file);
    // The erase and the new value arrive together in the retried commit, leaving one row.
    EXPECT_EQ(raw.Count(), 1);
    EXPECT_EQ(raw.TypeOf("new"), "text");
}

} // namespace
} // namespace bc
