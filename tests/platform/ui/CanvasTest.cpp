/*
 * Checks the UI canvas end to end: each test builds a small tree of objects, runs frames, then
 * compares layout numbers, rendered pixels, raycast hits or event counts with values worked out by
 * hand. Canvas positions count y upwards from their anchors, while pixels count y downwards from
 * the top of the screen, so expected values flip the sign. Properties are set first and a frame
 * run before pixels are read, because a frame does both the layout and the drawing. With the
 * default fixture the screen is 200×200 and one canvas unit covers one pixel, so an element at {0,
 * 0} is centred on pixel (100, 100).
 */
#include "support/RenderFixture.h"

#include "platform/input/Input.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UIToggle.h"

#include <gtest/gtest.h>

#include <string>

using namespace bc;
using bc::test::RenderFixture;

namespace {
// All three differ from black, which the tests expect wherever nothing is drawn, so a missing
// element cannot pass for a coloured one.
const Color kRed = Color::Hex(0xE03030), kGreen = Color::Hex(0x30C050), kBlue = Color::Hex(0x3050E0);

// The image sits on the same object as its UIRect, so callers get back to the rectangle, or add a
// button or toggle, through gameObject(). Siblings added later are drawn above earlier ones.
UIImage& AddImage(RenderFixture& f, GameObject& parent, Vec2 pos, Vec2 size, Color c,
                  const char* name = "image")
{
    UIRect& r = f.AddElement(parent, pos, size, name);
    auto& img = r.gameObject().AddComponent<UIImage>();
    img.SetColor(c);
    return img;
}

// Runs a frame after the press and another after the release, so the pixels read afterwards
// already show the result of the click.
void Click(RenderFixture& f, Vec2 p)
{
    f.renderer->FeedPointer(true, p);
    f.Frame();
    f.renderer->FeedPointer(false, p);
    f.Frame();
}
} // namespace

TEST(Canvas, AnchorsPivotsAndScalePlaceElementsOverTheReferenceResolution)
{
    RenderFixture f(540, 960); // the 1080×1920 reference at half scale
    GameObject& root = f.engine.CreateObject("Canvas");
    root.AddComponent<Canvas>();
    UIRect& corner = f.AddElement(root, {-20, -40}, {200, 100}, "corner");
    // Anchored and pivoted at the top right, the pivot lies at (1080 - 20, 1920 - 40) = (1060,
    // 1880) canvas units. At half scale that is (530, 940) counted from the bottom, or pixel (530,
    // 960 - 940) = (530, 20). The 200×100 rectangle then covers x 430 to 530 and y 20 to 70.
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});
    corner.gameObject().AddComponent<UIImage>().SetColor(kRed);
    // A child filling its parent less a margin of 10 all round.
    UIRect& inner = f.AddElement(corner.gameObject(), {0, 0}, {-20, -20}, "inner");
    // With anchors spread over the parent, the size given is added to the parent's: 200 - 20 by
    // 100 - 20 gives 180×80. On screen that leaves a red border five pixels wide, which the probe
    // at (432, 22) falls into.
    inner.SetAnchors({0, 0}, {1, 1});
    inner.gameObject().AddComponent<UIImage>().SetColor(kGreen);
    f.Frame();

    EXPECT_FLOAT_EQ(f.renderer->text().stats().cached, 0); // nothing textual here
    const Vec2 pivot = corner.ScreenPosition();
    EXPECT_NEAR(pivot.x, 530, 0.01);
    EXPECT_NEAR(pivot.y, 20, 0.01);
    EXPECT_EQ(inner.size(), (Vec2{180, 80}));
    EXPECT_TRUE(f.PixelIs(432, 22, kRed)) << "parent's corner, outside the child";
    EXPECT_TRUE(f.PixelIs(480, 45, kGreen)) << "child's middle";
    EXPECT_TRUE(f.PixelIs(428, 45, Color::Black()));
    EXPECT_TRUE(corner.ContainsScreenPoint({431, 69}));
    EXPECT_FALSE(corner.ContainsScreenPoint({429, 45}));

    // The object's scale applies about the pivot: doubled, the rectangle grows to the left and down.
    corner.SetScale({2, 2});
    f.Frame();
    EXPECT_TRUE(f.PixelIs(340, 110, kRed));
    EXPECT_TRUE(corner.ContainsScreenPoint({335, 115}));

    // Placing by canvas position moves the pivot there.
    corner.SetCanvasPosition({540, 960});
    f.Frame();
    EXPECT_NEAR(corner.ScreenPosition().x, 270, 0.01);
    EXPECT_NEAR(corner.ScreenPosition().y, 480, 0.01);
}

TEST(Canvas, HiddenElementsArePlacedAsWhenShownWithoutBeingHit)
{
    RenderFixture f(540, 960);
    Canvas& canvas = f.engine.CreateObject("Canvas").AddComponent<Canvas>();
    UIImage& shown = AddImage(f, canvas.gameObject(), {0, 300}, {400, 200}, kRed, "shown");
    UIRect& panel = f.AddElement(canvas.gameObject(), {0, -200}, {800, 600}, "panel");
    panel.gameObject().AddComponent<UIImage>().SetColor(kGreen);
    UIRect& label = f.AddElement(panel.gameObject(), {0, 40}, {-120, -200}, "label");
    label.SetAnchors({0, 0}, {1, 1});
    label.gameObject().SetActive(false); // hidden inside a hidden panel
    panel.gameObject().SetActive(false);
    f.Frame();
    EXPECT_EQ(label.size(), (Vec2{0, 0})) << "not placed while hidden";

    // Places inactive elements too, without activating them, so their final geometry can be read
    // before they are shown.
    canvas.LayoutEveryElement(f.display->size());
    const Vec2 size = label.size(), at = label.ScreenPosition();
    // The label stretches over the 800×600 panel less 120 and 200. Vertically, the panel's -200
    // units put it 100 pixels below the middle at 480, and the label's +40 units lift it by 20,
    // giving 560.
    EXPECT_EQ(size, (Vec2{680, 400}));
    EXPECT_NEAR(at.x, 270, 0.01);
    EXPECT_NEAR(at.y, 480 + 100 - 20, 0.01);
    // Still only the shown elements take touches.
    std::vector<UIHit> hits;
    // The point is the label's own centre and also inside the panel, whose image would be hit were
    // it active. The shown image ends at y 380, well above it.
    canvas.Raycast(at, hits);
    EXPECT_TRUE(hits.empty());
    canvas.Raycast(shown.gameObject().GetComponent<UIRect>()->ScreenPosition(), hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].object, &shown.gameObject());

    // Shown, they land exactly there.
    panel.gameObject().SetActive(true);
    label.gameObject().SetActive(true);
    f.Frame();
    // Compared exactly, without a tolerance: the layout of hidden elements and that of a normal
    // frame must agree to the last bit.
    EXPECT_EQ(label.size(), size);
    EXPECT_EQ(label.ScreenPosition(), at);
}

// The scale is the smaller of width / 1080 and height / 1920, and the canvas size is the screen
// divided by it. For 411×960 the width decides: 411 / 1080 = 0.3806, and 960 / 0.3806 gives about
// 2522.6 units of height.
TEST(Canvas, ExpandToFitKeepsTheWholeReferenceOnScreenAtAnyShape)
{
    struct Case {
        Vec2 screen;
        Vec2 canvasSize; // in canvas units
    };
    // 9:16 is the reference itself; 3:4 gains room at the sides, 9:21 at the top and bottom.
    const Case cases[] = {
        {{540, 960}, {1080, 1920}}, {{720, 960}, {1440, 1920}}, {{411, 960}, {1080, 2522.6f}}};
    Engine engine;
    auto& canvas = engine.CreateObject("Canvas").AddComponent<Canvas>();
    canvas.expandToFit = true;
    // The 3:4 case would expose a scale taken from the width alone: 720 / 1080 gives a canvas of
    // 1080×1440, cutting off part of the reference height, instead of 1440×1920.
    canvas.matchWidthOrHeight = 0; // not read
    for (const Case& c : cases) {
        canvas.Layout(c.screen);
        EXPECT_NEAR(canvas.size().x, c.canvasSize.x, 0.5f) << c.screen.x;
        EXPECT_NEAR(canvas.size().y, c.canvasSize.y, 0.5f) << c.screen.x;
    }
}

TEST(Canvas, FillAmountShowsThatShareOfTheImage)
{
    // One pixel expected inside the filled share and one outside it. For an amount of 0 nothing is
    // filled, so the point in filled is expected to be black as well. Clockwise from the bottom
    // runs through the left side first: a quarter fills the bottom left, and three quarters leave
    // only the bottom right empty.
    struct Case {
        ImageFillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Vec2 filled, empty;
        const char* what;
    };
    // A 100×100 image at pixels 50..150; y grows downwards on screen.
    const Case cases[] = {
        {ImageFillMethod::Horizontal, 0, true, 0.5f, {75, 100}, {125, 100}, "horizontal from the left"},
        {ImageFillMethod::Horizontal, 1, true, 0.5f, {125, 100}, {75, 100}, "horizontal from the right"},
        {ImageFillMethod::Vertical, 0, true, 0.5f, {100, 125}, {100, 75}, "vertical from the bottom"},
        {ImageFillMethod::Radial360,
         0,
         true,
         0.5f,
         {75, 100},
         {125, 100},
         "radial from the bottom, clockwise"},
        {ImageFillMethod::Radial360,
         1,
         true,
         0.5f,
         {100, 125},
         {100, 75},
         "radial from the right, clockwise"},
        {ImageFillMethod::Radial360,
         0,
         false,
         0.5f,
         {125, 100},
         {75, 100},
         "radial from the bottom, anticlockwise"},
        {ImageFillMethod::Radial360, 0, true, 0.25f, {80, 120}, {80, 80}, "radial quarter"},
        {ImageFillMethod::Radial360, 0, true, 0.75f, {80, 80}, {120, 120}, "radial three quarters"},
        {ImageFillMethod::Horizontal, 0, true, 0.0f, {100, 100}, {52, 100}, "empty"},
    };
    for (const Case& c : cases) {
        // A new fixture for each case, so that no image from an earlier case is left on the
        // screen.
        RenderFixture f;
        Canvas& canvas = f.AddCanvas();
        UIImage& img = AddImage(f, canvas.gameObject(), {0, 0}, {100, 100}, kBlue);
        img.SetFillMethod(c.method);
        img.SetFillOrigin(c.origin);
        img.fillClockwise = c.clockwise;
        img.SetFillAmount(c.amount);
        f.Frame();
        if (c.amount > 0)
            EXPECT_TRUE(f.PixelIs(int(c.filled.x), int(c.filled.y), kBlue)) << c.what;
        else
            EXPECT_TRUE(f.PixelIs(int(c.filled.x), int(c.filled.y), Color::Black())) << c.what;
        EXPECT_TRUE(f.PixelIs(int(c.empty.x), int(c.empty.y), Color::Black())) << c.what;
        // Two probes could pass with a wrongly shaped fill, so the area is counted too: half of
        // 100×100 is 5000 pixels, and the tolerance of 150 is one and a half rows. Comparing
        // floats with == works here because 0.5 is represented exactly.
        if (c.amount == 0.5f) { // half the pixels, give or take the edge
            int covered = 0;
            for (int y = 50; y < 150; ++y)
                for (int x = 50; x < 150; ++x)
                    covered += f.PixelIs(x, y, kBlue) ? 1 : 0;
            EXPECT_NEAR(covered, 5000, 150) << c.what;
        }
    }
}

TEST(Canvas, GroupsDecideWhetherTouchesHitAndButtonsReact)
{
    struct Case {
        bool blocks, interactable;
        bool hit, click;
    };
    // Blocking decides whether the button is hit at all, and interactable whether a hit turns into
    // a click. A group that is not interactable but still blocks therefore swallows the touch,
    // while one that does not block gets no click even though it is interactable.
    const Case cases[] = {{true, true, true, true}, {true, false, true, false}, {false, true, false, false}};
    for (const Case& c : cases) {
        RenderFixture f;
        Canvas& canvas = f.AddCanvas();
        UIRect& panel = f.AddElement(canvas.gameObject(), {0, 0}, {200, 200}, "panel");
        auto& group = panel.gameObject().AddComponent<CanvasGroup>();
        group.SetBlocksRaycasts(c.blocks);
        group.SetInteractable(c.interactable);
        UIImage& img = AddImage(f, panel.gameObject(), {0, 0}, {80, 40}, kRed, "button");
        img.gameObject().layer = 5;
        auto& button = img.gameObject().AddComponent<UIButton>();
        int clicks = 0;
        auto conn = button.onClick.Subscribe([&] { ++clicks; });
        // The frame places the panel and the button, which the raycasts below rely on.
        f.Frame();

        const std::vector<UIHit> hits = f.renderer->RaycastUI({100, 100});
        EXPECT_EQ(!hits.empty(), c.hit) << "blocks " << c.blocks << " interactable " << c.interactable;
        EXPECT_EQ(f.renderer->IsOverBlockingUI({100, 100}), c.hit);
        if (!hits.empty()) {
            EXPECT_EQ(hits.front().object, &img.gameObject());
            EXPECT_EQ(hits.front().layer, 5);
            // The group's setting is carried in the hit itself, so whoever receives it can tell a
            // dead button from a live one without walking up the hierarchy.
            EXPECT_EQ(hits.front().interactable, c.interactable);
        }
        // The 200×200 panel does cover this point, but it has only a rectangle and a group.
        // Without a graphic such as an image it takes no touch.
        EXPECT_TRUE(f.renderer->RaycastUI({20, 20}).empty()) << "nothing there";
        Click(f, {100, 100});
        EXPECT_EQ(clicks, c.click ? 1 : 0) << "blocks " << c.blocks << " interactable " << c.interactable;
    }
}

TEST(Canvas, GroupAlphaMultipliesDownTheHierarchy)
{
    RenderFixture f;
    Canvas& canvas = f.AddCanvas();
    UIRect& outer = f.AddElement(canvas.gameObject(), {0, 0}, {200, 200}, "outer");
    auto& g1 = outer.gameObject().AddComponent<CanvasGroup>();
    g1.SetAlpha(0.5f);
    UIRect& innerRect = f.AddElement(outer.gameObject(), {0, 0}, {200, 200}, "inner");
    auto& g2 = innerRect.gameObject().AddComponent<CanvasGroup>();
    g2.SetAlpha(0.5f);
    AddImage(f, innerRect.gameObject(), {0, 0}, {50, 50}, Color::White());
    f.Frame();
    // White through two groups at half alpha over black: 255 × 0.5 × 0.5 = 63.75, about 64.
    EXPECT_NEAR(f.Pixel(100, 100).r, 64, 3);
    // Cuts off the outer group's factor and keeps the group's own: 255 × 0.5 is about 128.
    g2.ignoreParentGroups = true;
    f.Frame();
    EXPECT_NEAR(f.Pixel(100, 100).r, 128, 3);
    g2.SetAlpha(0);
    f.Frame();
    EXPECT_EQ(f.Pixel(100, 100).r, 0);
}

TEST(Canvas, ButtonShowsThePressAndClicksOnlyWhenReleasedOverIt)
{
    RenderFixture f;
    Canvas& canvas = f.AddCanvas();
    UIImage& img = AddImage(f, canvas.gameObject(), {0, 0}, {100, 100}, kRed, "button");
    auto& button = img.gameObject().AddComponent<UIButton>();
    int clicks = 0, downs = 0;
    auto c1 = button.onClick.Subscribe([&] { ++clicks; });
    auto c2 = button.onPointerDown.Subscribe([&] { ++downs; });
    f.Frame();
    // The image covers x 50 to 150, so this pixel lies just inside its left edge. Once the pressed
    // button shrinks by more than about five percent, the pixel falls outside and turns black.
    EXPECT_TRUE(f.PixelIs(52, 100, kRed));

    // Events are raised inside FeedPointer: the count and the pressed state are checked before
    // another frame runs. Only the shrinking needs a frame to become visible.
    f.renderer->FeedPointer(true, {100, 100});
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(button.IsPressed());
    f.Frame();
    EXPECT_TRUE(f.PixelIs(52, 100, Color::Black())) << "shrunk while pressed";
    // Moves the held pointer off the button before letting go. The release ends the press, but
    // gives no click because it happens away from the button.
    f.renderer->FeedPointer(true, {190, 190});
    f.renderer->FeedPointer(false, {190, 190}); // released elsewhere
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.IsPressed());

    Click(f, {100, 100});
    EXPECT_EQ(clicks, 1);
    button.interactable = false;
    Click(f, {100, 100});
    EXPECT_EQ(clicks, 1);
}

TEST(Canvas, TopmostElementIsHitFirst)
{
    RenderFixture f;
    Canvas& canvas = f.AddCanvas();
    UIImage& back = AddImage(f, canvas.gameObject(), {0, 0}, {100, 100}, kRed, "back");
    UIImage& front = AddImage(f, canvas.gameObject(), {20, 0}, {100, 100}, kGreen, "front");
    UIRect& label = f.AddElement(canvas.gameObject(), {0, 0}, {100, 100}, "label");
    // As the last sibling the label lies above both images at (100, 100) and would be the first
    // hit if it counted. Two hits below show that it is left out.
    label.gameObject().AddComponent<UIText>().raycastTarget = false;
    // A second canvas drawn above the first.
    Canvas& overlay = f.AddCanvas();
    // Hits are ordered across canvases as well: the higher sorting order puts this canvas's image
    // before anything on the first canvas.
    overlay.sortingOrder = 10;
    UIImage& top = AddImage(f, overlay.gameObject(), {-40, 0}, {20, 20}, kBlue, "top");
    f.Frame();
    std::vector<UIHit> hits = f.renderer->RaycastUI({100, 100});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object, &front.gameObject());
    EXPECT_EQ(hits[1].object, &back.gameObject());
    // At x 60 only the overlay's image (50 to 70) and the back image (50 to 150) overlap, since
    // the front image starts at 70.
    hits = f.renderer->RaycastUI({60, 100});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object, &top.gameObject());
    EXPECT_TRUE(f.PixelIs(60, 100, kBlue));
    // No frame runs before the next raycast, so it has to look at the active state of the moment
    // rather than at what was last drawn. The same holds for the scale set below.
    top.gameObject().SetActive(false);
    EXPECT_EQ(f.renderer->RaycastUI({60, 100}).size(), 1u);

    // An element scaled to nothing (about to pop in) takes no touch, here or anywhere else.
    front.gameObject().transform().SetLocalScale({0, 0, 1});
    hits = f.renderer->RaycastUI({100, 100});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].object, &back.gameObject());
    // This point lies outside every element at its normal size, so a hit could only come from the
    // collapsed one, for instance if mapping the point back through a zero scale matched
    // everywhere.
    EXPECT_TRUE(f.renderer->RaycastUI({190, 190}).empty());
}

TEST(Canvas, ToggleFlipsOnClickAndShowsItsGraphic)
{
    RenderFixture f;
    Canvas& canvas = f.AddCanvas();
    UIImage& box = AddImage(f, canvas.gameObject(), {0, 0}, {60, 60}, kRed, "toggle");
    UIImage& check = AddImage(f, box.gameObject(), {0, 0}, {40, 40}, kGreen, "check");
    auto& toggle = box.gameObject().AddComponent<UIToggle>();
    // The toggle shows and hides this object as it flips. It starts switched on: the check is
    // green in the first frame, and the first click reports false.
    toggle.graphic = &check.gameObject();
    std::vector<bool> changes;
    auto conn = toggle.onValueChanged.Subscribe([&](bool on) { changes.push_back(on); });
    f.Frame();
    EXPECT_TRUE(f.PixelIs(100, 100, kGreen));
    // The check lies on top of the box here, so the touch lands on the child and still has to
    // reach the toggle on its parent.
    Click(f, {100, 100});
    EXPECT_FALSE(toggle.isOn());
    EXPECT_TRUE(f.PixelIs(100, 100, kRed));
    Click(f, {100, 100});
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    toggle.SetIsOn(true); // no change, no event
    // The second argument suppresses the event: the value really changes here, yet the list of
    // changes stays at two entries.
    toggle.SetIsOn(false, false);
    EXPECT_EQ(changes.size(), 2u);
}

TEST(Canvas, ScrollListSnapsJumpsStepsAndDrags)
{
    RenderFixture f;
    Canvas& canvas = f.AddCanvas();
    UIRect& viewport = f.AddElement(canvas.gameObject(), {0, 0}, {100, 100}, "list");
    auto& list = viewport.gameObject().AddComponent<ScrollList>();
    // The list is never handed this object; it has to find the content as the viewport's child.
    // The cells all start at {0, 0} and are spread out by the list.
    UIRect& content = f.AddElement(viewport.gameObject(), {0, 0}, {100, 100}, "content");
    const Color colors[4] = {kRed, kGreen, kBlue, Color::White()};
    std::vector<UIRect*> cells;
    for (const Color& c : colors)
        cells.push_back(
            AddImage(f, content.gameObject(), {0, 0}, {100, 100}, c).gameObject().GetComponent<UIRect>());
    std::vector<int> changes;
    auto conn = list.OnIndexChanged.Subscribe([&](int i) { changes.push_back(i); });
    // Called once all cells exist, so that the list can count and arrange the four of them.
    // Starting at index 0 raises no event, as the recorded changes begin with 2.
    list.StartArranging();
    f.Frame();
    EXPECT_EQ(list.cellCount(), 4);
    EXPECT_TRUE(f.PixelIs(100, 100, kRed));
    EXPECT_TRUE(f.PixelIs(160, 100, Color::Black())) << "the next cell is clipped away";

    // A jump arrives within a single frame, unlike Next and Previous, which get 60 frames to
    // settle before the position is checked.
    list.JumpTo(2);
    f.Frame();
    EXPECT_EQ(list.currentIndex(), 2);
    EXPECT_NEAR(cells[2]->ScreenPosition().x, 100, 0.01);
    EXPECT_TRUE(f.PixelIs(100, 100, kBlue));
    // The viewport ends at x 150, so the next cell would lie under this point if it were not
    // clipped. Clipping has to apply to touches as well as to drawing.
    EXPECT_TRUE(f.renderer->RaycastUI({160, 100}).empty()) << "hidden cells take no touches";

    list.Next();
    for (int i = 0; i < 60; ++i)
        f.Frame();
    EXPECT_EQ(list.currentIndex(), 3);
    EXPECT_NEAR(list.position(), 3, 0.01);
    // The index stops at the last cell instead of wrapping round, and no event is raised: 3
    // appears only once in the changes below.
    list.Next(); // already at the last cell
    EXPECT_EQ(list.currentIndex(), 3);
    list.Previous();
    for (int i = 0; i < 60; ++i)
        f.Frame();
    EXPECT_TRUE(f.PixelIs(100, 100, kBlue));

    // Drag right by 60 pixels: past half a cell, so it settles on the previous one.
    f.renderer->FeedPointer(true, {100, 100});
    f.Frame();
    // The pointer moves in steps with a frame after each, as a finger would. In total 60 pixels of
    // a 100-pixel cell take the position from 2 to about 1.4, whose nearest cell is 1.
    for (int x = 110; x <= 160; x += 10) {
        f.renderer->FeedPointer(true, {float(x), 100});
        f.Frame();
    }
    EXPECT_TRUE(list.IsDragging());
    f.renderer->FeedPointer(false, {160, 100});
    for (int i = 0; i < 60; ++i)
        f.Frame();
    EXPECT_EQ(list.currentIndex(), 1);
    EXPECT_TRUE(f.PixelIs(100, 100, kGreen));
    // In order: the jump, Next, Previous and the drag.
    EXPECT_EQ(changes, (std::vector<int>{2, 3, 2, 1}));

    list.StopArranging();
    list.Next();
    for (int i = 0; i < 30; ++i)
        f.Frame();
    EXPECT_TRUE(f.PixelIs(100, 100, kGreen)) << "stopped: the cells stay where they are";
}

TEST(Canvas, WorldCanvasDrawsAtItsPlaceInTheWorld)
{
    RenderFixture f;
    GameObject& o = f.engine.CreateObject("gauges");
    o.transform().SetPosition({2, 2, 0});           // pixel (140, 60)
    o.transform().SetLocalScale({0.01f, 0.01f, 1}); // a hundred canvas units per world unit
    auto& canvas = o.AddComponent<Canvas>();
    canvas.renderMode = CanvasRenderMode::WorldSpace;
    // At a scale of 0.01 this is 2×2 world units. The fixture shows 20 pixels per unit, so the
    // canvas covers 40×40 pixels around (140, 60), and the 100-unit star covers 20×20.
    canvas.worldCanvasSize = {200, 200};
    // Lifts the canvas above the shape, which is created later at the same place and would
    // otherwise compete with it for the same pixels.
    canvas.sortingOrder = 1;
    UIImage& star = AddImage(f, o, {0, 0}, {100, 100}, kGreen, "star");
    star.SetFillMethod(ImageFillMethod::Horizontal);
    star.SetFillAmount(0.5f);
    GameObject& back = f.engine.CreateObject("back");
    back.transform().SetPosition({2, 2, 0});
    auto& shape = back.AddComponent<ShapeRenderer>();
    shape.kind = ShapeKind::Box;
    shape.size = {3, 3};
    shape.SetColor(kRed);
    f.Frame();
    EXPECT_TRUE(f.PixelIs(135, 60, kGreen)) << "filled half of a 20-pixel star";
    EXPECT_TRUE(f.PixelIs(145, 60, kRed)) << "unfilled half shows the shape behind";
    // Below the star, which ends at y 70, but still within the canvas and the 60-pixel box: a
    // canvas paints nothing of its own where it has no elements.
    EXPECT_TRUE(f.PixelIs(140, 75, kRed));
}

// Built by hand rather than with the fixture, because here touches enter through the Input module
// instead of being fed to the renderer directly.
TEST(Canvas, ButtonsFollowTheInputPointerAndTheMainCameraProjectsTouches)
{
    DisplayOptions o;
    o.width = o.height = 200;
    o.headless = true;
    auto display = Display::Create(o);
    Engine engine;
    Input& input = engine.AddModule<Input>(engine);
    Renderer& renderer = engine.AddModule<Renderer>(engine, *display);
    (void)renderer;
    GameObject& cam = engine.CreateObject("cam");
    cam.tag = "MainCamera";
    auto& camera = cam.AddComponent<Camera>();
    camera.OfferToInput();
    // The middle of the 200×200 screen must map to the camera's position, the world origin.
    const Ray ray = input.ScreenPointToRay({100, 100});
    EXPECT_FLOAT_EQ(ray.origin.x, 0);
    EXPECT_FLOAT_EQ(ray.origin.y, 0) << "through the camera, not the stand-in";

    GameObject& root = engine.CreateObject("canvas");
    // Making the reference equal to the display gives one canvas unit per pixel, so the 80×80
    // button covers pixels 60 to 140 and the taps at (100, 100) hit it.
    root.AddComponent<Canvas>().referenceResolution = display->size();
    GameObject& b = engine.CreateObject("button", &root);
    b.AddComponent<UIRect>().SetSizeDelta({80, 80});
    b.AddComponent<UIImage>();
    int clicks = 0;
    auto conn = b.AddComponent<UIButton>().onClick.Subscribe([&] { ++clicks; });
    // Both events are handled in one engine frame. Looking only at the pointer's final state would
    // find it lifted and lose the tap, so press and lift must each be processed, in order.
    input.InjectPointer(PointerAction::Press, {100, 100});
    input.InjectPointer(PointerAction::Lift, {100, 100}); // a tap within one frame
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(clicks, 1);
    // The same tap spread over two frames, so the pressed state can be seen between them.
    input.InjectPointer(PointerAction::Press, {100, 100});
    engine.Frame(1.0f / 60.0f);
    EXPECT_TRUE(b.GetComponent<UIButton>()->IsPressed());
    input.InjectPointer(PointerAction::Lift, {100, 100});
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(clicks, 2);
}

TEST(Canvas, AFollowingFillEasesTowardsItsAmountWhileTheAmountIsTheOneSet)
{
    RenderFixture f;
    Canvas& canvas = f.AddCanvas();
    UIImage& smooth = AddImage(f, canvas.gameObject(), {-50, 0}, {40, 100}, kBlue);
    UIImage& sharp = AddImage(f, canvas.gameObject(), {50, 0}, {40, 100}, kBlue);
    for (UIImage* image : {&smooth, &sharp}) {
        image->SetFillMethod(ImageFillMethod::Vertical);
        image->SetFillAmount(0.2f);
    }
    // Only this image follows its amount over time. The other keeps the default and serves as the
    // comparison.
    smooth.fillFollowSeconds = 0.15f;
    f.Frame();
    EXPECT_FLOAT_EQ(smooth.shownFillAmount(), 0.2f) << "the first frame shows the amount as it is";

    smooth.SetFillAmount(1);
    sharp.SetFillAmount(1);
    f.Frame();
    // fillAmount() returns the value that was set, at once; only shownFillAmount() lags behind.
    // Logic that reads the amount is thus unaffected by the easing.
    EXPECT_FLOAT_EQ(smooth.fillAmount(), 1);
    EXPECT_GT(smooth.shownFillAmount(), 0.2f);
    // The way to go is 0.8, so the bound of 0.5 allows at most 0.3 / 0.8, or three eighths of it,
    // in one frame.
    EXPECT_LT(smooth.shownFillAmount(), 0.5f) << "a frame is a small step of the way";
    EXPECT_FLOAT_EQ(sharp.shownFillAmount(), 1) << "without following, at once";
    // The top of the smooth gauge is still empty on screen; the sharp one is full.
    EXPECT_TRUE(f.PixelIs(50, 60, Color::Black()));
    // Both probes are 10 pixels below the top of a 100-pixel gauge, so they turn blue only when
    // about nine tenths are filled.
    EXPECT_TRUE(f.PixelIs(150, 60, kBlue));
    // Ten times the follow time. The check below allows only rounding error, so the shown amount
    // must actually arrive at 1: a pure exponential approach would still be short by about 0.8 ×
    // e^-10, or 0.00004.
    f.RunFor(1.5);
    f.Frame(); // keeps the picture of this frame
    EXPECT_FLOAT_EQ(smooth.shownFillAmount(), 1);
    EXPECT_TRUE(f.PixelIs(50, 60, kBlue));
}
