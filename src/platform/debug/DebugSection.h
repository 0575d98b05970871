#pragma once
#include "platform/debug/DebugSeries.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bc {

enum class DebugEntryKind {
    Header, ///< a sub-title inside the section
    Int,    ///< an int edited between min and max
    Float,  ///< a float edited between min and max
    Text,   ///< an editable text, applied when the edit is confirmed
    Toggle,
    Choice, ///< one of a list of names, by index
    Button,
    Value, ///< a read-only text, read every time the panel draws
    Graph, ///< a series drawn as a line
};

/// One line of a debug section. Only the members of its kind are set; the getters are called each
/// time the panel draws, the setters when the user changes the value.
struct DebugEntry {
    DebugEntryKind kind = DebugEntryKind::Value;
    std::string label;
    /// Shown under the pointer (and in small print for buttons): what it does, when it applies.
    std::string hint;
    std::function<int()> getInt;     ///< Int; Choice: the chosen index
    std::function<void(int)> setInt; ///< Int; Choice
    int intMin = 0, intMax = 0;
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    float floatMin = 0, floatMax = 0;
    std::function<std::string()> getText;              ///< Text and Value
    std::function<void(const std::string&)> setText;   ///< Text
    std::function<bool()> getBool;                     ///< Toggle
    std::function<void(bool)> setBool;                 ///< Toggle
    std::function<std::vector<std::string>()> choices; ///< Choice: the names, read when drawn
    std::function<void()> press;                       ///< Button
    std::shared_ptr<const DebugSeries> series;         ///< Graph
    std::string unit;                                  ///< Graph: the unit of its values
};

/// A titled group of debug entries, built by the code that owns the values and handed to the
/// panel (DebugPanel::Add). The callbacks must stay valid while the registration lives: capture
/// only what lives at least as long as the connection returned by Add.
class DebugSection {
public:
    /// Sections are listed by ascending order, then in the order they were added.
    explicit DebugSection(std::string title, int order = 100);

    DebugSection& Header(std::string label);
    DebugSection& Int(std::string label, std::function<int()> get, std::function<void(int)> set, int min,
                      int max);
    DebugSection& Float(std::string label, std::function<float()> get, std::function<void(float)> set,
                        float min, float max);
    DebugSection& Text(std::string label, std::function<std::string()> get,
                       std::function<void(const std::string&)> set);
    DebugSection& Toggle(std::string label, std::function<bool()> get, std::function<void(bool)> set);
    DebugSection& Choice(std::string label, std::function<std::vector<std::string>()> choices,
                         std::function<int()> get, std::function<void(int)> set);
    DebugSection& Button(std::string label, std::function<void()> press);
    DebugSection& Value(std::string label, std::function<std::string()> get);
    DebugSection& Graph(std::string label, std::shared_ptr<const DebugSeries> series, std::string unit);
    /// Sets the hint of the entry added last.
    DebugSection& Hint(std::string hint);

    [[nodiscard]] const std::string& title() const { return m_title; }
    [[nodiscard]] int order() const { return m_order; }
    [[nodiscard]] const std::vector<DebugEntry>& entries() const { return m_entries; }
    /// The first entry with this label, or null.
    [[nodiscard]] const DebugEntry* Find(std::string_view label) const;

private:
    DebugEntry& Add(DebugEntryKind kind, std::string label);

    std::string m_title;
    int m_order;
    std::vector<DebugEntry> m_entries;
};

} // namespace bc
