#include "gameplay/DestroyMe.h"
#include "gameplay/RandomRotation.h"
#include "gameplay/RandomScale.h"
#include "gameplay/Rotate.h"
#include "gameplay/RotateLoop.h"
#include "gameplay/ShowRandomObject.h"
#include "platform/core/Random.h"
#include "support/TestScene.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace bc;
using namespace bc::test;

namespace {

GameObject& Spinner(TestScene& scene, Vec3 scale = {1, 1, 1})
{
    GameObject& o = scene.engine.CreateObject("Spinner");
    o.transform().SetLocalScale(scale);
    return o;
}

} // namespace

// Rotate turns by eulerAngles × speed degrees per second of game time; RotateLoop by m_Rotation
// degrees per frame whatever the frame's length. About z the object turns; about y (or x) it shows
// its width (or height) foreshortened by the cosine of the turn.
TEST(AnimationComponents, RotateAndRotateLoopTurnAtTheirRates)
{
    struct Case {
        const char* what;
        bool perFrame;
        Vec3 angles;
        float speed;
        float frame;
        int frames;
        float rotation; ///< expected, degrees
        Vec2 scale;     ///< expected width and height factors of (2, 3)
    };
    const float c60 = 0.5f, c90 = 0;
    const Case cases[] = {
        {"z per second", false, {0, 0, 90}, 1, 0.02f, 50, 90, {1, 1}},
        {"z at speed 2", false, {0, 0, -30}, 2, 0.05f, 60, -180, {1, 1}},
        {"y per second", false, {0, 120, 0}, 0.5f, 0.02f, 50, 0, {c60, 1}},
        {"x per second", false, {90, 0, 0}, 1, 0.01f, 100, 0, {1, c90}},
        {"z per frame, short frames", true, {0, 0, 3}, 0, 0.01f, 20, 60, {1, 1}},
        {"z per frame, long frames", true, {0, 0, 3}, 0, 0.1f, 20, 60, {1, 1}},
        {"y per frame", true, {0, 6, 0}, 0, 0.05f, 10, 0, {c60, 1}},
    };
    for (const Case& c : cases) {
        TestScene scene;
        GameObject& o = Spinner(scene, {2, 3, 1});
        if (c.perFrame) {
            o.AddComponent<RotateLoop>().m_Rotation = c.angles;
        } else {
            auto& r = o.AddComponent<Rotate>();
            r.eulerAngles = c.angles;
            r.speed = c.speed;
        }
        scene.Frame(c.frame); // starts it: the first frame turns too
        scene.Frames(c.frames - 1, c.frame);
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(o.transform().localRotation(), c.rotation, 1e-2f);
        EXPECT_NEAR(o.transform().localScale().x, 2 * c.scale.x, 1e-3f);
        EXPECT_NEAR(o.transform().localScale().y, 3 * c.scale.y, 1e-3f);
    }
}

// The random components draw from the game's generator in a fixed order, so a seed gives the same
// decoration every time: replaying the draws from the same state predicts them.
TEST(AnimationComponents, RandomRotationAndScaleDrawInTheirOrder)
{
    for (uint64_t seed : {1u, 7u, 42u}) {
        TestScene scene;
        GameObject& rotated = Spinner(scene);
        rotated.AddComponent<RandomRotation>();
        GameObject& scaled = Spinner(scene);
        scaled.transform().SetPosition({1, 2, 3});
        scaled.AddComponent<RandomScale>();
        Random::InitState(seed);
        const Random::State start = Random::GetState();
        scene.Frame();

        Random::SetState(start);
        const int angle = Random::Range(-180, 180);
        (void)Random::Range(-180, 180);
        const float u = Random::Range(-4.0f, 4.0f), v = Random::Range(-2.0f, 2.0f);
        const float sx = Random::Range(0.5f, 3.0f), sy = Random::Range(0.25f, 1.5f),
                    sz = Random::Range(1.0f, 4.0f);
        SCOPED_TRACE(seed);
        EXPECT_FLOAT_EQ(rotated.transform().rotation(), float(angle));
        EXPECT_GE(angle, -180);
        EXPECT_LE(angle, 179);
        EXPECT_EQ(scaled.transform().position(), Vec3(1 + u, 2, 3 + v));
        EXPECT_EQ(scaled.transform().localScale(), Vec3(sx, sy, sz));
    }
}

// Many draws of RandomRotation cover whole degrees from -180 to 179 and nothing else.
TEST(AnimationComponents, RandomRotationStaysWithinItsDegrees)
{
    TestScene scene;
    Random::InitState(3);
    int lowest = 1000, highest = -1000;
    for (int i = 0; i < 2000; ++i) {
        GameObject& o = Spinner(scene);
        o.AddComponent<RandomRotation>();
        scene.Frame();
        const float r = o.transform().rotation();
        EXPECT_EQ(r, std::round(r));
        lowest = std::min(lowest, int(r));
        highest = std::max(highest, int(r));
        scene.engine.Destroy(o);
    }
    EXPECT_EQ(lowest, -180);
    EXPECT_EQ(highest, 179);
}

// DestroyMe destroys its object `delay` seconds after start; with a delay of 0 only destroyme() does.
TEST(AnimationComponents, DestroyMeWaitsForItsDelay)
{
    struct Case {
        float delay;
        bool callDestroyMe;
        bool aliveAtHalf, aliveAfter;
    };
    const Case cases[] = {{1.0f, false, true, false}, {0, false, true, true}, {0, true, false, false}};
    for (const Case& c : cases) {
        TestScene scene;
        GameObject& o = Spinner(scene);
        auto& d = o.AddComponent<DestroyMe>();
        d.delay = c.delay;
        Ref<GameObject> kept(o);
        scene.Frame();
        if (c.callDestroyMe) d.destroyme();
        scene.RunFor(0.5);
        SCOPED_TRACE(testing::Message() << "delay " << c.delay << " destroyme " << c.callDestroyMe);
        EXPECT_EQ(bool(kept), c.aliveAtHalf);
        scene.RunFor(1.0);
        EXPECT_EQ(bool(kept), c.aliveAfter);
    }
}

// ShowRandomObject shows the variant the next draw picks, only that one; an empty list is fine.
TEST(AnimationComponents, ShowRandomObjectShowsOneVariant)
{
    for (uint64_t seed : {2u, 5u, 11u}) {
        TestScene scene;
        GameObject& root = Spinner(scene);
        auto& show = root.AddComponent<ShowRandomObject>();
        std::vector<GameObject*> variants;
        for (int i = 0; i < 4; ++i) {
            GameObject& v = scene.engine.CreateObject("Variant", &root);
            v.SetActive(false);
            variants.push_back(&v);
            show.m_RandomList.emplace_back(v);
        }
        Random::InitState(seed);
        const Random::State start = Random::GetState();
        scene.Frame();
        Random::SetState(start);
        const int pick = Random::Range(0, 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(variants[size_t(i)]->activeSelf(), i == pick) << "seed " << seed << " variant " << i;
    }
    TestScene scene;
    Spinner(scene).AddComponent<ShowRandomObject>();
    scene.Frame();
}
