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
class SettingsStore {
public:
    using Value = std::variant<int64_t, double, std::string>;

    /// In-memory store, nothing is written anywhere.
    SettingsStore();
    /// Opens (or creates) the SQLite file. A damaged or foreign file is moved aside to
    /// "<file>.bak" (with its -wal/-shm) with a warning naming it, and the store starts empty.
    explicit SettingsStore(const std::filesystem::path& file);
    ~SettingsStore(); // commits
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    [[nodiscard]] int GetInt(const std::string& key, int defaultValue = 0) const;
    [[nodiscard]] float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    [[nodiscard]] std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    [[nodiscard]] bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    /// Writes pending changes; cheap when nothing changed. Called by the engine at the end of
    /// every frame, on scene load and at exit.
    void Commit();
    [[nodiscard]] bool IsDirty() const { return m_dirty; }
    [[nodiscard]] bool IsPersistent() const;

private:
    struct Db;
    std::map<std::string, Value, std::less<>> m_values;
    std::map<std::string, std::optional<Value>, std::less<>> m_pending; // nullopt = erased
    bool m_pendingEraseAll = false;
    bool m_dirty = false;
    std::unique_ptr<Db> m_db;
};

} // namespace bc
