#include "platform/store/SettingsStore.h"

#include "platform/core/Log.h"

#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <string_view>
#include <system_error>
#include <utility>

namespace bc {

namespace fs = std::filesystem;

namespace {

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// How long a commit waits for another process holding the file before giving up until the next
// commit. Commits happen at the end of a frame, so this must stay short.
constexpr int c_BusyTimeoutMs = 200;
// A store that could not open its file for writing tries again on every this many commits
// (about once a second at 60 frames), not on every frame.
constexpr int c_ReopenEveryCommits = 60;
// Damaged files kept side by side; past that, the last slot is reused.
constexpr int c_BackupSlots = 100;

enum class OpenResult {
    Ok,
    Damaged, // not a database, corrupt, or not ours: move it aside and start fresh
    Failed,  // cannot reach the file at all: run in memory only
};

OpenResult Classify(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? OpenResult::Damaged : OpenResult::Failed;
}

// One step of a statement that returns no row, leaving it ready for the next use.
int Run(sqlite3* db, sqlite3_stmt* statement, std::string& error)
{
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) error = sqlite3_errmsg(db);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_ROW ? SQLITE_DONE : rc;
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text)
{
    // The bound text outlives the step: it belongs to the pending map, untouched during a commit.
    sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string PathText(const fs::path& file)
{
    return file.string();
}

// "file:" URI of an absolute path, for the query parameters of a read-only open.
std::string FileUri(const fs::path& file)
{
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : file.string()) {
        const auto u = static_cast<unsigned char>(c);
        if (u == '%' || u == '?' || u == '#' || u < 0x20 || u >= 0x7f) {
            uri += '%';
            uri += hex[u >> 4];
            uri += hex[u & 15];
        } else {
            uri += c;
        }
    }
    return uri;
}

} // namespace

struct SettingsStore::Db {
    fs::path file;
    Connection connection;
    Statement begin, commit, rollback, upsert, erase, eraseAll;
    bool commitErrorLogged = false;
    int commitsUntilReopen = 0; // while not open: commits left before the next try

    [[nodiscard]] bool IsOpen() const { return connection != nullptr; }

    void Close()
    {
        begin.reset();
        commit.reset();
        rollback.reset();
        upsert.reset();
        erase.reset();
        eraseAll.reset();
        connection.reset();
    }

    OpenResult Fail(std::string& error)
    {
        const int code = sqlite3_extended_errcode(connection.get());
        error = sqlite3_errmsg(connection.get());
        return Classify(code);
    }

    bool Prepare(const char* sql, Statement& out)
    {
        sqlite3_stmt* raw = nullptr;
        const int rc =
            sqlite3_prepare_v3(connection.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        out.reset(raw);
        return rc == SQLITE_OK;
    }

    bool Exec(const char* sql)
    {
        return sqlite3_exec(connection.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    // Our file holds exactly one table of exactly our shape, or nothing yet.
    OpenResult CheckSchema(bool& empty, std::string& error)
    {
        Statement objects;
        if (!Prepare("SELECT type, name FROM sqlite_schema", objects)) return Fail(error);
        bool haveTable = false;
        int others = 0;
        int rc;
        while ((rc = sqlite3_step(objects.get())) == SQLITE_ROW) {
            const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(objects.get(), 0));
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(objects.get(), 1));
            if (type && name && std::string_view(type) == "table" && std::string_view(name) == "settings")
                haveTable = true;
            else
                ++others;
        }
        if (rc != SQLITE_DONE) return Fail(error);
        empty = !haveTable && others == 0;
        if (empty) return OpenResult::Ok;
        // Extra objects (an index on our table, a table of someone's tool) do no harm to our
        // rows; only a file without our table is not ours.
        if (!haveTable) {
            error = "it has no settings table";
            return OpenResult::Damaged;
        }

        Statement table;
        if (!Prepare(
                "SELECT wr, strict, ncol FROM pragma_table_list WHERE schema = 'main' AND name = 'settings'",
                table))
            return Fail(error);
        rc = sqlite3_step(table.get());
        if (rc != SQLITE_ROW) {
            if (rc != SQLITE_DONE) return Fail(error);
            error = "its settings table cannot be described";
            return OpenResult::Damaged;
        }
        const bool shapeOk = sqlite3_column_int(table.get(), 0) == 1 &&
                             sqlite3_column_int(table.get(), 1) == 1 &&
                             sqlite3_column_int(table.get(), 2) == 2;

        Statement columns;
        if (!Prepare("SELECT name, type, pk FROM pragma_table_xinfo('settings') ORDER BY cid", columns))
            return Fail(error);
        const char* expected[2][2] = {{"key", "TEXT"}, {"value", "ANY"}};
        int index = 0;
        bool columnsOk = true;
        while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 0));
            const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 1));
            const int pk = sqlite3_column_int(columns.get(), 2);
            if (index >= 2 || !name || !type || std::string_view(name) != expected[index][0] ||
                sqlite3_stricmp(type, expected[index][1]) != 0 || pk != (index == 0 ? 1 : 0))
                columnsOk = false;
            ++index;
        }
        if (rc != SQLITE_DONE) return Fail(error);
        if (!shapeOk || !columnsOk || index != 2) {
            error = "its settings table has another shape";
            return OpenResult::Damaged;
        }
        return OpenResult::Ok;
    }

    OpenResult Load(std::map<std::string, Value, std::less<>>& values, std::string& error)
    {
        Statement rows;
        if (!Prepare("SELECT key, value FROM settings", rows)) return Fail(error);
        int rc;
        while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
            sqlite3_stmt* s = rows.get();
            const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
            switch (sqlite3_column_type(s, 1)) {
            case SQLITE_INTEGER:
                values.insert_or_assign(std::move(key),
                                        Value(static_cast<int64_t>(sqlite3_column_int64(s, 1))));
                break;
            case SQLITE_FLOAT:
                values.insert_or_assign(std::move(key), Value(sqlite3_column_double(s, 1)));
                break;
            case SQLITE_TEXT: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
                values.insert_or_assign(
                    std::move(key),
                    Value(std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 1)))));
                break;
            }
            default:
                // Never written by us; leave it in the file, a later erase removes it.
                Log::Warning("Settings file " + PathText(file) + ": key \"" + key +
                             "\" holds neither a number nor a text; ignored");
                break;
            }
        }
        if (rc != SQLITE_DONE) return Fail(error);
        return OpenResult::Ok;
    }

    // Reads what a file that cannot be written holds, writing nothing: a plain read-only open,
    // else (no -shm can be made beside it) the file as it stands on disk, without its journal.
    bool ReadOnly(std::map<std::string, Value, std::less<>>& values)
    {
        for (const bool immutable : {false, true}) {
            Close();
            values.clear();
            sqlite3* raw = nullptr;
            const std::string uri = FileUri(file) + (immutable ? "?immutable=1" : "?mode=ro");
            const int rc =
                sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
            connection.reset(raw);
            if (rc != SQLITE_OK) continue;
            sqlite3_extended_result_codes(raw, 1);
            sqlite3_busy_timeout(raw, c_BusyTimeoutMs);
            std::string error;
            bool empty = false;
            if (CheckSchema(empty, error) == OpenResult::Ok &&
                (empty || Load(values, error) == OpenResult::Ok)) {
                Close();
                return true;
            }
        }
        Close();
        values.clear();
        return false;
    }

    OpenResult Open(std::map<std::string, Value, std::less<>>& values, std::string& error)
    {
        Close();
        values.clear();
        sqlite3* raw = nullptr;
        // The path is absolute, so it can never be read as a "file:" URI.
        const int rc = sqlite3_open_v2(PathText(file).c_str(), &raw,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        connection.reset(raw); // a failed open still hands back a handle to close
        if (rc != SQLITE_OK) {
            error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
            return Classify(rc);
        }
        sqlite3_extended_result_codes(raw, 1);
        sqlite3_busy_timeout(raw, c_BusyTimeoutMs);
        // Until the file is known to be ours and sound, closing must not fold its WAL into it:
        // a damaged file goes to .bak exactly as it was found.
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

        {
            Statement check;
            if (!Prepare("PRAGMA quick_check", check)) return Fail(error);
            const int step = sqlite3_step(check.get());
            if (step != SQLITE_ROW) return Fail(error);
            const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
            if (!verdict || std::string_view(verdict) != "ok") {
                error = std::string("integrity check: ") + (verdict ? verdict : "no answer");
                return OpenResult::Damaged;
            }
        }

        // Shape first, before anything is written into a file that may not be ours.
        bool empty = false;
        if (const OpenResult shape = CheckSchema(empty, error); shape != OpenResult::Ok) return shape;

        // WAL with NORMAL sync: a commit that returned survives a kill of the process; only a
        // power cut can lose the last commits, and even then the file stays consistent.
        if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=NORMAL")) return Fail(error);
        if (empty && !Exec("CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value ANY) STRICT, "
                           "WITHOUT ROWID"))
            return Fail(error);
        if (const OpenResult load = Load(values, error); load != OpenResult::Ok) return load;

        if (!Prepare("BEGIN IMMEDIATE", begin) || !Prepare("COMMIT", commit) ||
            !Prepare("ROLLBACK", rollback) ||
            !Prepare("INSERT INTO settings(key, value) VALUES(?1, ?2) "
                     "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                     upsert) ||
            !Prepare("DELETE FROM settings WHERE key = ?1", erase) ||
            !Prepare("DELETE FROM settings", eraseAll))
            return Fail(error);
        // SQLite quietly opens a file it may not write read-only; every commit would then fail.
        if (sqlite3_db_readonly(raw, "main") == 1) {
            error = "the file is read-only";
            return OpenResult::Failed;
        }
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return OpenResult::Ok;
    }

    bool Write(bool eraseEverything, const std::map<std::string, std::optional<Value>, std::less<>>& changes,
               std::string& error)
    {
        sqlite3* db = connection.get();
        if (Run(db, begin.get(), error) != SQLITE_DONE) return false;
        bool ok = !eraseEverything || Run(db, eraseAll.get(), error) == SQLITE_DONE;
        for (auto it = changes.begin(); ok && it != changes.end(); ++it) {
            const auto& [key, value] = *it;
            if (!value) {
                BindText(erase.get(), 1, key);
                ok = Run(db, erase.get(), error) == SQLITE_DONE;
                continue;
            }
            BindText(upsert.get(), 1, key);
            if (const auto* i = std::get_if<int64_t>(&*value))
                sqlite3_bind_int64(upsert.get(), 2, *i);
            else if (const auto* d = std::get_if<double>(&*value))
                sqlite3_bind_double(upsert.get(), 2, *d);
            else
                BindText(upsert.get(), 2, std::get<std::string>(*value));
            ok = Run(db, upsert.get(), error) == SQLITE_DONE;
        }
        if (ok && Run(db, commit.get(), error) == SQLITE_DONE) return true;
        if (!sqlite3_get_autocommit(db)) {
            std::string ignored;
            Run(db, rollback.get(), ignored);
        }
        return false;
    }

    // "<file><suffix>.bak" for the first slot, "<file><suffix>.<n>.bak" for the others.
    fs::path BackupName(const char* suffix, int slot) const
    {
        fs::path name = file;
        name += suffix;
        // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on "." + std::to_string(n).
        if (slot > 0) {
            name += ".";
            name += std::to_string(slot);
        }
        name += ".bak";
        return name;
    }

    // Moves the file and its companions into the first backup slot none of them is in, so every
    // damaged file found is kept, each with its own -wal/-shm. Gives the name of the moved file.
    bool MoveAside(fs::path& moved, std::string& error)
    {
        static constexpr const char* suffixes[] = {"", "-wal", "-shm"};
        int slot = 0;
        for (; slot < c_BackupSlots; ++slot) {
            bool taken = false;
            for (const char* suffix : suffixes) {
                std::error_code ec;
                taken = taken || fs::exists(fs::symlink_status(BackupName(suffix, slot), ec));
            }
            if (!taken) break;
        }
        if (slot == c_BackupSlots) slot = c_BackupSlots - 1; // all taken: the last one is reused
        for (const char* suffix : suffixes) {
            fs::path from = file;
            from += suffix;
            const fs::path to = BackupName(suffix, slot);
            std::error_code ec;
            if (fs::exists(from, ec)) {
                fs::rename(from, to, ec);
                // A leftover WAL would be replayed into the fresh file: it must not stay.
                if (ec && *suffix != '\0' && fs::remove(from, ec)) ec.clear();
                if (ec) {
                    error = "cannot move " + PathText(from) + " aside: " + ec.message();
                    return false;
                }
            } else {
                // Only in a reused slot: a companion of another file must not pose as this one's.
                fs::remove(to, ec);
            }
        }
        moved = BackupName("", slot);
        return true;
    }
};

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(const fs::path& file)
{
    std::error_code ec;
    fs::path path = fs::absolute(file, ec);
    if (ec) path = file;
    const std::string name = PathText(path);

    auto db = std::make_unique<Db>();
    db->file = path;
    std::map<std::string, Value, std::less<>> values;
    std::string error;
    OpenResult result = OpenResult::Failed;
    ec.clear();
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    if (ec)
        error = "cannot create its folder: " + ec.message();
    else
        result = db->Open(values, error);
    if (result == OpenResult::Damaged) {
        db->Close();
        const std::string reason = error;
        fs::path moved;
        if (!db->MoveAside(moved, error)) {
            Log::Error("Settings file " + name + " is damaged (" + reason + ") and " + error +
                       "; settings will not be saved this session");
            return;
        }
        Log::Warning("Settings file " + name + " is damaged; moved it to " + PathText(moved) +
                     " and starting fresh");
        Log::Info("Settings file " + name + ": " + reason);
        result = db->Open(values, error);
    }
    if (result != OpenResult::Ok) {
        // A read-only folder or a full disk must not cost the player their progress: play on
        // what the file holds, keep the changes pending and try to open it again now and then.
        const bool read = db->ReadOnly(values);
        Log::Error(
            "Cannot save settings to " + name + ": " + error +
            (read ? "; read the saved settings, will keep trying to save" : "; will keep trying to save"));
        db->commitErrorLogged = true;
        db->commitsUntilReopen = c_ReopenEveryCommits;
    }
    m_values = std::move(values);
    m_db = std::move(db);
}

SettingsStore::~SettingsStore()
{
    try {
        Save(true);
    } catch (...) {
        // Nothing sensible is left to do with an allocation failure at exit.
    }
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const
{
    const auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    if (const auto* i = std::get_if<int64_t>(&it->second))
        return *i > INT_MAX ? INT_MAX : *i < INT_MIN ? INT_MIN : static_cast<int>(*i);
    if (const auto* d = std::get_if<double>(&it->second)) {
        if (std::isnan(*d)) return defaultValue;
        if (*d >= static_cast<double>(INT_MAX)) return INT_MAX;
        if (*d <= static_cast<double>(INT_MIN)) return INT_MIN;
        return static_cast<int>(*d); // truncates toward zero
    }
    return defaultValue;
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) const
{
    const auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    if (const auto* i = std::get_if<int64_t>(&it->second)) return static_cast<float>(*i);
    if (const auto* d = std::get_if<double>(&it->second)) {
        if (*d > FLT_MAX) return INFINITY;
        if (*d < -FLT_MAX) return -INFINITY;
        return static_cast<float>(*d);
    }
    return defaultValue;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const
{
    const auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
    return defaultValue;
}

void SettingsStore::Set(const std::string& key, Value value)
{
    if (m_db) m_pending.insert_or_assign(key, value);
    m_values.insert_or_assign(key, std::move(value));
    m_dirty = true;
}

void SettingsStore::SetInt(const std::string& key, int value)
{
    Set(key, Value(static_cast<int64_t>(value)));
}

void SettingsStore::SetFloat(const std::string& key, float value)
{
    if (std::isnan(value)) {
        // SQLite would store NaN as NULL, so the value could not come back after a restart.
        Log::Warning("Settings key \"" + key + "\": not a number, kept the previous value");
        return;
    }
    Set(key, Value(static_cast<double>(value)));
}

void SettingsStore::SetString(const std::string& key, const std::string& value)
{
    Set(key, Value(value));
}

bool SettingsStore::HasKey(const std::string& key) const
{
    return m_values.find(key) != m_values.end();
}

void SettingsStore::DeleteKey(const std::string& key)
{
    m_values.erase(key);
    if (m_db) m_pending.insert_or_assign(key, std::nullopt);
    m_dirty = true;
}

void SettingsStore::DeleteAll()
{
    m_values.clear();
    m_pending.clear();
    m_pendingEraseAll = m_db != nullptr;
    m_dirty = true;
}

void SettingsStore::Commit()
{
    Save(false);
}

bool SettingsStore::Reopen(bool now)
{
    Db& db = *m_db;
    if (!now && --db.commitsUntilReopen > 0) return false;
    db.commitsUntilReopen = c_ReopenEveryCommits;
    std::error_code ec;
    if (db.file.has_parent_path()) fs::create_directories(db.file.parent_path(), ec);
    if (ec) return false;
    // What the file holds was read at the start; the changes since then are all pending.
    std::map<std::string, Value, std::less<>> ignored;
    std::string error;
    if (db.Open(ignored, error) == OpenResult::Ok) return true;
    db.Close();
    return false;
}

void SettingsStore::Save(bool now)
{
    if (!m_dirty) return;
    if (m_db) {
        if (!m_db->IsOpen() && !Reopen(now)) return;
        std::string error;
        if (!m_db->Write(m_pendingEraseAll, m_pending, error)) {
            // Keep everything pending: the next commit retries the same changes.
            if (!m_db->commitErrorLogged)
                Log::Error("Cannot save settings to " + PathText(m_db->file) + ": " + error + "; will retry");
            m_db->commitErrorLogged = true;
            return;
        }
        if (m_db->commitErrorLogged) Log::Info("Settings saved to " + PathText(m_db->file) + " again");
        m_db->commitErrorLogged = false;
    }
    m_pending.clear();
    m_pendingEraseAll = false;
    m_dirty = false;
}

bool SettingsStore::IsPersistent() const
{
    return m_db != nullptr && m_db->IsOpen();
}

} // namespace bc
