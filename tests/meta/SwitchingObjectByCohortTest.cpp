// The cohort switches: which look of an object shows, and whether a theme material reaches it.
#include "meta/SwitchingObjectByCohort.h"
#include "core/CohortNames.h"
#include "core/Progression.h"
#include "meta/SwitchThemeByCohort.h"
#include "platform/render/ShapeRenderer.h"
#include "support/ThemeTestScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace bc;
using namespace bc::test;

TEST(SwitchingObjectByCohort, ShowsOneLookByCohortAndOnlyTheMatchTakesTheMaterial)
{
    struct Case {
        bool themeVariant;
        const char* switchCohort;
        const char* playerCohort;
        int level;
        bool match;
    };
    const char* zoning = CohortNames::ZoningTheme;
    const char* bonus = CohortNames::BonusLevelProgress;
    for (const Case c : {
             Case{false, zoning, zoning, 1, true}, Case{false, zoning, "", 1, false},
             Case{false, zoning, "AB_zoningtheme", 1, false}, // exact, case-sensitive
             Case{false, "", "", 1, true},                    // no name matches a player in no cohort
             Case{false, zoning, bonus, 6, false},            // the plain switch knows no bonus level
             Case{true, zoning, zoning, 2, true},
             Case{true, zoning, bonus, 6, true},  // a bonus level counts as a match
             Case{true, zoning, bonus, 1, false}, // level 1 is no bonus level
             Case{true, zoning, bonus, 7, false},
             Case{true, zoning, "", 6, false}, // nor is level 6 outside its cohort
         }) {
        const std::string label = std::string(c.themeVariant ? "theme switch" : "switch") + " for \"" +
                                  c.switchCohort + "\", player in \"" + c.playerCohort + "\", level " +
                                  std::to_string(c.level);
        ThemeTestScene scene(c.playerCohort);
        Progression::SetLevel(c.level);
        GameObject& root = scene.engine.CreateObject("Themed");
        SwitchingObjectByCohort& cohortSwitch = c.themeVariant ? root.AddComponent<SwitchThemeByCohort>()
                                                               : root.AddComponent<SwitchingObjectByCohort>();
        cohortSwitch.m_CohortName = c.switchCohort;
        GameObject& plain = scene.engine.CreateObject("PlainLook", &root);
        auto& plainShape = plain.AddComponent<ShapeRenderer>();
        GameObject& themed = scene.engine.CreateObject("ThemedLook", &root);
        auto& themedShape = themed.AddComponent<ShapeRenderer>();
        const auto templateMaterial = Material::Create(Color::Hex(0x336699));
        themedShape.SetSharedMaterial(templateMaterial);
        cohortSwitch.m_disableIfNot.emplace_back(plain);
        cohortSwitch.m_enableIf.emplace_back(themed);

        // Given right after creation, as the level builder does, before the switch starts.
        const auto given = Material::Create(Color::Hex(0xFF8800));
        cohortSwitch.ApplyMaterial(given);
        scene.Frame();
        EXPECT_EQ(plain.activeSelf(), !c.match) << label;
        EXPECT_EQ(themed.activeSelf(), c.match) << label;
        EXPECT_EQ(themedShape.sharedMaterial(), c.match ? given : templateMaterial) << label;
        EXPECT_NE(plainShape.sharedMaterial(), given) << label << ": only the matched look takes it";
    }
}
