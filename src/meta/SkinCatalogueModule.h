#pragma once
#include "meta/Item.h"
#include "platform/core/EngineModule.h"

#include <vector>

namespace bc {

/// The skin catalogue loaded at start-up, for the shop manager of every game scene.
class SkinCatalogueModule : public EngineModule {
public:
    explicit SkinCatalogueModule(std::vector<ItemPtr> items) : m_items(std::move(items)) {}
    [[nodiscard]] const std::vector<ItemPtr>& Items() const { return m_items; }

private:
    std::vector<ItemPtr> m_items;
};

} // namespace bc
