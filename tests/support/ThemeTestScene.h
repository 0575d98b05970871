#pragma once
// A headless scene for the themes: the desktop SDK in a cohort, the theme manager, and the
// process-wide current theme put back to none around each test.
#include "meta/ThemeContent.h"
#include "meta/ThemeManager.h"
#include "support/TestScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace bc::test {

/// `count` themes named prefix0, prefix1..., each with colours of its own.
inline std::vector<std::shared_ptr<const ThemeData>> MakeThemes(const std::string& prefix, int count)
{
    std::vector<std::shared_ptr<const ThemeData>> out;
    for (int i = 0; i < count; ++i) {
        auto t = std::make_shared<ThemeData>();
        t->name = prefix + std::to_string(i);
        const float k = float(i + 1) / float(count + 1);
        t->m_ColorBackground = {k, 0.1f, 0.2f, 1};
        t->m_ColorDecorLevel = {0.9f, k, 0.5f, 0.8f};
        t->WallMaterial = Material::Create({0.8f, 0.8f, k, 1}, t->name + ".wall");
        t->DecorFondMaterial = Material::Create({1, 1, 1, k * 0.1f}, t->name + ".fond");
        t->PinMaterial = Material::Create({0.1f, k, 0.1f, 1}, t->name + ".pin");
        t->SpinningBladeMaterial = Material::Create({k, 0.3f, 0.5f, 1}, t->name + ".blade");
        t->BackgroundMaterial = Material::Create({0.1f, 0.1f, k, 1}, t->name + ".background");
        out.push_back(std::move(t));
    }
    return out;
}

/// Puts the current theme back to none when made and when gone.
struct CurrentThemeReset {
    CurrentThemeReset() { ThemeManager::ResetStatics(); }
    ~CurrentThemeReset() { ThemeManager::ResetStatics(); }
    CurrentThemeReset(const CurrentThemeReset&) = delete;
    CurrentThemeReset& operator=(const CurrentThemeReset&) = delete;
};

/// A test scene with the desktop SDK in `cohort`.
struct ThemeTestScene : TestScene {
    explicit ThemeTestScene(std::string cohort) : TestScene(Modules(std::move(cohort))) {}

    /// A theme manager set up with `content`, on its own object.
    ThemeManager& AddThemeManager(const ThemeContent& content)
    {
        ThemeManager* made = nullptr;
        engine.Build([&] {
            made = &engine.CreateObject("ThemeManager").AddComponent<ThemeManager>();
            made->Configure(content);
        });
        return *made;
    }

private:
    static TestSceneOptions Modules(std::string cohort)
    {
        TestSceneOptions modules;
        modules.sdk.emplace();
        modules.sdk->cohort = std::move(cohort);
        return modules;
    }
    CurrentThemeReset m_reset;
};

} // namespace bc::test
