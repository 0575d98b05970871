#pragma once
#include "meta/ItemType.h"
#include "platform/core/Engine.h"
#include "platform/ui/UIImage.h"

#include <memory>
#include <string>
#include <vector>

namespace bc {

class Material;

/// One skin, as the catalogue (assets/skins.json) describes it. Shared and never changed once
/// loaded: everything that remembers an item keeps a std::shared_ptr<const Item>.
struct Item {
    /// Unique key; part of the storage keys ("Unlocked_" + ID).
    std::string ID;
    bc::ItemType ItemType = bc::ItemType::Ball;
    bool UnlockedByDefault = false;
    /// Reported in the "skin_select" event.
    std::string Name;
    /// Position in its category (sort key) and index into the category's price table.
    int Order = 0;
    /// Shown in the shop, the unlock progress and the pop-ups.
    Sprite Icon;
    /// A ball skin: the ball template. A cup skin: the model placed inside every bucket (unit cup,
    /// rim at y = 0, bottom at y = -1, walls at x = ±0.5).
    Template Prefab;
    /// Carried; nothing reads it.
    std::string Mesh;
    /// Ball skins only: body colours the balls take at random when the skin is equipped (one each);
    /// empty when every ball keeps the template's colour.
    std::vector<std::shared_ptr<Material>> Materials;
};

using ItemPtr = std::shared_ptr<const Item>;

} // namespace bc
