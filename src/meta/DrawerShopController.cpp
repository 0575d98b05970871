/*
 * Runs the skin shop from the menu buttons to the equipped skin. Awake either removes the shop or
 * subscribes to stars, levels, skin changes and buttons, then fills both drawers and unlocks what
 * the cumulated stars already reach. A menu button leads to ShowDrawer, which leaves one drawer
 * showing, and CloseAll puts the panel away. A selected item travels from its cell through its
 * DrawerShopView to OnCollectibleSelect, which has ShopManager equip it. What is unlocked or
 * selected is asked of ShopManager each time, so no copy here can go stale.
 */
#include "meta/DrawerShopController.h"

#include "core/AnalyticsManagerPerso.h"
#include "core/GameManager.h"
#include "core/RemoteConfigLoader.h"
#include "core/StarManager.h"
#include "meta/DrawerShopView.h"
#include "meta/RVAddMoreBallsView.h"
#include "meta/ShopManager.h"
#include "meta/ShopTexts.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace bc {

void DrawerShopController::Awake()
{
    // The return comes before any subscription, so a disabled shop reacts to nothing. m_disabled
    // also stops CheckForUnlocks if it is called while this object still exists, for instance when
    // ParentObj is not set and nothing is destroyed.
    if (!RemoteConfigLoader::DrawerShopConfig.Enabled) {
        m_disabled = true;
        if (GameObject* root = ParentObj.Get()) engine().Destroy(*root);
        return;
    }
    SetVisibility(false);
    if (StarManager* stars = StarManager::Instance())
        m_connections += stars->OnStarCollected.Subscribe([this] { StarCollected(); });
    if (GameManager* gm = GameManager::Instance()) {
        // The menu buttons are offered only between the creation of a level and the start of play.
        m_connections += gm->onLevelCreated.Subscribe([this] { ShowButtons(true); });
        m_connections += gm->onGameStarted.Subscribe([this] { ShowButtons(false); });
    }
    if (ShopManager* shop = ShopManager::Instance())
        m_connections += shop->OnSkinChanged.Subscribe([this] { ShowEquippedOnButtons(); });
    if (UIButton* b = BallButton.Get()) m_connections += b->onClick.Subscribe([this] { ShowBalls(); });
    if (UIButton* b = CupButton.Get()) m_connections += b->onClick.Subscribe([this] { ShowBuckets(); });
    if (UIButton* b = _closeButton.Get()) m_connections += b->onClick.Subscribe([this] { CloseAll(); });
    if (UIButton* b = _backdropButton.Get()) m_connections += b->onClick.Subscribe([this] { CloseAll(); });
    // Until a level exists there is nothing to dress.
    ShowButtons(false);
    // Badges go off before Initialize, because its CheckForUnlocks may light them for skins the
    // stars already reach; clearing them afterwards would lose that.
    if (GameObject* badge = CupNotification.Get()) badge->SetActive(false);
    if (GameObject* badge = BallNotification.Get()) badge->SetActive(false);
    Initialize();
    ShowEquippedOnButtons();
}

void DrawerShopController::Initialize()
{
    ShopManager* shop = ShopManager::Instance();
    if (!shop) return;
    const DrawerShopConfig& config = RemoteConfigLoader::DrawerShopConfig;
    auto select = [this](const ItemPtr& item) { OnCollectibleSelect(item); };
    if (DrawerShopView* view = m_ballView.Get()) {
        m_connections += view->onCollectibleSelected.Subscribe(select);
        view->Fill(m_itemPrefab, shop->GetAllOfType(ItemType::Ball), config.BallPrices, ItemType::Ball);
    }
    if (DrawerShopView* view = m_bucketView.Get()) {
        m_connections += view->onCollectibleSelected.Subscribe(select);
        view->Fill(m_itemPrefab, shop->GetAllOfType(ItemType::Cup), config.CupPrices, ItemType::Cup);
    }
    // The cells were drawn before these unlocks; the refresh at the end of CheckForUnlocks brings
    // them up to date.
    CheckForUnlocks();
}

void DrawerShopController::CheckForUnlocks()
{
    ShopManager* shop = ShopManager::Instance();
    StarManager* stars = StarManager::Instance();
    if (m_disabled || !shop || !stars) return;
    const int cumulated = stars->CumulatedStars();
    for (ItemType type : {ItemType::Cup, ItemType::Ball}) {
        GameObject* badge = (type == ItemType::Cup ? CupNotification : BallNotification).Get();
        for (const ItemPtr& item : shop->GetAllOfType(type)) {
            // Reaching the price is enough: with 25 cumulated stars, skins priced 10 and 25 unlock
            // and one priced 26 is skipped.
            if (cumulated < shop->GetPrice(*item)) continue;
            // Must be asked before UnlockItem, or the skin would no longer count as new and the
            // badge would stay dark. A skin that is already unlocked lights nothing, so the next
            // star does not bring back a badge the player has cleared.
            if (!shop->IsUnlocked(*item) && badge) badge->SetActive(true);
            shop->UnlockItem(*item);
        }
    }
    if (DrawerShopView* view = m_ballView.Get()) view->Refresh(nullptr);
    if (DrawerShopView* view = m_bucketView.Get()) view->Refresh(nullptr);
}

void DrawerShopController::ShowBalls()
{
    ShowDrawer(true);
}

void DrawerShopController::ShowBuckets()
{
    ShowDrawer(false);
}

// Both drawers are refreshed and the whole panel is switched on first; then the drawer not asked
// for is switched off again. ScrollToSkin runs once the shown drawer is active and uses the index
// recorded by Fill or by the drawer's last OnDisable.
void DrawerShopController::ShowDrawer(bool balls)
{
    if (DrawerShopView* view = m_ballView.Get()) view->Refresh(nullptr);
    if (DrawerShopView* view = m_bucketView.Get()) view->Refresh(nullptr);
    SetVisibility(true);
    if (UIText* title = _titleText.Get())
        title->SetText(balls ? ShopTexts::Text("Shop.Balls", "BALLS") : ShopTexts::Text("Shop.Cups", "CUPS"));
    DrawerShopView* shown = (balls ? m_ballView : m_bucketView).Get();
    DrawerShopView* hidden = (balls ? m_bucketView : m_ballView).Get();
    if (hidden) hidden->gameObject().SetActive(false);
    if (shown) {
        shown->gameObject().SetActive(true);
        shown->ScrollToSkin();
    }
    if (GameObject* badge = (balls ? BallNotification : CupNotification).Get()) badge->SetActive(false);
    // The start-of-level offer's button would sit over the drawer.
    if (RVAddMoreBallsView* offer = RVAddMoreBallsView::Instance()) offer->TemporaryHide(true);
    OnShow();
}

void DrawerShopController::CloseAll()
{
    SetVisibility(false);
    if (RVAddMoreBallsView* offer = RVAddMoreBallsView::Instance()) offer->TemporaryHide(false);
    if (DrawerShopView* view = m_ballView.Get()) view->gameObject().SetActive(false);
    if (DrawerShopView* view = m_bucketView.Get()) view->gameObject().SetActive(false);
}

void DrawerShopController::OnShow()
{
    openedTime = engine().time().realtimeSinceStartup();
}

void DrawerShopController::SetVisibility(bool show)
{
    if (DrawerShopView* view = m_ballView.Get()) view->gameObject().SetActive(show);
    if (DrawerShopView* view = m_bucketView.Get()) view->gameObject().SetActive(show);
    if (CanvasGroup* group = _canvasGroup.Get()) {
        group->SetAlpha(show ? 1.0f : 0.0f);
        group->SetInteractable(show);
        group->SetBlocksRaycasts(show);
    }
}

// Reads back the flag SetVisibility writes, so there is no separate open state to keep in step;
// without a canvas group the answer is false.
bool DrawerShopController::IsOpen() const
{
    const CanvasGroup* group = _canvasGroup.Get();
    return group && group->interactable();
}

void DrawerShopController::OnCollectibleSelect(const ItemPtr& collectible)
{
    ShopManager* shop = ShopManager::Instance();
    if (!shop || !collectible || !shop->IsUnlocked(*collectible)) return;
    auto nameOf = [shop](ItemType type) {
        const ItemPtr item = shop->CurrentlySelected(type);
        return item ? item->Name : std::string();
    };
    // Copied before SelectItem, since CurrentlySelected answers with the new skin afterwards. Both
    // categories are read because the report carries the new and the previous name of each.
    const std::string previousBall = nameOf(ItemType::Ball), previousCup = nameOf(ItemType::Cup);
    shop->SelectItem(*collectible);
    AnalyticsManagerPerso::SkinChanged(nameOf(ItemType::Ball), previousBall, nameOf(ItemType::Cup),
                                       previousCup);
}

void DrawerShopController::ShowButtons(bool show)
{
    if (UIButton* b = BallButton.Get()) b->gameObject().SetActive(show);
    if (UIButton* b = CupButton.Get()) b->gameObject().SetActive(show);
}

void DrawerShopController::ShowEquippedOnButtons()
{
    ShopManager* shop = ShopManager::Instance();
    if (!shop) return;
    // With nothing selected in a category, its button keeps the picture it had.
    if (UIImage* icon = _ballButtonIcon.Get())
        if (const ItemPtr ball = shop->CurrentlySelected(ItemType::Ball)) icon->SetSprite(ball->Icon);
    if (UIImage* icon = _cupButtonIcon.Get())
        if (const ItemPtr cup = shop->CurrentlySelected(ItemType::Cup)) icon->SetSprite(cup->Icon);
}

} // namespace bc
