/*
 * Checks the heights the camera rig reaches for each level step and for the two level endings, and
 * when it gets there. Each test triggers a move, runs the fixture's time to a chosen moment and
 * compares the position, so the waits are as much a part of the expectation as the heights.
 */
#include "levelgen/LevelStep.h"
#include "support/BucketFixture.h"

using namespace bc;
using namespace bc::test;

namespace {

/// Three steps of height 39 registered with the level controller.
void AddSteps(BucketFixture& f)
{
    for (int k = 0; k < 3; ++k) {
        LevelStep& step = f.engine.CreateObject("Step").AddComponent<LevelStep>();
        // Steps are stacked downwards without gaps: k = 1 spans -39 to -78, so its middle is -58.5
        // and the camera, 5 lower, ends at -63.5.
        step.m_PosYMax = -39.0f * static_cast<float>(k);
        step.m_PosYMin = step.m_PosYMax - 39;
        f.game->AddLevelStep(step);
    }
}

float RigY(const BucketFixture& f)
{
    return f.camera->transform().position().y;
}

} // namespace

TEST(AnimCamera, TheFirstStepIsFramedAtOnceAndMakesNoMove)
{
    BucketFixture f;
    AddSteps(f);
    f.camera->transform().SetPosition({3, 40, 0});
    f.camera->SetFirstPosition();
    EXPECT_EQ(f.camera->transform().position(), (Vec3{0, -19.5f - 5, 0}));

    f.game->m_CurrentStep = -1;
    f.game->NextStep(); // step 0
    f.RunFor(2);
    EXPECT_FLOAT_EQ(RigY(f), -24.5f);

    f.game->NextStep(); // step 1: after 0.5 s, 1 s down to its middle
    f.RunFor(0.45);
    EXPECT_FLOAT_EQ(RigY(f), -24.5f);
    // This brings the time to 1.0 s after the call, halfway through the move, hence about half of
    // 39 below the start.
    f.RunFor(0.55);
    EXPECT_NEAR(RigY(f), -24.5f - 39 / 2.0f, 0.6f);
    f.RunFor(0.55);
    EXPECT_NEAR(RigY(f), -63.5f, 1e-3);
}

TEST(AnimCamera, TheFinalBucketAndThePachinkoFieldShareOneFinalMove)
{
    struct Case {
        bool bucketFirst;
        float endY;
        double seconds;
    };
    // Whichever call comes first decides both the end height and the duration; the second call
    // must change neither.
    for (const Case c : {Case{true, -100 + 7, 3.0}, Case{false, -120 + 3, 2.0}}) {
        BucketFixture f;
        if (c.bucketFirst) {
            f.camera->LookAtFinalBucket({0, -100, 0});
            f.camera->MoveToPachinko({0, -120, 0});
        } else {
            f.camera->MoveToPachinko({0, -120, 0});
            f.camera->LookAtFinalBucket({0, -100, 0});
        }
        f.RunFor(c.seconds * 0.5);
        EXPECT_GT(RigY(f), c.endY + 1) << c.bucketFirst;
        // The extra 1.5 s would expose a second move that had merely been queued behind the first.
        f.RunFor(c.seconds * 0.5 + 1.5);
        EXPECT_NEAR(RigY(f), c.endY, 1e-3) << c.bucketFirst;
        EXPECT_FLOAT_EQ(f.camera->transform().position().x, 0);
    }
}

TEST(AnimCamera, TheFinalHeightOffsetMovesOnlyN1)
{
    BucketFixture f;
    GameObject& n1 = f.engine.CreateObject("N1", &f.camera->gameObject());
    f.camera->N1 = &n1;
    f.camera->UpdateFinalHeight(4);
    f.camera->UpdateFinalHeight(2); // replaces the running move
    f.RunFor(0.6);
    EXPECT_NEAR(n1.transform().localPosition().y, 1.2f, 1e-4);
    EXPECT_FLOAT_EQ(RigY(f), 0);
}
