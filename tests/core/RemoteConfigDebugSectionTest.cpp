/*
 * Checks the debug panel section that lists the remote configuration records and lets them be
 * edited in place. The panel shows a flat run of entries in which a header starts each record, and
 * each entry reads and writes the loader's static record through its own getter and setter. Edits
 * are therefore visible to the game at once, and a new fetch is visible in the panel without
 * rebuilding it. The scene adds the panel before the section component that fills it.
 */
#include "core/RemoteConfigDebugSection.h"

#include "core/RemoteConfigLoader.h"
#include "platform/core/Log.h"
#include "platform/debug/DebugPanel.h"
#include "support/TestScene.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

// A scene with the panel and the section under test, and a lookup by record and label.
struct RecordsScene : test::TestScene {
    RecordsScene()
    {
        panel = &engine.AddModule<DebugPanel>(engine, nullptr);
        engine.CreateObject("DebugTools").AddComponent<RemoteConfigDebugSection>();
    }
    /// The entry `label` under the header of `record`.
    const DebugEntry* Field(std::string_view record, std::string_view label) const
    {
        const DebugSection* s = panel->FindSection(RemoteConfigDebugSection::kSection);
        if (!s) return nullptr;
        // A label such as "UseFS" can appear under several records, so it counts only while the
        // last header seen is the wanted one. Every header sets the flag anew, which ends the
        // search area at the next record.
        bool inRecord = false;
        for (const DebugEntry& e : s->entries()) {
            if (e.kind == DebugEntryKind::Header)
                inRecord = e.label == record;
            else if (inRecord && e.label == label)
                return &e;
        }
        // Null covers a missing section, record or label alike. Otherwise the pointer is into the
        // section's own entries and is not the caller's to keep beyond the scene.
        return nullptr;
    }
    DebugPanel* panel;
};

TEST(RemoteConfigDebugSection, ListsEveryFieldOfEveryRecordWithItsKindAndRange)
{
    RecordsScene scene;
    size_t fields = 0;
    // Counts fields by visiting a default record. The trailing pack swallows the range that some
    // fields pass along, so ranged and plain fields both count as one.
    auto count = [&](auto record) { record.VisitFields([&](const char*, auto&, auto...) { ++fields; }); };
    count(EndGameSpeedConfig{});
    count(InteractiveObstacleConfig{});
    count(PitStopConfig{});
    count(LaunchOpsTestsConfig{});
    count(PachinkoEndingConfig{});
    count(BreakableMysteryPrize{});
    count(DrawerShopConfig{});
    count(BiggerLevelConfig{});
    count(PhysicsSettings{});
    count(GeneralConfig{});
    const DebugSection* s = scene.panel->FindSection(RemoteConfigDebugSection::kSection);
    ASSERT_NE(s, nullptr);
    size_t editable = 0, headers = 0;
    for (const DebugEntry& e : s->entries()) {
        headers += e.kind == DebugEntryKind::Header;
        // Headers and plain values can't be edited and are left out. What remains must match the
        // visited fields one for one, so a field the section fails to offer breaks the total
        // below.
        editable += e.kind != DebugEntryKind::Header && e.kind != DebugEntryKind::Value;
    }
    EXPECT_EQ(headers, 10u);
    EXPECT_EQ(editable, fields);

    struct Case {
        const char* record;
        const char* label;
        DebugEntryKind kind;
        // Read only for Int and Float entries; toggle and text rows leave them at 0.
        double min, max;
    };
    // The "(next level)" mark is part of the label, so a lookup without it finds nothing.
    // CutOffTime reaches down to -1 because that is also its default.
    const Case cases[] = {
        {"PitStopConfig", "MultiplierValue", DebugEntryKind::Int, 1, 100},
        {"PitStopConfig", "Enabled (next level)", DebugEntryKind::Toggle, 0, 0},
        {"PhysicsSettings", "StartOverrideValue (next level)", DebugEntryKind::Float, 0.005, 0.05},
        {"PhysicsSettings", "EndQuality", DebugEntryKind::Float, 0.005, 0.05},
        {"EndGameSpeedConfig", "CutOffTime", DebugEntryKind::Float, -1, 600},
        {"DrawerShopConfig", "CupPrices", DebugEntryKind::Text, 0, 0},
        {"LaunchOpsTestsConfig", "FeverEnding", DebugEntryKind::Toggle, 0, 0},
        {"BiggerLevelConfig", "IsEnabled (next level)", DebugEntryKind::Toggle, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.record << "." << c.label);
        const DebugEntry* e = scene.Field(c.record, c.label);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->kind, c.kind);
        if (c.kind == DebugEntryKind::Int) {
            EXPECT_EQ(e->intMin, int(c.min));
            EXPECT_EQ(e->intMax, int(c.max));
        } else if (c.kind == DebugEntryKind::Float) {
            // The limits are written as doubles here but kept as floats by the entry, and 0.005 is
            // not the same number in both, hence the cast.
            EXPECT_FLOAT_EQ(e->floatMin, float(c.min));
            EXPECT_FLOAT_EQ(e->floatMax, float(c.max));
        }
    }
}

TEST(RemoteConfigDebugSection, AnEditChangesTheLoadersRecordAtOnceAndAFetchPutsItBack)
{
    RecordsScene scene;
    scene.Field("PitStopConfig", "MultiplierValue")->setInt(7);
    scene.Field("PhysicsSettings", "UseAdaptive")->setBool(true);
    scene.Field("EndGameSpeedConfig", "SpeedUp")->setFloat(2.5f);
    EXPECT_EQ(RemoteConfigLoader::PitStopConfig.MultiplierValue, 7);
    EXPECT_TRUE(RemoteConfigLoader::PhysicsSettings.UseAdaptive);
    EXPECT_FLOAT_EQ(RemoteConfigLoader::EndGameSpeedConfig.SpeedUp, 2.5f);
    RemoteConfigLoader::ReadRecords(nullptr); // a fetch with no SDK: the defaults
    // The entry found after the fetch reads the record as it is now: the edited 7 has given way to
    // the default 10.
    EXPECT_EQ(scene.Field("PitStopConfig", "MultiplierValue")->getInt(), 10);
    EXPECT_FALSE(scene.Field("PhysicsSettings", "UseAdaptive")->getBool());
}

TEST(RemoteConfigDebugSection, PriceListsAreEditedAsTextAndABadListIsRefused)
{
    RecordsScene scene;
    // One entry serves the whole test, since its text is made from the record each time it is
    // asked for.
    const DebugEntry& prices = *scene.Field("DrawerShopConfig", "CupPrices");
    EXPECT_EQ(prices.getText(), "10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 65");
    // Commas and spaces both separate, alone or together, so this uneven text gives four numbers.
    prices.setText("1, 2,3  4");
    EXPECT_EQ(RemoteConfigLoader::DrawerShopConfig.CupPrices, (std::vector<int>{1, 2, 3, 4}));
    // A word, a negative price and a fraction. The list is taken whole or not at all: "1, two"
    // must not leave a list holding only 1.
    for (const char* bad : {"1, two", "5, -3", "1.5"}) {
        // A new capture for each text, so that the warning for one can't pass as the warning for
        // the next.
        LogCapture log;
        prices.setText(bad);
        EXPECT_EQ(RemoteConfigLoader::DrawerShopConfig.CupPrices, (std::vector<int>{1, 2, 3, 4})) << bad;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "DrawerShopConfig.CupPrices")) << bad;
    }
}

} // namespace
} // namespace bc
