#include "support/InteractiveFixture.h"

#include "platform/physics/BoxCollider2D.h"
#include "views/PointerSlider.h"

#include <gtest/gtest.h>

#include <vector>

using namespace bc;
using namespace bc::test;

namespace {

/// A slider on a 2 × 2 box at (3, -4), on the no-start layer like the game's, recording reports.
struct SliderScene {
    InteractiveFixture f;
    PointerSlider* slider = nullptr;
    std::vector<Vec3> reports;
    Connection c;

    SliderScene()
    {
        GameObject& o = f.engine.CreateObject("Slider");
        o.layer = GameLayers::NoStartArea;
        o.transform().SetPosition({3, -4, 0});
        o.AddComponent<BoxCollider2D>().SetSize({2, 2});
        slider = &o.AddComponent<PointerSlider>();
        c = slider->OnTranslated.Subscribe([this](Vec3 t) { reports.push_back(t); });
        f.Frame();
    }
};

} // namespace

// Grabbed by a press on its shape, the slider reports every frame the pointer's travel over the
// level since the frame before: zero while held still; the lift stops the reports at once.
TEST(PointerSlider, ReportsTheDragFrameByFrameUntilTheLift)
{
    SliderScene s;
    s.f.Pointer(PointerAction::Press, {3.5f, -4});
    EXPECT_TRUE(s.slider->IsPointerDown());
    EXPECT_EQ(s.slider->m_CursorPosition.xy(), Vec2(3.5f, -4));
    s.reports.clear();
    s.f.Frames(3);
    ASSERT_EQ(s.reports.size(), 3u);
    for (const Vec3& r : s.reports)
        EXPECT_EQ(r.xy(), Vec2(0, 0)) << "held still";
    s.reports.clear();
    // Far outside its shape too: once grabbed it follows the finger anywhere on the level.
    for (const Vec2 p : {Vec2{4, -4}, Vec2{6, -3}, Vec2{-2, -3}})
        s.f.Pointer(PointerAction::Move, p);
    ASSERT_EQ(s.reports.size(), 3u);
    EXPECT_EQ(s.reports[0].xy(), Vec2(0.5f, 0));
    EXPECT_EQ(s.reports[1].xy(), Vec2(2, 1));
    EXPECT_EQ(s.reports[2].xy(), Vec2(-8, 0));
    s.reports.clear();
    s.f.Pointer(PointerAction::Lift, {0, -3});
    s.f.Frames(2);
    EXPECT_TRUE(s.reports.empty());
    EXPECT_FALSE(s.slider->IsPointerDown());
}

// A press elsewhere, or a finger that slides onto the shape, grabs nothing.
TEST(PointerSlider, OnlyAPressOnItsShapeGrabsIt)
{
    SliderScene s;
    s.f.Pointer(PointerAction::Press, {0, -4});
    s.f.Pointer(PointerAction::Move, {3, -4});
    s.f.Frames(2);
    EXPECT_FALSE(s.slider->IsPointerDown());
    EXPECT_TRUE(s.reports.empty());
}
