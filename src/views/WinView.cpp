/*
 * Runs the screen after a won level as a chain of coroutines. Show picks the layout, writes the
 * texts and starts two sequences side by side: one pops the menu block in, the other flies the won
 * stars into the total and ends in ShowOffer. From there the player either continues or watches an
 * advert, which leads to a second, larger flight of stars before Continue appears. The star total
 * on screen is written when a flight lands, so it trails the stored total until the last star
 * arrives.
 */
#include "views/WinView.h"

#include "core/Cohort.h"
#include "core/GameManager.h"
#include "core/GeneralManager.h"
#include "core/MoneyManager.h"
#include "core/RemoteConfigLoader.h"
#include "core/SettingsKeys.h"
#include "core/StarManager.h"
#include "core/StoredInt.h"
#include "device/HapticManager.h"
#include "device/SoundManager.h"
#include "meta/LeaderBoard.h"
#include "meta/LeaderboardManager.h"
#include "meta/ShopManager.h"
#include "meta/SkinUnlockPopUp.h"
#include "meta/SkinUnlockProgress.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/sdk/PublishingSdk.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "views/Localization.h"
#include "views/MenuManager.h"
#include "views/ProgressBar.h"

#include <algorithm>
#include <functional>
#include <string>

namespace bc {

namespace {
void SetShown(const Ref<GameObject>& object, bool shown)
{
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

/// Grows from nothing to its size (1) over `seconds`, linear.
void GrowIn(GameObject& element, float seconds)
{
    // Drops any tween still running on the element, so that two scale animations don't compete.
    Tweens::Kill(element);
    Tweens::Scale(element, 1.0f, seconds).From(Vec3{0, 0, 0}).SetEase(Ease::Linear);
}
} // namespace

void WinView::Awake()
{
    SingletonMB::Awake();
    m_GameManager = GameManager::Instance();
    GameObject& self = gameObject();
    CanvasGroup* group = self.GetComponent<CanvasGroup>();
    if (!group) group = &self.AddComponent<CanvasGroup>();
    m_Group = group;
    // The screen starts hidden through its group's alpha and touch flags; its object is not
    // deactivated here.
    Hide();
    auto clicked = [this](const Ref<GameObject>& button, std::function<void()> action) {
        if (GameObject* o = button.Get())
            if (UIButton* b = o->GetComponent<UIButton>())
                m_clicks += b->onClick.Subscribe(std::move(action));
    };
    // Both buttons close the screen the same way. An empty reference, or an object without a
    // UIButton, is skipped.
    clicked(m_ButtonContinue, [this] { OkClicked(); });
    clicked(m_ButtonNoThanks, [this] { OkClicked(); });
    clicked(m_ButtonRV, [this] { RVClicked(); });
}

void WinView::Show()
{
    GameManager* game = m_GameManager.Get();
    const int won = game ? std::clamp(game->m_NbrStarsCollected, 0, 3) : 0;
    const int before = game ? game->m_NbrStarsCollectedBeforeLevel : 0;
    // Up to the stored total: the stars of prize walls and pit stops count towards skins too.
    ShowGradualUnlock(before, std::max(before + won, StoredStars()));
    // Must come before the texts and stars are written: in the leaderboard layout it redirects the
    // title, score, best score, star pictures and N1 to other elements.
    ApplyLayout();
    if (CanvasGroup* group = m_Group.Get()) {
        group->SetAlpha(1);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
    GeneralManager* general = GeneralManager::Instance();
    if (UIText* title = m_TextLevel.Get()) {
        Localization* texts = Localization::FindInstance();
        const std::string level = texts ? texts->GetTranslation("Generic.Level") : std::string();
        title->SetText(level + " " + std::to_string(general ? general->LevelShown() : 0));
    }
    SetShown(m_ButtonContinue, false);
    SetShown(m_ButtonNoThanks, false);
    SetShown(m_ButtonRV, false);
    SetShown(m_AffichageBestScore, false);
    if (UIText* score = m_TextScore.Get()) score->SetText(std::to_string(GameManager::Score));
    if (UIText* best = m_TextBestScore.Get())
        best->SetText(std::to_string(StoredInt::Read(SettingsKeys::BestScore, 0, 0)));
    UpdateAffichageCoin();
    m_NbrStarsCollectedBeforeLevel = before;
    // The count starts from the total before the level; the landing stars then raise it.
    SetStars(before);
    if (m_withLeaderboard)
        if (LeaderboardManager* leaderboard = LeaderboardManager::Instance()) leaderboard->ShowLeaderBoard();
    StartCoroutine(RevealMenu());
    StartCoroutine(StarSequence());
    // Called after the title and the bonus bar have read LevelShown, so both are filled in before
    // the level-up.
    if (general) general->LevelUp();
}

void WinView::Hide()
{
    if (CanvasGroup* group = m_Group.Get()) {
        group->SetAlpha(0);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
}

void WinView::ShowGradualUnlock(int startStars, int endStars)
{
    SkinUnlockProgress* progress = m_UnlockProgress.Get();
    if (!progress) return;
    const GameManager* game = m_GameManager.Get();
    const ShopManager* shop = ShopManager::Instance();
    // The progress needs an active shop with items available and the remote setting; failing one
    // of these, its object is hidden and no count starts.
    const bool shown = game && game->ShopActivated() && shop && shop->ItemsAvailable() &&
                       RemoteConfigLoader::DrawerShopConfig.ShowProgression;
    progress->gameObject().SetActive(shown);
    if (shown) progress->ShowGradualUnlock(startStars, endStars, m_UnlockPopUp.Get());
}

void WinView::ApplyLayout()
{
    const LeaderboardManager* leaderboard = LeaderboardManager::Instance();
    // The list must not be empty, because its first element is taken as N1 below.
    m_withLeaderboard =
        leaderboard && leaderboard->CanShowLeaderBoard() && !m_MenuLeaderboardElements.empty();
    for (const Ref<GameObject>& element : m_MenuNormalElements)
        SetShown(element, !m_withLeaderboard);
    for (const Ref<GameObject>& element : m_MenuLeaderboardElements)
        SetShown(element, m_withLeaderboard);
    // Both layouts share this one element, so it is moved rather than switched on or off.
    if (SkinUnlockProgress* progress = m_UnlockProgress.Get())
        if (UIRect* rect = progress->gameObject().GetComponent<UIRect>())
            rect->SetAnchoredPosition(m_withLeaderboard ? m_UnlockProgressLeaderboardPosition
                                                        : m_UnlockProgressPosition);
    if (!m_withLeaderboard) return;
    N1 = m_MenuLeaderboardElements.front();
    m_Stars = m_StarsLeaderboard;
    m_TextLevel = m_TextLevelLeaderBoard;
    m_TextScore = m_TextScoreLeaderboard;
    m_TextBestScore = m_TextBestScoreLeaderBoard;
    ProgressBar* bar = m_ProgressBar.Get();
    if (!bar) return;
    const bool bonus = IsCohort(CohortNames::BonusLevelProgress);
    bar->gameObject().SetActive(bonus);
    if (!bonus) return;
    constexpr int kSlots = 5;
    const GeneralManager* general = GeneralManager::Instance();
    const int level = general ? general->LevelShown() : 1;
    bar->Init(kSlots);
    // Place within a cycle of five: level 1 gives 0, level 5 gives 4, level 6 gives 0 again.
    // Adding kSlots keeps the result from going negative: level 0 gives 4, not -1.
    bar->Refresh(((level - 1) % kSlots + kSlots) % kSlots);
    if (const LeaderBoard* board = LeaderBoard::Instance())
        if (GameObject* panel = board->m_LeaderboardObject.Get())
            panel->transform().SetLocalPosition({0, -kLeaderboardDropForBonusBar, 0});
}

Task WinView::RevealMenu()
{
    GameObject* menu = N1.Get();
    // Leaves before the skin progress is shrunk, since nothing would grow it back without a menu
    // block.
    if (!menu) co_return;
    menu->SetActive(false);
    // The skin progress pops in with the block; it is only shrunk meanwhile, since it is already
    // counting.
    GameObject* progress = m_UnlockProgress ? &m_UnlockProgress->gameObject() : nullptr;
    if (progress) progress->transform().SetLocalScale({0, 0, 0});
    // The wait runs in game seconds, so scaling it gives half a real second: at time scale 2 it
    // waits 1 game second.
    const double pause = 0.5 * engine().time().timeScale();
    co_await wait(pause);
    menu->SetActive(true);
    GrowIn(*menu, 0.3f);
    if (progress) GrowIn(*progress, 0.3f);
}

Task WinView::StarSequence()
{
    co_await wait(kStarsDelay);
    const GameManager* game = m_GameManager.Get();
    // Held to 3 because the count indexes m_Stars, which has three entries.
    const int won = game ? std::clamp(game->m_NbrStarsCollected, 0, 3) : 0;
    const Vec2 total = m_TextStars ? CanvasPositionOf(m_TextStars->gameObject()) : Vec2{};
    // With 10 stars before the level and 3 won, the flights show 11, 12 and then the stored total.
    // With none won, the loop is skipped and the offer follows.
    for (int i = 0; i < won; ++i) {
        // Without a star picture the flight starts and ends at the total, but the count still goes
        // up.
        Vec2 from = total;
        if (UIImage* star = m_Stars[size_t(i)].Get()) {
            star->SetSprite(m_SpriteStarCompleted);
            star->SetColor(m_ColorstarCompleted);
            Pulse(star->gameObject());
            from = CanvasPositionOf(star->gameObject());
        }
        // The last one lands on the stored total: it also counts the stars of walls and pit stops.
        const int shown = i == won - 1 ? StoredStars() : m_NbrStarsCollectedBeforeLevel + i + 1;
        const Vec2 curve{-100, 100};
        AnimateStarTravel(from, total, kStarFlight, curve, shown, 0, false, false);
        HapticManager::ImpactLight();
        // Shorter than the 0.6 s flight, so several stars are in the air at once.
        co_await wait(kStarInterval);
    }
    if (m_withLeaderboard) {
        LeaderboardManager* leaderboard = LeaderboardManager::Instance();
        // The returned value is used as the length of the climb in seconds, so the offer waits
        // until it is over. This branch ends here and leaves out the best-score badge.
        const double climb = leaderboard ? double(leaderboard->AnimReceptionPoints()) : 0.0;
        co_await wait(climb + kAfterClimb);
        ShowOffer();
        co_return;
    }
    if (game && game->m_IsBestScore)
        if (GameObject* badge = m_AffichageBestScore.Get()) {
            badge->SetActive(true);
            Pulse(*badge);
            co_await wait(kBadgePause);
        }
    ShowOffer();
}

// Both branches of StarSequence end here. If an advert is ready, its button comes first and the
// way to decline follows after kDeclineDelay; otherwise Continue appears at once.
void WinView::ShowOffer()
{
    const PublishingSdk* sdk = engine().GetModule<PublishingSdk>();
    if (sdk && sdk->IsRewardedAvailable()) {
        SetShown(m_ButtonRV, true);
        StartCoroutine(ShowDeclineLater());
    } else {
        SetShown(m_ButtonContinue, true);
    }
}

Task WinView::ShowDeclineLater()
{
    co_await wait(kDeclineDelay);
    // The offer may have been taken during the wait; showing the button then would undo the hiding
    // done in RVClicked.
    if (!m_RVIsFired) SetShown(m_ButtonNoThanks, true);
}

void WinView::OkClicked()
{
    if (MenuManager* menu = MenuManager::Instance()) menu->AskCloseWinView();
}

void WinView::RVClicked()
{
    if (m_RVIsFired) return;
    // Set before the advert is requested, so a second click is ignored and ShowDeclineLater sees
    // that the offer is taken.
    m_RVIsFired = true;
    SetShown(m_ButtonNoThanks, false);
    SetShown(m_ButtonRV, false);
    PublishingSdk* sdk = engine().GetModule<PublishingSdk>();
    if (!sdk) {
        SetShown(m_ButtonContinue, true);
        return;
    }
    // The advert may end after the screen is gone (closed meanwhile): then nothing happens.
    Ref<WinView> self(this);
    std::function<void(bool)> done = [self](bool success) {
        WinView* view = self.Get();
        if (!view) return;
        GameManager* game = view->m_GameManager.Get();
        // Without a reward the stars stay as they are, and Continue gives the player a way on,
        // since the other two buttons are already hidden.
        if (!success || !game) {
            SetShown(view->m_ButtonContinue, true);
            return;
        }
        const int won = std::clamp(game->m_NbrStarsCollected, 0, 3);
        // Read before the stars are multiplied, so the skin progress counts up from the old total.
        const int stored = view->StoredStars();
        game->MultiplyStarsWithRV();
        // Tripling adds twice the stars won: with 2 won and 20 stored, the progress runs to at
        // least 24 and 4 more stars fly.
        view->ShowGradualUnlock(stored, std::max(stored + 2 * won, view->StoredStars()));
        view->StartCoroutine(view->MultipliedStarSequence(2 * won));
    };
    sdk->ShowRewarded(std::move(done));
}

Task WinView::MultipliedStarSequence(int count)
{
    co_await wait(kMultipliedDelay);
    const GameManager* game = m_GameManager.Get();
    const int won = game ? std::clamp(game->m_NbrStarsCollected, 0, 3) : 0;
    // The advert button is hidden by now but still marks where the stars set out from.
    const Vec2 origin = m_ButtonRV ? CanvasPositionOf(*m_ButtonRV) : Vec2{};
    const Vec2 total = m_TextStars ? CanvasPositionOf(m_TextStars->gameObject()) : Vec2{};
    for (int i = 0; i < count; ++i) {
        const float dx = float(Random::Range(-100, 100)), dy = float(Random::Range(-100, 100));
        const Vec2 curve{float(Random::Range(-400, 400)), float(Random::Range(-400, 400))};
        // Carries on from the first sequence: with 10 before, 2 won and 4 to fly, the stars show
        // 13, 14, 15 and then the stored total.
        const int shown = i == count - 1 ? StoredStars() : won + m_NbrStarsCollectedBeforeLevel + i + 1;
        AnimateStarTravel(origin + Vec2{dx, dy}, total, kMultipliedFlight, curve, shown, 0.25f, true, true);
        HapticManager::Soft();
        if (SoundManager* sound = SoundManager::Instance()) sound->playBallCollected();
        co_await wait(kMultipliedInterval);
    }
    co_await wait(kContinueDelay);
    // Outside the loop, so Continue appears even when no star flies.
    SetShown(m_ButtonContinue, true);
}

void WinView::AnimateStarTravel(Vec2 _Posfrom, Vec2 _PosTo, float _Timing, Vec2 _Curve, int _NbrStarToShow,
                                float m_Delay, bool m_AnimIn, bool _HasSound)
{
    GameObject* layer = m_TravellingStarParent.Get();
    // With no layer or template there is nothing to fly, so the total jumps straight to its new
    // value.
    if (!layer || !m_TravellingStar) {
        SetStars(_NbrStarToShow);
        return;
    }
    GameObject& star = engine().Instantiation(m_TravellingStar, {}, 0, layer);
    star.transform().SetLocalPosition(InStarLayer(_Posfrom));
    star.SetActive(true);
    if (m_AnimIn) {
        // The 0.25 s delay used by MultipliedStarSequence gives max(0, -0.5) = 0, so the star
        // grows at once and has its full size before it moves.
        Tweens::Scale(star, 1.0f, 0.1f).From(Vec3{0, 0, 0}).SetDelay(std::max(0.0f, m_Delay - 0.75f));
    }
    // The child swings out to the curve offset and back while the star flies: a bent path.
    if (GameObject* bend = star.FindChild("N2")) {
        // Each swing takes half the flight. For 0.8 s after a 0.25 s delay, the child is furthest
        // out at 0.65 s and back at 1.05 s, just as the star lands. The two eases meet at zero
        // speed, which rounds the turn.
        const float half = _Timing * 0.5f;
        Tweens::LocalMove(*bend, Vec3(_Curve, 0), half).SetDelay(m_Delay).SetEase(Ease::OutSine);
        Tweens::LocalMove(*bend, Vec3{0, 0, 0}, half).SetDelay(m_Delay + half).SetEase(Ease::InSine);
    }
    // The callback runs later, when the screen or the star may be gone, so it holds references and
    // checks both.
    Ref<WinView> self(this);
    Ref<GameObject> flying(star);
    Tweens::LocalMove(star, InStarLayer(_PosTo), _Timing)
        .SetDelay(m_Delay)
        .SetEase(Ease::Linear)
        .OnComplete([self, flying, _NbrStarToShow, _HasSound] {
            WinView* view = self.Get();
            // Destroyed before the check on the view, so the star goes away even if the screen
            // went first.
            if (GameObject* o = flying.Get()) o->engine().Destroy(*o);
            if (!view) return;
            if (_HasSound) {
                if (SoundManager* sound = SoundManager::Instance()) sound->playStepPassed();
                HapticManager::Soft();
            }
            view->SetStars(_NbrStarToShow);
        });
}

void WinView::UpdateAffichageCoin()
{
    MoneyManager* money = MoneyManager::Instance();
    // Without a MoneyManager the coin count comes from GameManager::Coin.
    const int coins = money ? money->Money() : GameManager::Coin;
    if (UIText* text = m_TextCoins.Get())
        text->SetText(std::to_string(coins) + MoneyManager::GetMoneySymbol());
    MoneyBefore = float(coins);
}

void WinView::NewWorld()
{
    StartCoroutine(NewWorldLater());
}

Task WinView::NewWorldLater()
{
    // One real second, by the same conversion as in RevealMenu: at time scale 3 it waits 3 game
    // seconds.
    const double pause = engine().time().timeScale();
    co_await wait(pause);
    if (GameObject* notice = m_NewWorldObject.Get()) {
        notice->SetActive(true);
        GrowIn(*notice, 0.3f);
    }
}

void WinView::SetStars(int shown)
{
    UIText* text = m_TextStars.Get();
    if (!text) return;
    text->SetText(std::to_string(shown));
    GameObject& o = text->gameObject();
    // Stars can land 0.1 s apart while this pop lasts 0.2 s, so the running one is dropped and
    // starts again from 1.25.
    Tweens::Kill(o);
    Tweens::Scale(o, 1.0f, 0.2f).From(Vec3{1.25f, 1.25f, 1.25f}).SetEase(Ease::Linear);
}

int WinView::StoredStars() const
{
    StarManager* stars = StarManager::Instance();
    // Without a StarManager the total falls back to the count before the level.
    return stars ? stars->CumulatedStars() : m_NbrStarsCollectedBeforeLevel;
}

Vec2 WinView::CanvasPositionOf(const GameObject& element)
{
    const UIRect* rect = element.GetComponent<UIRect>();
    return rect ? rect->CanvasPosition() : Vec2{};
}

Vec3 WinView::InStarLayer(Vec2 canvasPoint) const
{
    const GameObject* layer = m_TravellingStarParent.Get();
    const UIRect* rect = layer ? layer->GetComponent<UIRect>() : nullptr;
    // Undoes the layer's own placement on the canvas, so a star made inside it appears at the
    // given canvas point. Without a rect the point is used unchanged.
    const Vec2 local = rect ? rect->localToCanvas().Inverse().Apply(canvasPoint) : canvasPoint;
    return {local.x, local.y, 0};
}

void WinView::Pulse(GameObject& element)
{
    Tweens::Kill(element);
    // A killed tween can leave the element part-way, and the yoyo returns to the scale it started
    // from, so it has to start at 1.
    element.transform().SetLocalScale({1, 1, 1});
    Tweens::Scale(element, 1.5f, 0.1f).SetLoops(2, LoopType::Yoyo).SetEase(Ease::Linear);
}

} // namespace bc
