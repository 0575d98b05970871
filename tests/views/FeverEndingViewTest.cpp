/*
 * Steps the fever gauge view through set times and reads its canvas group, fill and scale to check
 * how it shows, fills, pulses and shrinks.
 */
#include "platform/ui/UIImage.h"
#include "support/InGameFixture.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

using test::InGameFixture;

struct FeverScene : InGameFixture {
    // One frame is run first, so that a test starts with a scene that has already been updated
    // once.
    FeverScene() { Frame(); }
    CanvasGroup& group() { return *fever->gameObject().GetComponent<CanvasGroup>(); }
    float scale() { return fever->m_JaugeTransform->transform().localScale().x; }
};

TEST(FeverEndingView, IsBuiltHiddenAndShowsOnlyWhenAsked)
{
    FeverScene s;
    auto expectGroup = [&](float alpha, bool active) {
        EXPECT_FLOAT_EQ(s.group().alpha(), alpha);
        EXPECT_EQ(s.group().interactable(), active);
        EXPECT_EQ(s.group().blocksRaycasts(), active);
    };
    expectGroup(0, false);
    s.fever->Show();
    expectGroup(1, true);
    EXPECT_NEAR(s.scale(), 0.2f, 1e-4f); // grows in from a fifth of its size
    s.RunFor(0.1);
    // Half-way through the growth: 0.2 plus half of the remaining 0.8 is 0.6.
    EXPECT_NEAR(s.scale(), 0.6f, 0.03f);
    s.RunFor(0.15);
    EXPECT_FLOAT_EQ(s.scale(), 1.0f);
    s.fever->Hide();
    expectGroup(0, false);
}

TEST(FeverEndingView, TheGaugeFillsToItsMaximumAndTakesTheGradientsColour)
{
    FeverScene s;
    s.fever->m_FillMax = 0.8f;
    for (float x : {0.0f, 0.25f, 0.5f, 1.0f}) {
        SCOPED_TRACE(x);
        s.fever->UpdateJauge(x);
        // The value is a share of the maximum and not of the whole image: 0.5 fills 0.4 when the
        // maximum is 0.8.
        EXPECT_FLOAT_EQ(s.fever->m_SpriteJauge->fillAmount(), 0.8f * x);
        EXPECT_EQ(s.fever->m_SpriteJauge->color(), s.fever->m_JaugeColor.Evaluate(x));
    }
    // If both ends of the gradient had the same colour, the colour checks above could pass without
    // the gauge following the value.
    EXPECT_NE(s.fever->m_JaugeColor.Evaluate(0), s.fever->m_JaugeColor.Evaluate(1));
}

TEST(FeverEndingView, FeverOnPulsesTheGaugeThenShrinksItAway)
{
    FeverScene s;
    s.fever->Show();
    // The growth started by Show has to be over first, so that the scales below come from the
    // pulse alone.
    s.RunFor(0.25);
    s.fever->FeverOn();
    s.Frame();
    EXPECT_NEAR(s.scale(), 1.3f, 0.05f);
    s.RunFor(0.25);
    EXPECT_FLOAT_EQ(s.scale(), 1.0f);
    s.RunFor(0.85); // 1.1 s in: still held
    EXPECT_FLOAT_EQ(s.scale(), 1.0f);
    // This reaches 1.45 s after FeverOn, by when the gauge has shrunk to nothing.
    s.RunFor(0.35);
    EXPECT_FLOAT_EQ(s.scale(), 0.0f);
}

} // namespace
} // namespace bc
