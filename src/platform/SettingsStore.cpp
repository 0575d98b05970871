/*
 * Keeps settings in a map of typed values, where a write replaces both value and type and marks
 * the store dirty. The numeric getters convert between the two number types, and a missing key or
 * a value of an unsuitable type yields the caller's default.
 */
#include "platform/SettingsStore.h"

// Interim in-memory implementation; the SQLite back-end replaces it.
namespace bc {

// Completes the type, because the unique_ptr member needs a full Db where the destructor is
// defined.
struct SettingsStore::Db {};

SettingsStore::SettingsStore() = default;
SettingsStore::SettingsStore(const std::filesystem::path&) {}
SettingsStore::~SettingsStore() = default;

int SettingsStore::GetInt(const std::string& key, int def) const
{
    auto it = m_values.find(key);
    if (it == m_values.end()) return def;
    if (auto* i = std::get_if<int64_t>(&it->second)) return int(*i);
    // Drops the fraction, so a stored 2.9 reads as 2 and -2.9 as -2.
    if (auto* d = std::get_if<double>(&it->second)) return int(*d);
    return def;
}
float SettingsStore::GetFloat(const std::string& key, float def) const
{
    auto it = m_values.find(key);
    if (it == m_values.end()) return def;
    if (auto* i = std::get_if<int64_t>(&it->second)) return float(*i);
    if (auto* d = std::get_if<double>(&it->second)) return float(*d);
    return def;
}
std::string SettingsStore::GetString(const std::string& key, const std::string& def) const
{
    auto it = m_values.find(key);
    if (it == m_values.end()) return def;
    // Numbers are not turned into text: a key written with SetInt gives the default here.
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return def;
}
void SettingsStore::SetInt(const std::string& key, int v) { m_values[key] = int64_t(v); m_dirty = true; }
void SettingsStore::SetFloat(const std::string& key, float v) { m_values[key] = double(v); m_dirty = true; }
void SettingsStore::SetString(const std::string& key, const std::string& v) { m_values[key] = v; m_dirty = true; }
bool SettingsStore::HasKey(const std::string& key) const { return m_values.count(key) != 0; }
void SettingsStore::DeleteKey(const std::string& key) { m_values.erase(key); m_dirty = true; }
void SettingsStore::DeleteAll() { m_values.clear(); m_dirty = true; }
void SettingsStore::Commit() { m_dirty = false; }
bool SettingsStore::IsPersistent() const { return false; }

} // namespace bc
