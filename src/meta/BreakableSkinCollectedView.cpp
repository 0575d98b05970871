/*
 * Presents a collected item and trades an advert for its unlock. Show stores the item and opens
 * the canvas group, the claim button starts an advert, and the advert's callback unlocks the item
 * and hides the view. Visibility lives in the canvas group alone.
 */
#include "meta/BreakableSkinCollectedView.h"

#include "core/RemoteConfigLoader.h"
#include "meta/ShopManager.h"
#include "platform/core/Engine.h"
#include "platform/sdk/PublishingSdk.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"

namespace bc {

namespace {
void Unlock(const ItemPtr& item)
{
    // A missing shop or a null item makes this do nothing.
    if (ShopManager* shop = ShopManager::Instance(); shop && item) shop->UnlockItem(*item);
}
} // namespace

void BreakableSkinCollectedView::Awake()
{
    SingletonMB::Awake();
    if (UIButton* b = _claimButton.Get()) m_claim = b->onClick.Subscribe([this] { ClaimCollectible(); });
    if (UIButton* b = _noThanksButton.Get()) m_noThanks = b->onClick.Subscribe([this] { NoThanks(); });
    Hide();
}

void BreakableSkinCollectedView::Show(ItemPtr collectible)
{
    // A null item still opens the view, with the images keeping their earlier sprites.
    collected = std::move(collectible);
    for (const Ref<UIImage>& image : _skinImages)
        if (UIImage* i = image.Get(); i && collected) i->SetSprite(collected->Icon);
    if (CanvasGroup* group = _group.Get()) {
        group->SetAlpha(1);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
}

void BreakableSkinCollectedView::Hide()
{
    if (CanvasGroup* group = _group.Get()) {
        group->SetAlpha(0);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
}

bool BreakableSkinCollectedView::IsShown() const
{
    const CanvasGroup* group = _group.Get();
    // Reads the flag that Show and Hide set; without a group the view counts as hidden.
    return group && group->interactable();
}

void BreakableSkinCollectedView::ClaimCollectible()
{
    const BreakableMysteryPrize& prize = RemoteConfigLoader::MysteryPrize;
    PublishingSdk* sdk = engine().GetModule<PublishingSdk>();
    if (!sdk) return;
    // The advert may end after the view is gone, so the callbacks hold a reference they check
    // before hiding. The item is captured separately, so the unlock needs no view and a later Show
    // cannot change which item is unlocked.
    const Ref<BreakableSkinCollectedView> self(this);
    const ItemPtr item = collected;
    if (prize.UseRV && sdk->IsRewardedAvailable()) {
        sdk->ShowRewarded([self, item](bool success) {
            if (success) Unlock(item);
            if (BreakableSkinCollectedView* view = self.Get()) view->Hide();
        });
    } else if (prize.UseFS && sdk->IsInterstitialAvailable()) {
        // This callback carries no success flag, so the item is unlocked whenever it runs.
        sdk->ShowInterstitial(
            [self, item] {
                Unlock(item);
                if (BreakableSkinCollectedView* view = self.Get()) view->Hide();
            },
            true);
    }
}

} // namespace bc
