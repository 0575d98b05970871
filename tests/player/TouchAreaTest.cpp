/*
 * Checks that the touch area and the two play buttons react to a press, not to a release. The area
 * gets pointer actions through the fixture's input and physics, so the position counts; the
 * buttons have their UIButton events invoked directly.
 */
#include "player/TouchArea.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/ui/UIButton.h"
#include "player/onButtonPlay.h"
#include "player/onButtonPlayInterStep.h"
#include "support/BucketFixture.h"

using namespace bc;
using namespace bc::test;

TEST(TouchArea, RaisesOnlyForAPressOnItself)
{
    BucketFixture f;
    GameObject& area = f.engine.CreateObject("Deletable");
    area.layer = 20;
    area.transform().SetPosition({2, -5, 0});
    // The collider sits on a child while TouchArea is on the parent, so a press on the shape has
    // to reach the parent's event.
    GameObject& shape = f.engine.CreateObject("Shape", &area);
    shape.layer = 20;
    shape.AddComponent<BoxCollider2D>().SetTrigger(true);
    int touched = 0;
    Connection c = area.AddComponent<TouchArea>().OnTouched.Subscribe([&] { ++touched; });
    f.Pointer(PointerAction::Press, {4, -5});
    f.Pointer(PointerAction::Lift, {4, -5});
    EXPECT_EQ(touched, 0);
    // This press is 0.2 right of and 0.3 below the area's centre; the one at x = 4 was 2 units
    // off.
    f.Pointer(PointerAction::Press, {2.2f, -5.3f});
    f.Frame(); // held: no second touch
    EXPECT_EQ(touched, 1);
}

TEST(onButtonPlay, StartsTheGameOnPressNotOnRelease)
{
    BucketFixture f;
    GameObject& o = f.engine.Instantiation([](GameObject& root) {
        root.AddComponent<UIButton>();
        root.AddComponent<onButtonPlay>();
    });
    UIButton& button = *o.GetComponent<UIButton>();
    // The release goes first, while the state is still menu: after a press, playing would hide a
    // start caused by the release.
    button.onPointerUp.Invoke();
    EXPECT_EQ(f.general->m_GameState, GameStateList::menu);
    button.onPointerDown.Invoke();
    EXPECT_EQ(f.general->m_GameState, GameStateList::playing);
}

TEST(onButtonPlayInterStep, ResumesOnPress)
{
    BucketFixture f;
    GameObject& o = f.engine.Instantiation([](GameObject& root) {
        root.AddComponent<UIButton>();
        root.AddComponent<onButtonPlayInterStep>();
    });
    int resumed = 0;
    o.GetComponent<onButtonPlayInterStep>()->resumeGame = [&] { ++resumed; };
    o.GetComponent<UIButton>()->onPointerUp.Invoke();
    EXPECT_EQ(resumed, 0);
    o.GetComponent<UIButton>()->onPointerDown.Invoke();
    EXPECT_EQ(resumed, 1);
}
