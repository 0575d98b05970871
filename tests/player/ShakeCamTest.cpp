/*
 * Checks how long a camera shake lasts by running an engine in steps of 1/60 s and reading the
 * static coefShake shortly before and after the expected end.
 */
#include "player/ShakeCam.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <gtest/gtest.h>

using namespace bc;

TEST(ShakeCam, AShakeOfOneLastsOneSecondOfRealTimeWhateverTheTimeScale)
{
    for (float scale : {1.0f, 3.0f, 0.25f, 0.0f}) {
        Engine engine;
        GameObject& rig = engine.CreateObject("Rig");
        GameObject& node = engine.CreateObject("Shake", &rig);
        rig.AddComponent<ShakeCam>().N_Shake = &node;
        engine.Frame(1.0f / 60); // start: no shake
        engine.time().setTimeScale(scale);
        ShakeCam::shakeIt(1);
        bool moved = false;
        // 57 frames are 0.95 s, so the shake is still on; the 5 further frames make about 1.03 s.
        // At scale 0, a shake timed on scaled time would not end.
        for (int i = 0; i < 57; ++i) {
            engine.Frame(1.0f / 60);
            moved = moved || node.transform().localPosition() != Vec3{};
        }
        EXPECT_GT(ShakeCam::coefShake, 0) << scale;
        EXPECT_TRUE(moved) << scale;
        for (int i = 0; i < 5; ++i)
            engine.Frame(1.0f / 60);
        EXPECT_EQ(ShakeCam::coefShake, 0) << scale;
        EXPECT_EQ(node.transform().localPosition(), (Vec3{0, 0, 0})) << scale;
    }
}

TEST(ShakeCam, TheGameOverShakeIsHalfAsLong)
{
    Engine engine;
    GameObject& node = engine.CreateObject("Shake");
    ShakeCam& shake = node.AddComponent<ShakeCam>();
    shake.N_Shake = &node;
    engine.Frame(1.0f / 60);
    shake.gameOver();
    // 28 frames are about 0.47 s and 31 about 0.52 s, on either side of half a second.
    for (int i = 0; i < 28; ++i)
        engine.Frame(1.0f / 60);
    EXPECT_GT(ShakeCam::coefShake, 0);
    for (int i = 0; i < 3; ++i)
        engine.Frame(1.0f / 60);
    EXPECT_EQ(ShakeCam::coefShake, 0);
}
