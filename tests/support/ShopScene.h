#pragma once
// A headless scene for the shop: the level controller, the star manager, the shop manager on a
// small catalogue and, when asked, the drawer shop's canvas; the desktop SDK records the analytics.
#include "content/TemplatesShop.h"
#include "meta/DrawerShopController.h"
#include "meta/DrawerShopItemView.h"
#include "meta/DrawerShopView.h"
#include "platform/core/Log.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"
#include "support/SkinFixture.h"
#include "support/TestScene.h"

#include <string>
#include <utility>
#include <vector>

namespace bc::test {

struct ShopSceneOptions {
    /// The drawer-shop record's switch.
    bool enabled = true;
    /// Cumulated stars stored before the scene is made.
    int stars = 0;
    std::vector<ItemPtr> items = SmallCatalogue();
    /// The drawer shop's canvas (BuildDrawerShopCanvas).
    bool drawer = true;
    AdsPolicy ads = AdsPolicy::Grant;
    /// Strings in the store before the scene is made.
    std::vector<std::pair<std::string, std::string>> strings;
};

class ShopScene : public TestScene {
public:
    explicit ShopScene(const ShopSceneOptions& o = {}) : TestScene(Modules(o))
    {
        RemoteConfigLoader::DrawerShopConfig.Enabled = o.enabled;
        if (o.stars) engine.settings().SetInt("cumulatedstars", o.stars);
        for (const auto& [key, value] : o.strings)
            engine.settings().SetString(key, value);
        TestSceneManagers m;
        m.game = true;
        m.progress = true;
        m.shopItems = o.items;
        AddManagers(m, [&] {
            if (o.drawer)
                controller = Ref<DrawerShopController>(
                    engine.Instantiation(BuildDrawerShopCanvas).GetComponent<DrawerShopController>());
        });
        Frame();
    }

    [[nodiscard]] DrawerShopController& Drawer() { return *controller.Get(); }
    /// The cell of a skin in its drawer, or null.
    [[nodiscard]] DrawerShopItemView* Cell(const std::string& id)
    {
        for (DrawerShopView* view : {Drawer().m_ballView.Get(), Drawer().m_bucketView.Get()})
            for (const Ref<DrawerShopItemView>& cell : view->_items)
                if (DrawerShopItemView* c = cell.Get(); c && c->_item && c->_item->ID == id) return c;
        return nullptr;
    }
    [[nodiscard]] std::string PriceText(const std::string& id) { return Cell(id)->_priceText->text(); }
    [[nodiscard]] bool SelectShown(const std::string& id)
    {
        return Cell(id)->_selectButton->gameObject().activeSelf();
    }
    [[nodiscard]] bool SelectedShown(const std::string& id) { return Cell(id)->_selectedLabel->activeSelf(); }
    [[nodiscard]] bool BallBadge() { return Drawer().BallNotification->activeSelf(); }
    [[nodiscard]] bool CupBadge() { return Drawer().CupNotification->activeSelf(); }
    [[nodiscard]] std::string Stored(const std::string& key)
    {
        return engine.settings().GetString(key, "(none)");
    }
    /// The "skin_select" events sent so far.
    [[nodiscard]] std::vector<AnalyticsEvent> SkinSelects() const
    {
        std::vector<AnalyticsEvent> out;
        for (const AnalyticsEvent& e : sdk->Events())
            if (e.name == "skin_select") out.push_back(e);
        return out;
    }

    Ref<DrawerShopController> controller;
    /// The unlocks' log lines stay out of the test output.
    LogCapture quiet;

private:
    static TestSceneOptions Modules(const ShopSceneOptions& o)
    {
        TestSceneOptions m;
        m.tweens = true;
        DesktopSdkOptions sdk = HeadlessSdkOptions();
        sdk.initDelay = -1;
        sdk.ads = o.ads;
        m.sdk = sdk;
        return m;
    }
};

} // namespace bc::test
