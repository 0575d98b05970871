// A level built in a theme: every wall, slide, pattern wall and final cup shows one shared
// material, so one change of that material recolours all of them; the blades and their pin take
// theirs in the zoning cohort only.
#include "content/Templates.h"
#include "core/CohortNames.h"
#include "core/Progression.h"
#include "gameplay/SpinningBlades.h"
#include "meta/ThemeContent.h"
#include "meta/ThemeContentModule.h"
#include "meta/ThemeManager.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/tween/TweenManager.h"
#include "support/LevelTestScene.h"
#include "support/ThemeTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace bc;
using namespace bc::test;

namespace {

/// The game's themes, loaded afresh: a test may recolour their materials.
std::shared_ptr<const ThemeContent> FreshGameThemes()
{
    const ThemeContentResult loaded = LoadThemeContent(BALLCASCADE_ASSETS_DIR);
    EXPECT_EQ(loaded.error, "");
    return loaded.content;
}

/// A level scene with the game's themes and a theme manager, the theme chosen and the level built
/// as entering the menu does, and its objects started.
struct ThemedLevelScene {
    ThemedLevelScene(const std::string& cohort, int level) : scene(cohort, level), content(FreshGameThemes())
    {
        scene.engine.AddModule<ThemeContentModule>(content);
        scene.engine.AddModule<TweenManager>(); // the templates' own animations start with them
        scene.engine.Build(
            [&] { themes = &scene.engine.CreateObject("Themes").AddComponent<ThemeManager>(); });
        themes->Init();
        scene.levelManager.CreateNewLevel();
        scene.Frame();
    }

    /// The renderers of the look each object named `names` shows now.
    [[nodiscard]] std::vector<ShapeRenderer*> ShownLooks(std::initializer_list<const char*> names) const
    {
        std::vector<ShapeRenderer*> out;
        for (const char* name : names)
            for (GameObject* o : scene.Named(name)) {
                // Other parts share some of these names (a bucket's N1 node): only themed ones count.
                size_t looks = 0, shown = 0;
                for (GameObject* look : o->children()) {
                    if (look->name != "Look" && look->name != "ThemeLook") continue;
                    ++looks;
                    if (!look->activeInHierarchy()) continue;
                    if (auto* shape = look->GetComponent<ShapeRenderer>()) {
                        out.push_back(shape);
                        ++shown;
                    }
                }
                if (looks > 0) {
                    EXPECT_EQ(shown, 1u) << name << " shows one of its two looks";
                }
            }
        return out;
    }

    CurrentThemeReset reset;
    LevelTestScene scene;
    std::shared_ptr<const ThemeContent> content;
    ThemeManager* themes = nullptr;
};

constexpr std::initializer_list<const char*> kWallParts = {"Wall", "Glissiere", "N1",   "NCorps",
                                                           "N3",   "CupWall",   "Floor"};

} // namespace

TEST(ThemedLevel, ZoningWallsShareTheThemesWallMaterialAndOneChangeRecoloursThemAll)
{
    ThemedLevelScene level(CohortNames::ZoningTheme, 12);
    const auto& theme = ThemeManager::CurrentTheme();
    ASSERT_EQ(theme, level.content->zoning[1 % level.content->zoning.size()]);
    std::vector<ShapeRenderer*> walls;
    for (ShapeRenderer* part : level.ShownLooks(kWallParts)) {
        // A blade's bar is its N1 too, and takes the blade material.
        if (part->gameObject().GetComponentInParent<SpinningBlades>())
            EXPECT_EQ(part->sharedMaterial(), theme->SpinningBladeMaterial);
        else
            walls.push_back(part);
    }
    // Two steps at least: four walls, four slides, the cup's two walls and floor, pattern walls.
    ASSERT_GE(walls.size(), 11u);
    for (ShapeRenderer* wall : walls)
        EXPECT_EQ(wall->sharedMaterial(), theme->WallMaterial) << wall->gameObject().parent()->name;
    for (ShapeRenderer* fond : level.ShownLooks({"Fond"}))
        EXPECT_EQ(fond->sharedMaterial(), theme->DecorFondMaterial);

    const Color recoloured = Color::Hex(0x12AB34);
    theme->WallMaterial->SetColor(recoloured);
    for (ShapeRenderer* wall : walls)
        EXPECT_EQ(wall->color(), recoloured) << wall->gameObject().parent()->name;
}

TEST(ThemedLevel, ClassicWallsShareTheDecorMaterialThatTheNextThemeRecolours)
{
    ThemedLevelScene level("", 1);
    std::vector<ShapeRenderer*> walls = level.ShownLooks(kWallParts);
    std::erase_if(
        walls, [](ShapeRenderer* part) { return part->gameObject().GetComponentInParent<SpinningBlades>(); });
    ASSERT_GE(walls.size(), 11u);
    for (ShapeRenderer* wall : walls) {
        EXPECT_EQ(wall->sharedMaterial(), level.themes->m_MatDecor1) << wall->gameObject().parent()->name;
        EXPECT_EQ(wall->color(), level.content->classic[1]->m_ColorDecorLevel);
    }
    // The next level's theme reaches the walls already built through the shared material.
    Progression::SetLevel(2);
    level.themes->Init();
    for (ShapeRenderer* wall : walls)
        EXPECT_EQ(wall->color(), level.content->classic[2]->m_ColorDecorLevel)
            << wall->gameObject().parent()->name;
}

TEST(ThemedLevel, BladesTakeTheThemesMaterialsAndThePinOnlyInTheZoningCohort)
{
    for (const char* cohort : {CohortNames::ZoningTheme, ""}) {
        const bool zoning = *cohort != 0;
        ThemedLevelScene level(cohort, 3);
        const auto& theme = ThemeManager::CurrentTheme();
        GameObject& o = level.scene.engine.Instantiation(BuildSpinningBlades, {0, -20, 0});
        SpinningBlades& blades = *o.GetComponent<SpinningBlades>();
        const auto pinTemplateMaterial = blades.m_skinPinRenderer->sharedMaterial();
        blades.Init(3, 0.4f);
        level.scene.Frame();
        const std::vector<ShapeRenderer*> bar = level.ShownLooks({"N1"});
        ASSERT_FALSE(bar.empty()) << cohort;
        if (zoning) {
            EXPECT_EQ(bar.back()->sharedMaterial(), theme->SpinningBladeMaterial);
            EXPECT_EQ(blades.m_skinPinRenderer->sharedMaterial(), theme->PinMaterial);
        } else {
            EXPECT_NE(bar.back()->sharedMaterial(), theme->SpinningBladeMaterial);
            EXPECT_EQ(blades.m_skinPinRenderer->sharedMaterial(), pinTemplateMaterial);
        }
    }
}

TEST(ThemedLevel, EnteringTheMenuChoosesTheThemeBeforeTheLevelIsBuilt)
{
    CurrentThemeReset reset;
    LevelTestScene scene(CohortNames::ZoningTheme, 25);
    scene.engine.AddModule<ThemeContentModule>(FreshGameThemes());
    scene.engine.AddModule<TweenManager>();
    ThemeManager* themes = nullptr;
    scene.engine.Build([&] { themes = &scene.engine.CreateObject("Themes").AddComponent<ThemeManager>(); });
    scene.game->OnEnterMenu();
    scene.Frame();
    const auto& theme = ThemeManager::CurrentTheme();
    ASSERT_EQ(theme, themes->m_zoningThemeList[2 % themes->m_zoningThemeList.size()]);
    // The walls built by that same entry already wear the theme.
    const std::vector<GameObject*> walls = scene.Named("Wall");
    ASSERT_FALSE(walls.empty());
    for (GameObject* wall : walls)
        for (GameObject* look : wall->children()) {
            if (look->name != "ThemeLook") continue;
            EXPECT_EQ(look->GetComponent<ShapeRenderer>()->sharedMaterial(), theme->WallMaterial);
        }
}
