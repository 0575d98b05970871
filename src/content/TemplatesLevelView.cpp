/*
 * Builds the level display as a child of the given root, with two blocks over the same area: a
 * gauge holding the world text above a strip for level slots, and a large level number with a
 * second world text under it. The gauge is left active and the number inactive, so they do not
 * start out on top of each other. The view gets references to both, and the slot builder as a
 * function, so the strip is still empty when the build ends.
 */
#include "content/ScreenParts.h"
#include "content/TemplatesScreens.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Layers.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "views/LevelSlotJaugeWorld.h"
#include "views/LevelView.h"

namespace bc {

using namespace ScreenParts;

namespace {

void BuildLevelSlot(GameObject& root)
{
    root.name = "LevelSlot";
    root.layer = Layers::UI;
    // The disc and the number stretch over this rect, so its size sets theirs; 56 wide at 65 units
    // a level leaves 9 between neighbours.
    root.AddComponent<UIRect>().SetSizeDelta({56, 56});
    auto& slot = root.AddComponent<LevelSlotJaugeWorld>();
    UIRect& fond = Element(root, "Fond", {0, 0}, {1, 1});
    slot.m_FondImage = Image(fond, SpriteShape::Circle, Color::White());
    UIRect& number = Element(root, "Text", {0, 0}, {1, 1}, {}, {-8, -10});
    slot.m_TextLevel = Text(number, 30, Palette::Ink);
    slot.m_ColorActualLevel = Palette::Star;
    slot.m_ColorNextLevel = Color::Hex(0xFFFFFF, 0.55f);
    slot.m_ColorCompletedLevel = Palette::Green;
    // A slot comes out of this builder inactive and shows only once it is activated.
    root.SetActive(false);
}

} // namespace

void BuildLevelView(GameObject& root)
{
    UIRect& rect = Box(root, "LevelView", {0.5f, 0.5f}, {0, 20}, {640, 190});
    // Laid out small, shown larger: the slots keep their 65 units a level.
    rect.gameObject().transform().SetLocalScale({1.45f, 1.45f, 1});
    auto& view = rect.gameObject().AddComponent<LevelView>();

    UIRect& gauge = Element(rect.gameObject(), "Jauge", {0, 0}, {1, 1});
    view.m_JaugeObject = gauge.gameObject();
    // On a dark pill: the level's gates below are as bright as the text.
    UIRect& worldPill = Box(gauge.gameObject(), "WorldPill", {0.5f, 1}, {0, -32}, {280, 60});
    Image(worldPill, SpriteShape::RoundedRect, Palette::Pill, false, 30);
    UIRect& world = Element(worldPill.gameObject(), "World", {0, 0}, {1, 1}, {}, {-24, -8});
    view.m_textWorld = Text(world, 40, Color::White());
    // The width holds five levels: 5 * 65 = 325.
    UIRect& slots = Box(gauge.gameObject(), "Slots", {0.5f, 0}, {0, 58}, {325, 76});
    Image(slots, SpriteShape::RoundedRect, Palette::Pill, false, 38);
    view.m_ContenerRectTransform = slots;
    view.m_SlotParent = slots.gameObject();
    view.m_LevelSlotRef = BuildLevelSlot;

    UIRect& label = Element(rect.gameObject(), "Level", {0, 0}, {1, 1});
    view.m_LevelObject = label.gameObject();
    UIRect& number = Box(label.gameObject(), "Number", {0.5f, 0.5f}, {0, 22}, {300, 120});
    view.m_textLevel = Text(number, 104, Color::White());
    UIRect& world2 = Box(label.gameObject(), "World", {0.5f, 0}, {0, 20}, {600, 48});
    view.m_textWorld2 = Text(world2, 36, Color::White());
    label.gameObject().SetActive(false);
}

} // namespace bc
