#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace bc {

/// The key-value store of lasting state. Values live in memory; writes mark the store dirty and
/// Commit() writes every change to the backing file in one transaction. A store without a file
/// (the default constructor) is the in-memory variant the tests use.
///
/// Types: ints are stored as INTEGER, floats as REAL, strings as TEXT. Reads convert between the
/// two number kinds: GetInt of a float gives the value truncated toward zero, GetFloat of an int
/// gives the converted value (a number out of `int` range is clamped). A read of the other kind
/// yields the default: GetString of a number, GetInt/GetFloat of a string.
///
/// File: a SQLite database in WAL mode; a commit that returned survives a kill of the process at
/// any moment. If the file cannot be opened for writing for any other reason than damage (a
/// read-only folder, a full disk, a folder in its way), an error naming it is logged, what the
/// file holds is read all the same, and the changes stay pending: every so many commits (and at
/// exit) the store tries to open the file again and saves them once it can. A failing commit
/// (disk full, file locked) logs one error and keeps the changes pending, so the next Commit()
/// retries them. Nothing here throws to the caller except std::bad_alloc.
class SettingsStore {
public:
    using Value = std::variant<int64_t, double, std::string>;

    /// In-memory store, nothing is written anywhere.
    SettingsStore();
    /// Opens (or creates, with its parent folders) the SQLite file. A damaged or foreign file (no
    /// settings table, or one of another shape) is moved aside to "<file>.bak" (with its -wal/-shm
    /// as "<file>-wal.bak"/"<file>-shm.bak"), or to "<file>.1.bak" ("<file>-wal.1.bak"...) and on
    /// when older backups are there, with a warning naming it, and the store starts empty.
    explicit SettingsStore(const std::filesystem::path& file);
    ~SettingsStore(); // commits
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    [[nodiscard]] int GetInt(const std::string& key, int defaultValue = 0) const;
    [[nodiscard]] float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    [[nodiscard]] std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    /// A NaN is refused with a warning (the file could not keep it) and the old value stays.
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    [[nodiscard]] bool HasKey(const std::string& key) const;
    /// Every key and its value now (what a fresh store would need to start from the same state).
    [[nodiscard]] const std::map<std::string, Value, std::less<>>& Values() const { return m_values; }
    void DeleteKey(const std::string& key);
    /// Erases every key: at once in memory, in the file at the next commit.
    void DeleteAll();

    /// Writes pending changes; cheap when nothing changed. Called by the engine at the end of
    /// every frame, on scene load and at exit.
    void Commit();
    [[nodiscard]] bool IsDirty() const { return m_dirty; }
    /// True when a file backs the store and is open for writing (false for the in-memory store and
    /// while the file cannot be written).
    [[nodiscard]] bool IsPersistent() const;

private:
    struct Db;
    void Set(const std::string& key, Value value);
    void Save(bool now);
    [[nodiscard]] bool Reopen(bool now);

    std::map<std::string, Value, std::less<>> m_values;
    std::map<std::string, std::optional<Value>, std::less<>> m_pending; // nullopt = erased
    bool m_pendingEraseAll = false;
    bool m_dirty = false;
    std::unique_ptr<Db> m_db;
};

} // namespace bc
