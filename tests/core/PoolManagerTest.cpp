/*
 * Exercises named pools of game objects, first through the pool manager alone and then through a
 * generator that uses one over time. A pool makes hidden copies from a template function, moves
 * them between a free stack and a busy list, and raises an event on the way out and on the way
 * back. The tests read the pool's lists directly to see where each copy went. An unlimited pool
 * grows when nothing is free, while a limited one reuses its oldest busy copy.
 */
#include "core/PoolGenerator.h"
#include "core/PoolManagerMonobehaviour.h"
#include "core/PoolObject.h"

#include "platform/core/Log.h"
#include "support/TestScene.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

// A pool template is a function that dresses a new object. The pool adds the copy's number to the
// name set here, giving Crate0, Crate1 and so on.
void Crate(GameObject& o)
{
    o.name = "Crate";
}

// A scene with one pool manager and a counter on each of its two events. The handlers capture this
// scene's address, so it must stay where it was built.
struct PoolScene : test::TestScene {
    PoolScene()
    {
        pools = &engine.CreateObject("Pools").AddComponent<PoolManagerMonobehaviour>();
        onGet = pools->OnGetInstanceRequested.Subscribe([this](GameObject& o) {
            EXPECT_FALSE(o.activeSelf()) << "raised before it is shown";
            ++shown;
        });
        onFree = pools->OnFreeInstanceRequested.Subscribe([this](GameObject&) { ++freed; });
    }
    PoolManagerMonobehaviour* pools;
    int shown = 0, freed = 0;
    Connection onGet, onFree;
};

TEST(PoolManager, CreatesHiddenNamedCopiesUnderItselfAndHandsThemOutShown)
{
    PoolScene scene;
    scene.pools->CreatePool("crates", Crate, 3, false);
    ASSERT_TRUE(scene.pools->PoolExists("crates"));
    // A reference into the manager's map, not a copy: the later size checks see what each take and
    // free has done to the pool.
    const auto& pool = scene.pools->m_Pools.at("crates");
    ASSERT_EQ(pool.m_FreeInstances.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const GameObject* o = pool.m_FreeInstances[i].Get();
        EXPECT_EQ(o->name, "Crate" + std::to_string(i));
        EXPECT_FALSE(o->activeSelf());
        EXPECT_EQ(o->parent(), &scene.pools->gameObject());
    }
    // Copies are taken from the back of the free list, so of Crate0 to Crate2 the last one made
    // leaves first.
    GameObject* a = scene.pools->GetInstance("crates");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "Crate2") << "the top of the free stack";
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(scene.shown, 1);
    EXPECT_EQ(pool.m_BusyInstances.size(), 1u);

    scene.pools->FreeInstance("crates", *a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(scene.freed, 1);
    scene.pools->FreeInstance("crates", *a); // already free: hidden again, not listed twice
    // The event is raised for the repeated call too, so a listener can't count on one event per
    // busy instance. The lists stay correct: three free and none busy.
    EXPECT_EQ(scene.freed, 2);
    EXPECT_EQ(pool.m_FreeInstances.size(), 3u);
    EXPECT_TRUE(pool.m_BusyInstances.empty());
}

TEST(PoolManager, WhenNothingIsFreeAnUnlimitedPoolGrowsAndALimitedOneTakesBackItsOldest)
{
    // What a third take does to a pool of two: how many instances are busy after it and how many
    // objects the engine gained.
    struct Case {
        bool limited;
        size_t busyAfter;
        int copiesMade;
    };
    for (const Case c : {Case{false, 3, 1}, Case{true, 2, 0}}) {
        SCOPED_TRACE(c.limited ? "limited" : "unlimited");
        PoolScene scene;
        scene.pools->CreatePool("crates", Crate, 2, c.limited);
        GameObject* first = scene.pools->GetInstance("crates");
        GameObject* second = scene.pools->GetInstance("crates");
        // Counted after the two stored copies are out, so the difference shows only what the third
        // take created.
        const size_t before = scene.engine.ObjectCount();
        GameObject* third = scene.pools->GetInstance("crates");
        ASSERT_NE(third, nullptr);
        const auto& pool = scene.pools->m_Pools.at("crates");
        EXPECT_EQ(pool.m_BusyInstances.size(), c.busyAfter);
        EXPECT_EQ(int(scene.engine.ObjectCount() - before), c.copiesMade);
        if (c.limited) {
            // The oldest instance is freed first, which raises the free event once, and is then
            // handed out again. It rejoins the busy list at the end, which leaves the second
            // instance at the front as the next to be taken back.
            EXPECT_EQ(third, first) << "the oldest busy instance comes back";
            EXPECT_EQ(scene.freed, 1);
            EXPECT_EQ(pool.m_BusyInstances.front().Get(), second);
        } else {
            EXPECT_NE(third, first);
            // The get event belongs to instances that come from the free stack. The copy made for
            // the third take skips it, so the counter stays at the two earlier takes.
            EXPECT_EQ(scene.shown, 2) << "a fresh copy is returned as it is";
        }
    }
}

TEST(PoolManager, MistakesAreLoggedAndGiveNothing)
{
    PoolScene scene;
    LogCapture log;
    EXPECT_EQ(scene.pools->GetInstance("nope"), nullptr);
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "There is no pool for the object nope ! can't return any object"));
    GameObject& stray = scene.engine.CreateObject("stray");
    scene.pools->FreeInstance("nope", stray);
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "There is no pool for the object nope ! can't free this object"));
    EXPECT_TRUE(stray.activeSelf()) << "an unknown pool touches nothing";

    scene.pools->CreatePool("crates", Crate, 1, false);
    // The second call asks for another size and another limit, and neither is applied: the pool
    // keeps its single free copy.
    scene.pools->CreatePool("crates", Crate, 5, true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "A pool already exists for the object crates"));
    EXPECT_EQ(scene.pools->m_Pools.at("crates").m_FreeInstances.size(), 1u);

    // A pool without a template is registered empty and never makes a copy of nothing.
    scene.pools->CreatePool("empty", {}, 3, false);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "There is no prefab for the pool empty"));
    EXPECT_TRUE(scene.pools->PoolExists("empty"));
    // The pool is known but has no template to grow from, so being unlimited doesn't help and the
    // take gives null.
    EXPECT_EQ(scene.pools->GetInstance("empty"), nullptr);
    scene.pools->CreatePool("limited-empty", Crate, 0, true);
    // A limited pool of size 0 has no free copy and no busy one to take back, so a caller must
    // expect null even with a valid template.
    EXPECT_EQ(scene.pools->GetInstance("limited-empty"), nullptr);
    // Unknown pools were reported as Info and the duplicate as Error, so the warnings counted here
    // come from the two empty pools.
    EXPECT_GE(log.Count(LogLevel::Warning), 3);
}

TEST(PoolManager, FreeingAndReleasingWholePools)
{
    PoolScene scene;
    scene.pools->CreatePool("a", Crate, 2, false);
    scene.pools->CreatePool("b", Crate, 2, false);
    GameObject* a1 = scene.pools->GetInstance("a");
    GameObject* b1 = scene.pools->GetInstance("b");
    // One copy of each pool is out at this point, and both must come back without being named.
    scene.pools->FreeAllPools();
    EXPECT_FALSE(a1->activeSelf());
    EXPECT_FALSE(b1->activeSelf());
    EXPECT_EQ(scene.pools->m_Pools.at("a").m_FreeInstances.size(), 2u);

    GameObject* busy = scene.pools->GetInstance("a");
    // Kept as a Ref because it is read after a frame has passed, when a plain pointer to a
    // destroyed object could not be tested.
    const Ref<GameObject> kept(busy);
    scene.pools->ReleasePool("a");
    EXPECT_FALSE(scene.pools->PoolExists("a"));
    // A frame runs after the release so that objects due to be destroyed are gone before the
    // check.
    scene.Frame();
    EXPECT_NE(kept.Get(), nullptr) << "a busy instance stays in the scene";
    EXPECT_EQ(scene.engine.FindObjectsOfType<PoolManagerMonobehaviour>().size(), 1u);
    scene.pools->ReleaseAllPools();
    EXPECT_TRUE(scene.pools->m_Pools.empty());
    scene.Frame();
    // The two pools made four copies under the manager. Three were free when their pools were
    // released and went with them; the busy one stays a child, though no pool lists it any more.
    ASSERT_EQ(scene.pools->gameObject().children().size(), 1u) << "the free instances are gone";
    EXPECT_EQ(scene.pools->gameObject().children()[0], kept.Get()) << "and the busy one is left";
}

TEST(PoolDemonstration, ObjectsRiseFromTheGeneratorAndComeBackAfterOneSecond)
{
    for (bool limited : {false, true}) {
        SCOPED_TRACE(limited ? "limited" : "unlimited");
        test::TestScene scene;
        GameObject* generatorObject = nullptr;
        // Both objects are made in one Build, so the generator has its template and limit set
        // before its creation is completed.
        scene.engine.Build([&] {
            scene.engine.CreateObject("Pools").AddComponent<PoolManager>();
            GameObject& g = scene.engine.CreateObject("Generator");
            g.transform().SetPosition({3, -2, 0});
            auto& generator = g.AddComponent<PoolGenerator>();
            generator.m_PoolObject = [](GameObject& o) { o.AddComponent<PoolObject>(); };
            generator.m_isLimited = limited;
            generatorObject = &g;
        });
        scene.Frame();
        PoolManager* pools = PoolManager::Instance();
        ASSERT_TRUE(pools && pools->PoolExists(PoolGenerator::kPoolName));
        const auto& pool = pools->m_Pools.at(PoolGenerator::kPoolName);
        EXPECT_EQ(pool.m_FreeInstances.size(), 4u);
        // Instances leave every 0.2 s, so 0.21 s is just past the first and well short of the
        // second.
        scene.RunFor(0.21); // the first one out
        ASSERT_EQ(pool.m_BusyInstances.size(), 1u);
        GameObject* first = pool.m_BusyInstances.front().Get();
        const float y0 = first->transform().position().y;
        EXPECT_NEAR(first->transform().position().x, 3, 1e-4);
        // The first instance has risen for about 0.01 s, or 0.05 units at 5 units a second. The
        // tolerance leaves room for a few frames.
        EXPECT_NEAR(y0, -2, 0.2);
        scene.RunFor(0.5);
        EXPECT_NEAR(first->transform().position().y - y0, 2.5f, 0.2f) << "5 units a second";
        if (limited) {
            // At 1 s the four are out: the fifth take brings the oldest back to the generator.
            scene.RunFor(0.35);
            // 0.21 + 0.5 + 0.35 is 1.06 s, just past the fifth take at 1.0 s. The reused instance
            // has had 0.06 s to rise, about 0.3 units, so a height gain below 1 shows it was moved
            // back.
            EXPECT_TRUE(first->activeSelf());
            EXPECT_LT(first->transform().position().y - y0, 1.0f) << "put back at the generator";
        } else {
            // The clock is now at 1.26 s, and the instance came out at about 0.2 s, so its second
            // is over.
            scene.RunFor(0.55); // 1 s after it was shown
            EXPECT_FALSE(first->activeSelf()) << "back in the pool";
        }
        scene.RunFor(5);
        // One out every 0.2 s, each for 1 s: five (six for a moment) are out together, so an
        // unlimited pool grows by one or two and then lives on what comes back.
        const size_t objects = pool.m_FreeInstances.size() + pool.m_BusyInstances.size();
        // After five more seconds of takes the limited pool still owns the four objects it began
        // with, which means every later take reused one of them.
        if (limited)
            EXPECT_EQ(objects, 4u);
        else
            EXPECT_TRUE(objects == 5u || objects == 6u) << objects;
        (void)generatorObject;
    }
}

} // namespace
} // namespace bc
