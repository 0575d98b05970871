/*
 * Opens the game scene with a stored progress and reads the level display off it. In the menu a
 * gauge shows a slot for each level of the world; pressing play swaps it for a plain level label.
 * The progress has to be in the options before the fixture is built, since the view is inspected
 * as it comes up with the scene.
 */
#include "views/LevelView.h"
#include "core/Progression.h"
#include "core/SettingsKeys.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"
#include "support/GameSceneFixture.h"
#include "views/LevelSlotJaugeWorld.h"
#include "views/MainMenuView.h"

#include <gtest/gtest.h>

using namespace bc;
using bc::test::GameSceneFixture;
using bc::test::GameSceneOptions;

namespace {

// The numbers are captured by value because the callback outlives this call. The overall level
// gets the same number as the one inside the world, also when the world is not the first.
GameSceneOptions AtLevelInsideWorld(int world, int inside)
{
    GameSceneOptions o;
    o.progress = [world, inside](SettingsStore& s) {
        s.SetInt(SettingsKeys::World, world);
        s.SetInt(SettingsKeys::LevelInsideWorld, inside);
        s.SetInt(SettingsKeys::Level, inside);
    };
    return o;
}

// Inactive children of the parent are left out, so the size of the result is the number of slots
// on show, in child order.
std::vector<LevelSlotJaugeWorld*> Slots(const LevelView& view)
{
    std::vector<LevelSlotJaugeWorld*> out;
    for (GameObject* o : view.m_SlotParent->children())
        if (o->activeSelf()) out.push_back(o->GetComponent<LevelSlotJaugeWorld>());
    return out;
}

} // namespace

TEST(LevelView, TheMenuShowsTheWorldsLevelsWithTheCurrentOnePulsing)
{
    struct Case {
        int inside;
        std::vector<LevelState> states;
    };
    using S = LevelState;
    // Slots before the current level are completed and those after it are next: at level 3 of 5
    // that is two completed, one actual, two next.
    const Case cases[] = {
        {1, {S::actual, S::next, S::next, S::next, S::next}},
        {3, {S::completed, S::completed, S::actual, S::next, S::next}},
        {5, {S::completed, S::completed, S::completed, S::completed, S::actual}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inside);
        GameSceneFixture f(AtLevelInsideWorld(1, c.inside));
        const LevelView& view = *LevelView::Instance();
        const std::vector<LevelSlotJaugeWorld*> slots = Slots(view);
        ASSERT_EQ(slots.size(), c.states.size());
        for (size_t i = 0; i < slots.size(); ++i) {
            EXPECT_EQ(slots[i]->state(), c.states[i]) << i;
            EXPECT_EQ(slots[i]->m_TextLevel->text(), std::to_string(i + 1));
            // A running tween is what makes a slot pulse, so exactly the current one may have one.
            EXPECT_EQ(Tweens::IsTweening(slots[i]->gameObject()), c.states[i] == S::actual) << i;
        }
        EXPECT_FLOAT_EQ(view.m_ContenerRectTransform->sizeDelta().x, 325);
        EXPECT_EQ(view.m_textWorld->text(), "World 1");
        EXPECT_EQ(view.m_textLevel->text(), std::to_string(c.inside));
        EXPECT_EQ(view.m_textWorld2->text(), "World 1");
        // The gauge must be on screen, which needs its parents active as well; for the label it is
        // enough that it is switched off itself.
        EXPECT_TRUE(view.m_JaugeObject->activeInHierarchy());
        EXPECT_FALSE(view.m_LevelObject->activeSelf());
    }
}

TEST(LevelView, AtGameStartTheGaugeGivesWayToTheLevelLabel)
{
    GameSceneFixture f(AtLevelInsideWorld(2, 4));
    const LevelView& view = *LevelView::Instance();
    // The count is asked of Progression instead of being written as the five of world 1.
    EXPECT_EQ(Slots(view).size(), size_t(Progression::NbrLevelInThisWorld()));
    EXPECT_EQ(view.m_textWorld->text(), "World 2");
    // The swap below follows from the start of the game, so a press that did not land ends the
    // test here.
    ASSERT_TRUE(f.Tap(&MainMenuView::Instance()->m_ButtonPlay->gameObject()));
    EXPECT_FALSE(view.m_JaugeObject->activeSelf());
    EXPECT_TRUE(view.m_LevelObject->activeSelf());
    EXPECT_EQ(view.m_textLevel->text(), "4");
}
