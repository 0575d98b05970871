// Which theme a level is drawn in, by level number and cohort, and what each path changes: the
// camera, the shared decor materials and the background.
#include "meta/ThemeManager.h"
#include "core/CohortNames.h"
#include "core/Progression.h"
#include "meta/ThemeContent.h"
#include "platform/render/Camera.h"
#include "platform/render/ShapeRenderer.h"
#include "support/ThemeTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace bc;
using namespace bc::test;

namespace {

// Put in place before Init runs, so a test can tell a colour that the manager wrote from one it
// left alone.
constexpr Color kCameraColour = Color::Hex(0x102030);
constexpr Color kDecorColour = Color::Hex(0x405060);

/// A scene with a main camera, a background renderer and a theme manager holding `classic`
/// classic themes and `zoning` zoning themes, at `level` in `cohort`.
struct RotationScene : ThemeTestScene {
    // Prepares everything but does not call Init, so a test can look at the state before a theme
    // is chosen or change the level first.
    RotationScene(const std::string& cohort, int level, int classic, int zoning) : ThemeTestScene(cohort)
    {
        GameObject& eye = engine.CreateObject("MainCamera");
        eye.tag = "MainCamera";
        camera = &eye.AddComponent<Camera>();
        camera->backgroundColor = kCameraColour;
        background = &engine.CreateObject("Background").AddComponent<ShapeRenderer>();
        // Starts switched off, so finding it on after Init shows that the chosen path switched it
        // on.
        background->SetEnabled(false);
        ThemeContent content;
        content.classic = MakeThemes("classic", classic);
        content.zoning = MakeThemes("zoning", zoning);
        content.bonus = MakeThemes("bonus", 1).front();
        // Two separate materials with the same start colour: the classic path must give them
        // different colours, while the zoning path must leave the first as it is.
        content.decor1 = Material::Create(kDecorColour);
        content.decor2 = Material::Create(kDecorColour);
        themes = &AddThemeManager(content);
        themes->m_backgroundRenderer = Ref<Renderable>(background);
        Progression::SetLevel(level);
    }
    // Borrowed pointers to components that live in the engine's objects; they must not be used
    // once their object is destroyed.
    Camera* camera = nullptr;
    ShapeRenderer* background = nullptr;
    ThemeManager* themes = nullptr;
};

} // namespace

// The entry is the level modulo the number of themes: with 12 themes, level 100 leaves 100 - 96 =
// 4, and with one theme every level gives 0.
TEST(ThemeManager, ClassicRotationTakesTheLevelModuloTheList)
{
    struct Case {
        int themes, level, entry;
    };
    // Level 1 takes entry 1 of a list of two or more; the rotation then wraps.
    for (const Case c : {Case{3, 1, 1}, Case{3, 2, 2}, Case{3, 3, 0}, Case{3, 4, 1}, Case{1, 7, 0},
                         Case{12, 12, 0}, Case{12, 13, 1}, Case{12, 100, 4}}) {
        const std::string label = std::to_string(c.themes) + " themes, level " + std::to_string(c.level);
        // The empty cohort name selects the classic path. The two zoning themes are there so that
        // a choice from the wrong list would show up.
        RotationScene scene("", c.level, c.themes, 2);
        scene.themes->Init();
        const ThemeData& expected = *scene.themes->m_ThemeList[size_t(c.entry)];
        // Compares addresses, so the current theme must be the very entry in the manager's list
        // and not a copy with equal values.
        ASSERT_EQ(ThemeManager::CurrentTheme().get(), &expected) << label;
        EXPECT_EQ(scene.camera->backgroundColor, expected.m_ColorBackground) << label;
        EXPECT_EQ(scene.themes->m_MatDecor1->GetColor(), expected.m_ColorDecorLevel) << label;
        const Color d = expected.m_ColorDecorLevel;
        // Red, green and blue are halved, while alpha moves halfway to 1: a channel of 0.8 becomes
        // 0.4, and an alpha of 1 stays 1.
        EXPECT_EQ(scene.themes->m_MatDecor2->GetColor(), (Color{d.r / 2, d.g / 2, d.b / 2, (d.a + 1) / 2}))
            << label << ": halfway to opaque black";
        EXPECT_FALSE(scene.background->enabled()) << label;
    }
}

// The entry is the level divided by ten, rounded down, modulo the number of themes. With 6 themes,
// level 59 gives 5, and level 60 gives 6 % 6 = 0.
TEST(ThemeManager, ZoningRotationChangesEveryTenLevelsAndLeavesCameraAndDecor)
{
    struct Case {
        int themes, level, entry;
    };
    for (const Case c : {Case{2, 9, 0}, Case{2, 10, 1}, Case{2, 19, 1}, Case{2, 20, 0}, Case{6, 1, 0},
                         Case{6, 59, 5}, Case{6, 60, 0}, Case{3, 35, 0}}) {
        const std::string label = std::to_string(c.themes) + " themes, level " + std::to_string(c.level);
        RotationScene scene(CohortNames::ZoningTheme, c.level, 4, c.themes);
        scene.themes->Init();
        const ThemeData& expected = *scene.themes->m_zoningThemeList[size_t(c.entry)];
        ASSERT_EQ(ThemeManager::CurrentTheme().get(), &expected) << label;
        EXPECT_TRUE(scene.background->enabled()) << label;
        EXPECT_EQ(scene.background->sharedMaterial(), expected.BackgroundMaterial) << label;
        EXPECT_EQ(scene.camera->backgroundColor, kCameraColour) << label;
        // Still the colour from the scene's constructor: this path shows its theme through the
        // background material and does not write to the shared decor.
        EXPECT_EQ(scene.themes->m_MatDecor1->GetColor(), kDecorColour) << label;
    }
}

TEST(ThemeManager, BonusLevelsTakeTheBonusThemeOverTheLastClassicColours)
{
    struct Case {
        const char* cohort;
        int level;
        bool bonus;
    };
    // Level 1 is never a bonus level; 6, 11, 16 are in their cohort only.
    for (const Case c :
         {Case{CohortNames::BonusLevelProgress, 1, false}, Case{CohortNames::BonusLevelProgress, 6, true},
          Case{CohortNames::BonusLevelProgress, 11, true}, Case{CohortNames::BonusLevelProgress, 16, true},
          Case{CohortNames::BonusLevelProgress, 7, false}, Case{"", 6, false},
          Case{CohortNames::ZoningTheme, 11, false}}) {
        const std::string label = std::string(c.cohort) + " level " + std::to_string(c.level);
        // Starts one level early so that Init runs twice on the same manager, as when play moves
        // on: the case for level 6 first sets up level 5, then raises the level.
        RotationScene scene(c.cohort, c.level - 1, 5, 2);
        // The level before, classic in this cohort, sets the decor colours the bonus level keeps.
        scene.themes->Init();
        const Color before = scene.themes->m_MatDecor1->GetColor();
        Progression::SetLevel(c.level);
        scene.themes->Init();
        const auto& current = ThemeManager::CurrentTheme();
        EXPECT_EQ(current == scene.themes->m_ThemeBonusLevel, c.bonus) << label;
        // For the other levels it is enough that the bonus theme was not chosen; the two rotation
        // tests check what those paths draw.
        if (!c.bonus) continue;
        EXPECT_TRUE(scene.background->enabled()) << label;
        EXPECT_EQ(scene.background->sharedMaterial(), current->BackgroundMaterial) << label;
        EXPECT_EQ(scene.themes->m_MatDecor1->GetColor(), before) << label;
    }
}

TEST(ThemeManager, TheCurrentThemeOutlivesTheManager)
{
    RotationScene scene("", 2, 3, 1);
    // The current theme is static and not held by one manager, so null here also shows that
    // nothing is left over from an earlier test.
    EXPECT_EQ(ThemeManager::CurrentTheme(), nullptr) << "none before the first Init";
    scene.themes->Init();
    // A shared pointer of the test's own, so the theme can still be compared after the manager has
    // gone.
    const std::shared_ptr<const ThemeData> chosen = ThemeManager::CurrentTheme();
    ASSERT_EQ(chosen, scene.themes->m_ThemeList[2]);
    scene.engine.Destroy(scene.themes->gameObject());
    // Lets a frame pass after the destruction before looking at the static state. From here on
    // `scene.themes` must not be followed.
    scene.Frame();
    EXPECT_EQ(ThemeManager::Instance(), nullptr);
    EXPECT_EQ(ThemeManager::CurrentTheme(), chosen);
}
