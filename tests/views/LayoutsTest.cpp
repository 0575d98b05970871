/*
 * Checks two layouts and a progress slot in small scenes built in code, against numbers worked out
 * by hand. The layout tests set the fields, add the children and then call Arrange(), so the
 * expected positions describe one explicit pass. Each table case gets a scene of its own, because
 * the grid's Arrange() writes its row and column counts back into the fields it was given. The
 * slot test instead lets time run and watches the scale that a tween drives.
 */
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "support/TestScene.h"
#include "views/CircularLayout.h"
#include "views/FlexibleGridLayout.h"
#include "views/ProgressBarSlot.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace bc;
using bc::test::TestScene;
using bc::test::TestSceneOptions;

namespace {

// The slot's beat is a tween, so its scene needs them switched on; the layout tests keep the
// default options.
TestSceneOptions WithTweens()
{
    TestSceneOptions o;
    o.tweens = true;
    return o;
}

UIRect& Rect(GameObject& o, Vec2 size)
{
    auto& r = o.AddComponent<UIRect>();
    r.SetSizeDelta(size);
    return r;
}

} // namespace

TEST(FlexibleGridLayout, FitsItsChildrenInCellsAndNeverDividesByZero)
{
    // rows and columns are what the layout is asked for; wantRows and wantColumns are what
    // Arrange() must leave in those same two fields.
    struct Case {
        FlexibleGridLayout::FitType fit;
        int rows, columns, children;
        int wantRows, wantColumns;
    };
    using Fit = FlexibleGridLayout::FitType;
    // Uniform puts 5 children in 3 columns, the smallest square side that holds them, and then
    // keeps just the 2 rows they need. A fixed count of 0 is taken as 1: 3 children with
    // FixedColumns 0 stand in 3 rows of 1.
    const Case cases[] = {
        {Fit::Uniform, 0, 0, 5, 2, 3},      {Fit::FixedRows, 1, 0, 5, 1, 5},
        {Fit::FixedColumns, 0, 2, 5, 3, 2}, {Fit::FixedColumns, 0, 0, 3, 3, 1},
        {Fit::FixedRows, 0, 0, 4, 1, 4},    {Fit::Width, 0, 0, 2, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.fit) * 1000 + c.children);
        TestScene s;
        GameObject& grid = s.engine.CreateObject("Grid");
        Rect(grid, {500, 300});
        auto& layout = grid.AddComponent<FlexibleGridLayout>();
        layout.fitType = c.fit;
        layout.rows = c.rows;
        layout.columns = c.columns;
        layout.fitX = layout.fitY = true;
        layout.spacing = {10, 10};
        layout.paddingLeft = 20;
        std::vector<UIRect*> cells;
        for (int i = 0; i < c.children; ++i)
            cells.push_back(&Rect(s.engine.CreateObject("Cell", &grid), {1, 1}));
        layout.Arrange();
        EXPECT_EQ(layout.rows, c.wantRows);
        EXPECT_EQ(layout.columns, c.wantColumns);
        // What is left of the width after the gaps and the left padding, shared between the
        // columns. With 3 columns: 166.67 - 6.67 - 6.67 = 153.33, and back again 3 * 153.33 + 2 *
        // 10 + 20 = 500.
        const float w = 500.0f / float(c.wantColumns) -
                        10.0f * float(c.wantColumns - 1) / float(c.wantColumns) -
                        20.0f / float(c.wantColumns);
        EXPECT_NEAR(layout.cellSize.x, w, 1e-3f);
        for (int i = 0; i < c.children; ++i) {
            const Vec2 at = cells[size_t(i)]->anchoredPosition();
            EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
            // Cells fill row by row. Child 4 of 5 in 3 columns is in column 1 of row 1, so x =
            // 163.33 + 20 = 183.33.
            EXPECT_NEAR(at.x, (w + 10) * float(i % c.wantColumns) + 20, 1e-3f) << i;
            // y points up, so lower rows have negative positions. The division of the two ints
            // must come before the cast, or the row would be a fraction.
            EXPECT_NEAR(-at.y, (layout.cellSize.y + 10) * float(i / c.wantColumns), 1e-3f) << i;
        }
    }
    TestScene s; // no child: nothing to place, nothing divided
    GameObject& grid = s.engine.CreateObject("Grid");
    Rect(grid, {500, 300});
    auto& layout = grid.AddComponent<FlexibleGridLayout>();
    layout.columns = 0;
    layout.Arrange();
    // Dividing a float by 0 columns gives infinity or NaN instead of stopping the test, so the
    // size itself is looked at.
    EXPECT_TRUE(std::isfinite(layout.cellSize.x));
}

TEST(CircularLayout, SpreadsItsChildrenOverTheArc)
{
    struct Case {
        int children;
        float angle, offset;
        CircularLayout::CircularPivot pivot;
        std::vector<float> degrees;
        Vec2 centre;
    };
    using Pivot = CircularLayout::CircularPivot;
    // The arc is divided by the gaps, not by the children: 3 over 180 degrees stand 180 / 2 = 90
    // apart, both ends taken. On a full circle the first and last therefore meet, 90 and 450 being
    // the same place. The centre is a corner of the 200 by 100 rectangle, half its size from the
    // middle.
    const Case cases[] = {
        {3, 180, 0, Pivot::CENTER, {0, 90, 180}, {0, 0}},
        {5, 360, 90, Pivot::CENTER, {90, 180, 270, 360, 450}, {0, 0}},
        {2, 90, 0, Pivot::BOTTOM_LEFT, {0, 90}, {-100, -50}},
        {1, 180, 30, Pivot::TOP_RIGHT, {30}, {100, 50}}, // one child: at the first angle
        {0, 180, 0, Pivot::CENTER, {}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.children);
        TestScene s;
        GameObject& arc = s.engine.CreateObject("Arc");
        Rect(arc, {200, 100});
        auto& layout = arc.AddComponent<CircularLayout>();
        layout.m_Radius = 50;
        layout.m_Angle = c.angle;
        layout.m_Offset = c.offset;
        layout.m_Pivot = c.pivot;
        layout.m_OrientToPivot = true;
        for (int i = 0; i < c.children; ++i)
            s.engine.CreateObject("Child", &arc).transform().SetLocalPosition({0, 0, 2});
        layout.Arrange();
        // Stops here on a wrong count, since the loop below indexes the list by the expected
        // angles.
        ASSERT_EQ(layout.GetChildren().size(), size_t(c.children));
        for (size_t i = 0; i < c.degrees.size(); ++i) {
            const Transform& t = layout.GetChildren()[i]->transform();
            const float r = c.degrees[i] * kDeg2Rad;
            EXPECT_NEAR(t.localPosition().x, c.centre.x + 50 * std::cos(r), 1e-3f) << i;
            EXPECT_NEAR(t.localPosition().y, c.centre.y + 50 * std::sin(r), 1e-3f) << i;
            EXPECT_FLOAT_EQ(t.localPosition().z, 2) << "keeps its own depth";
            // An oriented child is turned by its angle less 90, so the one at the top stays
            // upright. The remainder drops whole turns: 450 - 90 = 360 also matches a rotation of
            // 0.
            EXPECT_NEAR(std::remainder(t.localRotation() - (c.degrees[i] - 90), 360.0f), 0, 1e-2f) << i;
        }
    }
}

TEST(ProgressBarSlot, StatesShowItsPartsAndABeatTurnedOnTwiceIsStillOne)
{
    TestScene s(WithTweens());
    GameObject& o = s.engine.CreateObject("Slot");
    auto& slot = o.AddComponent<ProgressBarSlot>();
    GameObject& back = s.engine.CreateObject("Back", &o);
    GameObject& front = s.engine.CreateObject("Front", &o);
    slot.m_SlotBackground = back.AddComponent<UIImage>();
    slot.m_SlotForeground = front.AddComponent<UIImage>();
    struct Case {
        SlotState state;
        bool back, front;
    };
    for (const Case c : {Case{SlotState::Hidden, false, false}, Case{SlotState::Empty, true, false},
                         Case{SlotState::Filled, true, true}}) {
        slot.SetStateTo(c.state);
        EXPECT_EQ(back.activeSelf(), c.back) << int(c.state);
        EXPECT_EQ(front.activeSelf(), c.front) << int(c.state);
    }

    // One beat takes a second: up to 1.3 at 0.5 s and back to 1.0 at 1 s. The second call falls on
    // the way up, at 0.25 s, so a restarted beat would miss the peak checked below.
    slot.SetBeatScaleLoop(true);
    s.RunFor(0.25);
    slot.SetBeatScaleLoop(true); // a second beat would fight the first one over the scale
    s.RunFor(0.25);
    EXPECT_NEAR(o.transform().localScale().x, 1.3f, 0.01f) << "the first beat's peak at 0.5 s";
    s.RunFor(0.5);
    EXPECT_NEAR(o.transform().localScale().x, 1.0f, 0.01f);
    slot.SetBeatScaleLoop(false);
    EXPECT_FALSE(slot.IsBeating());
    EXPECT_FALSE(Tweens::IsTweening(o)) << "no second beat left running";
    const float stopped = o.transform().localScale().x;
    s.RunFor(0.3);
    EXPECT_FLOAT_EQ(o.transform().localScale().x, stopped) << "stopped where it was";
}
