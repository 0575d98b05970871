/*
 * Builds a section's list of entries through chained calls. The builder of a kind appends one
 * entry through Add, moves its arguments into the fields that kind uses and returns the section,
 * so the next call can follow. Entries keep the order of the calls, and Hint changes whichever
 * entry is last, so it has to come right after the entry it describes. Callbacks are only checked
 * and stored here, not called.
 */
#include "platform/debug/DebugSection.h"

#include <cassert>
#include <utility>

namespace bc {

DebugSection::DebugSection(std::string title, int order) : m_title(std::move(title)), m_order(order) {}

// The reference points into m_entries and may dangle after the next Add, when the vector grows and
// moves its entries. Callers fill the entry in at once and don't keep it.
DebugEntry& DebugSection::Add(DebugEntryKind kind, std::string label)
{
    DebugEntry& e = m_entries.emplace_back();
    e.kind = kind;
    e.label = std::move(label);
    return e;
}

DebugSection& DebugSection::Header(std::string label)
{
    Add(DebugEntryKind::Header, std::move(label));
    return *this;
}

DebugSection& DebugSection::Int(std::string label, std::function<int()> get, std::function<void(int)> set,
                                int min, int max)
{
    // Calling an empty std::function throws, so a missing callback is caught here, at
    // registration, rather than when it is first used. min may equal max. With NDEBUG the check is
    // gone and the arguments are stored as given.
    assert(get && set && min <= max);
    DebugEntry& e = Add(DebugEntryKind::Int, std::move(label));
    e.getInt = std::move(get);
    e.setInt = std::move(set);
    e.intMin = min;
    e.intMax = max;
    return *this;
}

DebugSection& DebugSection::Float(std::string label, std::function<float()> get,
                                  std::function<void(float)> set, float min, float max)
{
    assert(get && set && min <= max);
    DebugEntry& e = Add(DebugEntryKind::Float, std::move(label));
    e.getFloat = std::move(get);
    e.setFloat = std::move(set);
    e.floatMin = min;
    e.floatMax = max;
    return *this;
}

DebugSection& DebugSection::Text(std::string label, std::function<std::string()> get,
                                 std::function<void(const std::string&)> set)
{
    assert(get && set);
    DebugEntry& e = Add(DebugEntryKind::Text, std::move(label));
    e.getText = std::move(get);
    e.setText = std::move(set);
    return *this;
}

DebugSection& DebugSection::Toggle(std::string label, std::function<bool()> get,
                                   std::function<void(bool)> set)
{
    assert(get && set);
    DebugEntry& e = Add(DebugEntryKind::Toggle, std::move(label));
    e.getBool = std::move(get);
    e.setBool = std::move(set);
    return *this;
}

DebugSection& DebugSection::Choice(std::string label, std::function<std::vector<std::string>()> choices,
                                   std::function<int()> get, std::function<void(int)> set)
{
    assert(choices && get && set);
    DebugEntry& e = Add(DebugEntryKind::Choice, std::move(label));
    e.choices = std::move(choices);
    // Shares getInt and setInt with Int, but the number is an index into the names; intMin and
    // intMax stay 0 and say nothing about its range.
    e.getInt = std::move(get);
    e.setInt = std::move(set);
    return *this;
}

DebugSection& DebugSection::Button(std::string label, std::function<void()> press)
{
    assert(press);
    Add(DebugEntryKind::Button, std::move(label)).press = std::move(press);
    return *this;
}

DebugSection& DebugSection::Value(std::string label, std::function<std::string()> get)
{
    assert(get);
    Add(DebugEntryKind::Value, std::move(label)).getText = std::move(get);
    return *this;
}

DebugSection& DebugSection::Graph(std::string label, std::shared_ptr<const DebugSeries> series,
                                  std::string unit)
{
    assert(series);
    DebugEntry& e = Add(DebugEntryKind::Graph, std::move(label));
    e.series = std::move(series);
    e.unit = std::move(unit);
    return *this;
}

DebugSection& DebugSection::Hint(std::string hint)
{
    assert(!m_entries.empty() && "a hint belongs to the entry added before it");
    // With NDEBUG the assert is gone, and this test keeps back() from being called on an empty
    // vector. A second hint for the same entry replaces the first.
    if (!m_entries.empty()) m_entries.back().hint = std::move(hint);
    return *this;
}

const DebugEntry* DebugSection::Find(std::string_view label) const
{
    // Labels need not be unique: a later entry with the same label is not reachable this way. The
    // pointer returned goes stale as soon as an Add moves the entries.
    for (const DebugEntry& e : m_entries)
        if (e.label == label) return &e;
    return nullptr;
}

} // namespace bc
