#pragma once
// Small skin catalogues for the tests: ball skins that differ by colour, cup skins that are a
// named marker object, and the shipped catalogue.
#include "content/SkinCatalogue.h"
#include "content/TemplatesBall.h"
#include "meta/Item.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace bc::test {

struct TestSkinOptions {
    int order = 0;
    bool byDefault = false;
    /// Ball skins: the body colour of their template.
    Color color = Color::White();
    /// Ball skins: body colours given to the balls at random.
    std::vector<Color> materials;
};

/// A skin named `id` ("<id> name" in analytics). A cup skin's template is an empty object named `id`.
inline ItemPtr TestSkin(const std::string& id, ItemType type, TestSkinOptions o = {})
{
    auto item = std::make_shared<Item>();
    item->ID = id;
    item->ItemType = type;
    item->Name = id + " name";
    item->Order = o.order;
    item->UnlockedByDefault = o.byDefault;
    item->Icon = Sprite::Of(SpriteShape::Circle, id);
    if (type == ItemType::Ball) {
        BallLook look;
        look.skin = o.color;
        look.feverColors[0] = o.color;
        item->Prefab = BallTemplate(look);
    } else {
        item->Prefab = [id](GameObject& root) { root.name = id; };
    }
    for (const Color& c : o.materials)
        item->Materials.push_back(Material::Create(c));
    return item;
}

inline ItemPtr TestBall(const std::string& id, int order, bool byDefault = false,
                        Color color = Color::White())
{
    return TestSkin(id, ItemType::Ball, {order, byDefault, color, {}});
}
inline ItemPtr TestCup(const std::string& id, int order, bool byDefault = false)
{
    return TestSkin(id, ItemType::Cup, {order, byDefault, Color::White(), {}});
}

/// Defaults "Ball_Default" (yellow) and "Cup_Default", then balls and cups of Order 0, 1 and 2:
/// "Ball_0" (red), "Ball_1" (green), "Ball_2", "Cup_0", "Cup_1", "Cup_2".
inline std::vector<ItemPtr> SmallCatalogue()
{
    return {TestBall("Ball_Default", 0, true, Color::Hex(0xFFD23F)),
            TestBall("Ball_0", 0, false, Color::Hex(0xE03030)),
            TestBall("Ball_1", 1, false, Color::Hex(0x30C050)),
            TestBall("Ball_2", 2, false, Color::Hex(0x3050E0)),
            TestCup("Cup_Default", 0, true),
            TestCup("Cup_0", 0),
            TestCup("Cup_1", 1),
            TestCup("Cup_2", 2)};
}

/// The catalogue the game ships.
inline SkinCatalogueResult ShippedCatalogue()
{
    return LoadSkinCatalogue(std::filesystem::path(BALLCASCADE_ASSETS_DIR) / "skins.json");
}

} // namespace bc::test
