/*
 * Checks how a screen's fades drive the alpha and touch flags of its canvas group, in simulated
 * frames of 1/60 s. Each test builds its own engine and screen, then calls Show or Hide. It runs
 * frames through part or all of the fade before reading the group and the view's state.
 */
#include "views/View.h"
#include "platform/core/Engine.h"
#include "platform/ui/CanvasGroup.h"

#include <gtest/gtest.h>

using namespace bc;

namespace {

struct Screen : View<Screen> {};

constexpr float kFrame = 1.0f / 60.0f;

struct Fades {
    Engine engine;
    // Members initialise in declaration order, so the engine must stay above the references taken
    // from it.
    Screen& screen = engine.CreateObject("Screen").AddComponent<Screen>();
    CanvasGroup& group = *screen.gameObject().GetComponent<CanvasGroup>();

    void Run(double seconds)
    {
        // The microsecond taken off keeps rounding in the clock from adding a frame: 0.15 s should
        // take 9.
        const double end = engine.time().realtimeSinceStartup() + seconds - 1e-6;
        while (engine.time().realtimeSinceStartup() < end)
            engine.Frame(kFrame);
    }
    [[nodiscard]] bool Shown() const
    {
        return group.alpha() == 1 && group.interactable() && group.blocksRaycasts();
    }
};

} // namespace

TEST(View, HideOnAHiddenScreenDoesNothing)
{
    Fades f;
    f.engine.Frame(kFrame);
    f.screen.Hide();
    EXPECT_FALSE(f.screen.m_InTransition);
    f.Run(0.1);
    EXPECT_EQ(f.group.alpha(), 0.0f);
    EXPECT_FALSE(f.group.blocksRaycasts());
}

TEST(View, ShowOnAVisibleScreenFadesInAgainFromNothing)
{
    Fades f;
    f.screen.Show();
    f.Run(f.screen.m_FadeInDuration / 2);
    EXPECT_NEAR(f.group.alpha(), 0.5f, 0.06f);
    EXPECT_FALSE(f.group.interactable()) << "no touches while fading";
    // The extra frame carries the clock past the end of the fade.
    f.Run(f.screen.m_FadeInDuration / 2 + kFrame);
    EXPECT_TRUE(f.Shown());

    f.screen.Show();
    EXPECT_EQ(f.group.alpha(), 0.0f);
    EXPECT_FALSE(f.group.blocksRaycasts());
    f.Run(f.screen.m_FadeInDuration / 2);
    EXPECT_NEAR(f.group.alpha(), 0.5f, 0.06f);
    f.Run(f.screen.m_FadeInDuration / 2 + kFrame);
    EXPECT_TRUE(f.Shown());
}

// A fade out started halfway through a fade in replaces it: it runs its full length from its own
// start, and the fade in never completes.
TEST(View, AFadeStartedDuringAnotherReplacesIt)
{
    Fades f;
    f.screen.Show();
    f.Run(0.15);
    f.screen.Hide();
    f.Run(0.15 + kFrame); // the fade in would have ended by now
    EXPECT_NEAR(f.group.alpha(), 0.5f, 0.06f);
    EXPECT_FALSE(f.group.interactable());
    EXPECT_FALSE(f.screen.m_Visible);
    // With the run above, this makes 0.3 s and one frame since Hide.
    f.Run(0.15);
    EXPECT_FALSE(f.screen.m_InTransition);
    EXPECT_EQ(f.group.alpha(), 0.0f);
    EXPECT_FALSE(f.group.blocksRaycasts());
}
