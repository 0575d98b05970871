#pragma once
#include "content/Templates.h"
#include "core/LevelContent.h"
#include "core/LevelManager.h"
#include "core/Progression.h"
#include "levelgen/LGS_Procedural.h"
#include "levelgen/LevelStep.h"
#include "platform/core/Random.h"
#include "support/TestScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace bc::test {

/// The game's own level content, loaded once.
inline std::shared_ptr<const LevelContent> GameLevelContent()
{
    static const LevelContentResult loaded = LoadLevelContent(BALLCASCADE_ASSETS_DIR, LevelTemplates());
    EXPECT_EQ(loaded.error, "");
    return loaded.content;
}

/// A plain level data with one list entry each, every ratio 0.
inline std::shared_ptr<LevelData> PlainLevelData(int steps = 1, int rows = 1, int columns = 3)
{
    auto d = std::make_shared<LevelData>();
    d->Name = "test";
    d->MultiplicatorList = {2};
    d->MysteryMultiplicatorList = {3};
    d->SubstractorList = {5};
    d->MysterySubstractorList = {7};
    d->BreakableWallList = {10};
    d->NbrStep.Min = d->NbrStep.Max = steps;
    d->NbrLine.Min = d->NbrLine.Max = rows;
    d->NbrColumn.Min = d->NbrColumn.Max = columns;
    return d;
}

/// A test scene with physics, the desktop SDK in `cohort`, a level controller and a level manager
/// set up with the game's content, at level `level`.
struct LevelTestScene : TestScene {
    explicit LevelTestScene(std::string cohort = {}, int level = 1)
        : TestScene(Modules(std::move(cohort))), levelManager(AddLevelManager())
    {
        Progression::SetLevel(level);
        Random::InitState(1);
    }

    LevelManager& levelManager;

    /// Every live object whose name is `name`, in creation order.
    [[nodiscard]] std::vector<GameObject*> Named(const std::string& name) const
    {
        std::vector<GameObject*> out;
        std::vector<GameObject*> stack = engine.RootObjects();
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            if (o->IsDestroyed()) continue;
            if (o->name == name) out.push_back(o);
            for (GameObject* c : o->children())
                stack.push_back(c);
        }
        std::sort(out.begin(), out.end(),
                  [](GameObject* a, GameObject* b) { return a->CreationIndex() < b->CreationIndex(); });
        return out;
    }

private:
    static TestSceneOptions Modules(std::string cohort)
    {
        TestSceneOptions modules;
        modules.physics = true;
        modules.gameQueryLayers = true;
        modules.sdk.emplace();
        modules.sdk->cohort = std::move(cohort);
        return modules;
    }
    LevelManager& AddLevelManager()
    {
        TestSceneManagers managers;
        managers.game = true;
        AddManagers(managers);
        LevelManager* manager = nullptr;
        engine.Build([&] {
            manager = &engine.CreateObject("LevelManager").AddComponent<LevelManager>();
            manager->Configure(*GameLevelContent());
        });
        return *manager;
    }
};

/// The level builder over the game's templates and a scene's level manager, with empty steps to
/// fill by hand.
struct StepBuilder {
    LevelTestScene& scene;
    LGS_Procedural gen;
    StepBuilder(LevelTestScene& s, std::shared_ptr<const LevelData> d,
                std::shared_ptr<const LevelGlobalInfoConfig> global = GameLevelContent()->global)
        : scene(s), gen(s.levelManager, std::move(d), GameLevelContent()->prefabs, std::move(global), nullptr)
    {
    }
    /// An empty step (from the step template) to fill by hand.
    LevelStep& Step()
    {
        GameObject& o =
            scene.levelManager.Instantiation(GameLevelContent()->prefabs->m_LevelStepObject, {}, 0, nullptr);
        return *o.GetComponent<LevelStep>();
    }
};

} // namespace bc::test
