/*
 * Builds a debug panel section in which the loader's records can be seen and edited live. Awake
 * passes the records one after another to AddRecord, which visits their fields and picks a control
 * by the field's type at compile time. The controls hold pointers to the loader's static fields,
 * so an edit writes straight into the loader's value and no second copy has to be kept in step.
 * Number lists are edited as text, through ShowList and ParseList.
 */
#include "core/RemoteConfigDebugSection.h"

#include "core/RemoteConfigLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/debug/DebugPanel.h"

#include <array>
#include <charconv>
#include <sstream>
#include <type_traits>

namespace bc {

namespace {
// Fields read while the level is built or its objects are created (layout, obstacles, buckets,
// ball manager): what the rest reads, it reads when it is used.
constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kReadAtLevelBuild{{
    {"InteractiveObstacleConfig", "IsEnabled"},
    {"InteractiveObstacleConfig", "MovableRatio"},
    {"InteractiveObstacleConfig", "MaxNumberDeletable"},
    {"InteractiveObstacleConfig", "UseAdForMovable"},
    {"InteractiveObstacleConfig", "UseAdForDeletable"},
    {"PitStopConfig", "Enabled"},
    {"PitStopConfig", "ShowOnFirst"},
    {"PitStopConfig", "ShowOnSecond"},
    {"PachinkoEndingConfig", "UsePachinkoEnding"},
    {"BreakableMysteryPrize", "Enabled"},
    {"BreakableMysteryPrize", "ShowChance"},
    {"BreakableMysteryPrize", "ItemChance"},
    {"BreakableMysteryPrize", "StarChance"},
    {"BiggerLevelConfig", "IsEnabled"},
    {"PhysicsSettings", "UseOverride"},
    {"PhysicsSettings", "StartOverrideValue"},
}};

// Bounds for fields a designer may set to anything of their type.
constexpr int kIntBound = 1000000;
constexpr float kFloatBound = 1000000;

// Writes {10, 15, 20} as "10, 15, 20", a form ParseList accepts, so unedited text goes back in as
// the same list.
std::string ShowList(const std::vector<int>& list)
{
    std::ostringstream s;
    for (size_t i = 0; i < list.size(); ++i)
        s << (i ? ", " : "") << list[i];
    return s.str();
}

/// "10, 15 20" → {10, 15, 20}; none when something else is in the text.
std::optional<std::vector<int>> ParseList(const std::string& text)
{
    std::vector<int> out;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        if (*p == ',' || *p == ' ') {
            ++p;
            continue;
        }
        int v = 0;
        // from_chars stops at the first character that is not part of the number: "10x" yields 10,
        // then fails on the x in the next round, and the whole text is refused. A number too large
        // for int is refused too.
        const auto [next, ec] = std::from_chars(p, end, v);
        if (ec != std::errc()) return std::nullopt;
        out.push_back(v);
        p = next;
    }
    return out;
}

// The callbacks run after this function has returned, so they capture the field pointer, the range
// and the name text by value.
template <class Record> void AddRecord(DebugSection& s, Record& record)
{
    const char* recordName = Record::kRecordName;
    s.Header(recordName);
    record.VisitFields([&](const char* name, auto& field, auto... range) {
        using F = std::decay_t<decltype(field)>;
        const std::string label =
            std::string(name) +
            (RemoteConfigDebugSection::ReadAtLevelBuild(recordName, name) ? " (next level)" : "");
        F* f = &field; // the loader's static record: replaced wholesale, never moved
        std::optional<RemoteRange> r = detail::RangeOf(range...);
        if constexpr (std::is_same_v<F, bool>) {
            s.Toggle(
                label, [f] { return *f; }, [f](bool v) { *f = v; });
        } else if constexpr (std::is_same_v<F, int>) {
            // A field without a range of its own gets plus or minus 1000000.
            const int lo = r ? int(r->min) : -kIntBound, hi = r ? int(r->max) : kIntBound;
            s.Int(
                label, [f] { return *f; }, [f](int v) { *f = v; }, lo, hi);
        } else if constexpr (std::is_same_v<F, float>) {
            const float lo = r ? float(r->min) : -kFloatBound, hi = r ? float(r->max) : kFloatBound;
            s.Float(
                label, [f] { return *f; }, [f](float v) { *f = v; }, lo, hi);
        } else if constexpr (std::is_same_v<F, std::string>) {
            s.Text(
                label, [f] { return *f; }, [f](const std::string& v) { *f = v; });
        } else {
            // A field type without a branch of its own fails to compile here, so it cannot go
            // missing from the panel unnoticed.
            static_assert(std::is_same_v<F, std::vector<int>>);
            const std::string where = std::string(recordName) + "." + name;
            s.Text(
                label, [f] { return ShowList(*f); },
                [f, r, where](const std::string& text) {
                    const auto list = ParseList(text);
                    // The list is replaced as a whole or not at all. Blank text parses as an empty
                    // list, so a field without a range can be emptied this way.
                    if (!list || (r && !detail::InRemoteRange(*list, *r))) {
                        Log::Warning("debug panel: " + where + " takes whole numbers separated by commas" +
                                     (r ? " within its range" : "") + "; it keeps its value");
                        return;
                    }
                    *f = *list;
                });
        }
    });
}
} // namespace

// Matches both names exactly, so a renamed record or field must be renamed in the table too, or
// its label loses the (next level) mark.
bool RemoteConfigDebugSection::ReadAtLevelBuild(std::string_view record, std::string_view field)
{
    for (const auto& [r, f] : kReadAtLevelBuild)
        if (r == record && f == field) return true;
    return false;
}

void RemoteConfigDebugSection::Awake()
{
    DebugPanel* panel = engine().GetModule<DebugPanel>();
    if (!panel) return;
    DebugSection s(kSection, 30);
    // A callback, so the wording follows IsLoaded at the time it is called.
    s.Value("", [] {
        return std::string(RemoteConfigLoader::IsLoaded() ? "Fetched" : "Not fetched yet") +
               ". An edit applies at once; fields marked (next level) are read when a level is built. "
               "A new fetch (start-up scene) puts back what the SDK says.";
    });
    AddRecord(s, RemoteConfigLoader::EndGameSpeedConfig);
    AddRecord(s, RemoteConfigLoader::InteractiveObstacleConfig);
    AddRecord(s, RemoteConfigLoader::PitStopConfig);
    AddRecord(s, RemoteConfigLoader::LaunchOpsTests);
    AddRecord(s, RemoteConfigLoader::PachinkoEndingConfig);
    AddRecord(s, RemoteConfigLoader::MysteryPrize);
    AddRecord(s, RemoteConfigLoader::DrawerShopConfig);
    AddRecord(s, RemoteConfigLoader::BiggerLevelConfig);
    AddRecord(s, RemoteConfigLoader::PhysicsSettings);
    // ReadRecords does not assign GeneralConfig, so unlike the records above, an edit here
    // survives a fetch and lasts until it is changed again or ResetStatics runs.
    AddRecord(s, RemoteConfigLoader::GeneralConfig);
    m_section = panel->Add(std::move(s));
}

} // namespace bc
