/*
 * Each builder turns the object it is given into one debug tool. BuildDebugTools does not run the
 * other two: it hands them to DebugOptions as functions, so the demo and the load test exist only
 * once something calls their builders.
 */
#include "content/DebugTemplates.h"

#include "content/TemplateParts.h"
#include "content/TemplatesBall.h"
#include "core/DebugFunction.h"
#include "core/DebugOptions.h"
#include "core/PoolGenerator.h"
#include "core/PoolManagerMonobehaviour.h"
#include "core/PoolObject.h"
#include "core/RemoteConfigDebugSection.h"
#include "core/test.h"
#include "gameplay/BallDebugSection.h"
#include "platform/core/GameObject.h"

namespace bc {

using namespace TemplateParts;

void BuildDebugTools(GameObject& root)
{
    root.name = "DebugTools";
    root.DontDestroyOnLoad();
    root.AddComponent<DebugFunction>();
    auto& options = root.AddComponent<DebugOptions>();
    options.m_PoolDemo = BuildPoolDemo;
    options.m_BallLoadTest = BuildBallLoadTest;
    root.AddComponent<BallDebugSection>();
    root.AddComponent<RemoteConfigDebugSection>();
}

void BuildPoolDemo(GameObject& root)
{
    root.name = "PoolDemo";
    root.AddComponent<PoolManager>();
    auto& generator = root.AddComponent<PoolGenerator>();
    // Only a recipe: it shapes whatever object it is passed, and no pooled object is made here.
    generator.m_PoolObject = [](GameObject& o) {
        o.name = "PoolObject";
        o.AddComponent<PoolObject>();
        Shape(o, ShapeKind::Circle, {0.8f, 0.8f}, {}, Color::Hex(0xFF5AD2), Depth::Effect);
    };
}

void BuildBallLoadTest(GameObject& root)
{
    root.name = "BallLoadTest";
    auto& probe = root.AddComponent<probe::test>();
    probe.m_BallPrefab = BallTemplate();
    probe.m_SpawnPosition = &Child(root, "SpawnPoint");
    Box(root, {8, 1}, {}, true); // the catcher
    // Same size and offset as the Box, so the picture shows where the catcher is; change both
    // together.
    Shape(root, ShapeKind::Box, {8, 1}, {}, Color::Hex(0xFF5AD2, 0.5f), Depth::Effect);
}

} // namespace bc
