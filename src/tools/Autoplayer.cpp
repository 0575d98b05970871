#include "tools/Autoplayer.h"

#include "core/GameManager.h"
#include "core/GeneralManager.h"
#include "core/Progression.h"
#include "gameplay/BreakableWall.h"
#include "gameplay/Multiplicator.h"
#include "gameplay/Substractor.h"
#include "levelgen/LevelStep.h"
#include "meta/BreakableSkinCollectedView.h"
#include "meta/RVAddMoreBallsManager.h"
#include "meta/RVAddMoreBallsView.h"
#include "meta/SkinUnlockPopUp.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/sdk/DesktopPublishingSdk.h"
#include "platform/sdk/DesktopSdkOverlay.h"
#include "platform/sdk/PublishingSdk.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRect.h"
#include "player/BallBucket.h"
#include "player/FSSpeedUp.h"
#include "player/FlightModeController.h"
#include "player/OfflinePopup.h"
#include "player/PitStopController.h"
#include "player/PitStopStartPoint.h"
#include "player/PlayerController.h"
#include "player/onButtonPlayInterStep.h"
#include "tools/AutoplayStrategy.h"
#include "views/InGameView.h"
#include "views/LoseView.h"
#include "views/MainMenuView.h"
#include "views/WinView.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace bc {

void Autoplayer::Awake()
{
    gameObject().DontDestroyOnLoad();
    // The SDK's overlay (windowed runs only) is made before the game and kept across loads.
    m_overlay = engine().FindObjectOfType<DesktopSdkOverlay>();
}

bool Autoplayer::TakesStartOffer(uint64_t seed, int level)
{
    // A splitmix64 step over the seed and the level.
    uint64_t state = seed + 0x9E3779B97F4A7C15ull * uint64_t(int64_t(level));
    return (Random::SplitMix64(state) & 1) != 0;
}

void Autoplayer::Press(Vec2 screen)
{
    m_pointer = screen;
    if (Input* input = engine().GetModule<Input>()) input->InjectPointer(PointerAction::Press, screen);
}

void Autoplayer::MoveTo(Vec2 screen)
{
    m_pointer = screen;
    if (Input* input = engine().GetModule<Input>()) input->InjectPointer(PointerAction::Move, screen);
}

void Autoplayer::Lift()
{
    if (Input* input = engine().GetModule<Input>()) input->InjectPointer(PointerAction::Lift, m_pointer);
}

float Autoplayer::ChooseTarget(const BallBucket& bucket) const
{
    const GameManager* game = GameManager::Instance();
    const PlayerController* pc = PlayerController::Instance();
    const float bucketX = bucket.transform().position().x;
    if (!game || !pc) return bucketX;
    // The gates of the step the balls are about to fall through: between this bucket and the next.
    float top = bucket.transform().position().y, bottom = top - 1000;
    if (const LevelStep* step = game->m_CurrentLevelStep.Get()) {
        top = step->m_PosYMax;
        bottom = step->m_PosYMin;
    }
    std::vector<GateView> gates;
    auto add = [&](const Operator& op, bool multiplies) {
        const Vec3 p = op.transform().position();
        if (p.y > top || p.y < bottom || !op.gameObject().activeInHierarchy()) return;
        // A pit stop's own gate is out of reach: its mouth is what the bucket can pour into.
        if (op.gameObject().GetComponentInParent<PitStopController>()) return;
        const float half = op.Size().x * 0.5f;
        // A mystery gate shows "??" until a ball opens it: a player cannot tell a trap from a prize.
        if (op.m_hideObstacle)
            gates.push_back({p.x - half, p.x + half, p.y, true, 0, true});
        else
            gates.push_back({p.x - half, p.x + half, p.y, multiplies, op.m_operator});
    };
    for (const Multiplicator* m : engine().FindObjectsOfType<Multiplicator>(false))
        add(*m, true);
    for (const Substractor* s : engine().FindObjectsOfType<Substractor>(false))
        add(*s, false);
    // A wall the bucket's balls cannot fill keeps all it catches: a player keeps off it as off a gate
    // taking what the wall still needs. One they can fill only holds them up a moment.
    for (const BreakableWall* w : engine().FindObjectsOfType<BreakableWall>(false)) {
        const Vec3 p = w->transform().position();
        const int missing = w->m_Goal - w->m_NbrBallsOnIt;
        if (p.y > top || p.y < bottom || w->m_IsExplosed || missing <= bucket.NbBallInsideBuffer) continue;
        gates.push_back({p.x - w->m_Largeur / 2, p.x + w->m_Largeur / 2, p.y, false, missing});
    }
    // An open pit stop's mouth is worth its gate to a player who sees it.
    for (const PitStopController* pit : engine().FindObjectsOfType<PitStopController>(false)) {
        const Vec3 p = pit->transform().position();
        const PitStopStartPoint* mouth = pit->_startPoint.Get();
        const Multiplicator* gate = pit->_multiplier.Get();
        if (p.y > top || p.y < bottom || pit->Ignored || !mouth || !gate) continue;
        if (!mouth->addShown && !pit->IsOfferAvailable()) continue;
        gates.push_back(
            {p.x + pit->m_mouthCatchX.x, p.x + pit->m_mouthCatchX.y, p.y, true, gate->m_operator});
    }
    const int step = game->m_CurrentStep;
    if (step >= 0 && size_t(step) < aimAt.size() && aimAt[size_t(step)] >= 0)
        return std::lerp(pc->m_PosX_MinMax.x, pc->m_PosX_MinMax.y, std::min(aimAt[size_t(step)], 1.0f));
    // The bucket's spout is its own x: the stream falls from there.
    const float chosen =
        AutoplayStrategy::ChooseTargetX(gates, pc->m_PosX_MinMax.x, pc->m_PosX_MinMax.y, bucketX);
    const float aimed = AutoplayStrategy::PlanTarget(chosen, pc->m_PosX_MinMax.x, pc->m_PosX_MinMax.y,
                                                     aimPlan, aimPlans, step);
    if (aimError <= 0) return aimed;
    return aimed + aimError * AutoplayStrategy::AimErrorDraw(offerSeed, Progression::Level(), step);
}

float Autoplayer::DragPixels(const PlayerController& pc, const Camera& camera, float fromX) const
{
    // The distance the bucket must travel, through the controller's gain, in screen pixels.
    const float coef = pc.m_CoefDeplacement != 0 ? pc.m_CoefDeplacement : 1.0f;
    const Vec2 a = camera.WorldToScreen({0, 0, 0}), b = camera.WorldToScreen({1, 0, 0});
    return (m_target - fromX) / coef * (b.x - a.x);
}

Vec2 Autoplayer::ClearPressPoint(Vec2 home, float dragPixels) const
{
    const PlayerController* pc = PlayerController::Instance();
    const Camera* camera = Camera::main();
    if (!pc || !camera) return home;
    const float rowPitch = camera->ScreenSize().y * 0.04f;
    std::optional<Vec2> pressOnly;
    for (int i = 0; i <= 12; ++i) {
        // 0, +1, -1, +2, -2...: rows ever further from the usual spot, below first.
        const float offset = float((i + 1) / 2) * (i % 2 == 1 ? 1.0f : -1.0f) * rowPitch;
        const Vec2 p{home.x, home.y + offset};
        if (!pc->IsOnLevel(p)) continue;
        if (pc->IsOnLevel({p.x + dragPixels, p.y})) return p;
        if (!pressOnly) pressOnly = p;
    }
    return pressOnly.value_or(home);
}

std::vector<UIButton*> Autoplayer::ScreenButtons() const
{
    std::vector<UIButton*> out;
    auto add = [&out](const GameObject* o) {
        if (UIButton* b = o ? o->GetComponent<UIButton>() : nullptr) out.push_back(b);
    };
    // In a window adverts wait for their close control (headless they end by themselves). A rewarded
    // one is watched to its end: closed early it would pay nothing.
    if (const DesktopSdkOverlay* overlay = m_overlay.Get()) {
        auto* sdk = dynamic_cast<DesktopPublishingSdk*>(engine().GetModule<PublishingSdk>());
        const bool early =
            sdk && sdk->advert().kind() == StandInAdvert::Kind::Rewarded && !sdk->advert().Watched();
        if (!early) add(overlay->advertCloseButton());
    }
    if (const FlightModeController* gate = FlightModeController::Instance.Get())
        if (const OfflinePopup* popUp = gate->_popUpText.Get(); popUp && popUp->IsShown())
            if (UIButton* dismiss = popUp->m_DismissArea.Get()) out.push_back(dismiss);
    // A skin won from a prize wall: claimed through its advert when one can play, else declined.
    if (const BreakableSkinCollectedView* skin = BreakableSkinCollectedView::Instance();
        skin && skin->IsShown()) {
        const PublishingSdk* sdk = engine().GetModule<PublishingSdk>();
        const bool canClaim = sdk && sdk->IsRewardedAvailable();
        if (UIButton* b = (canClaim ? skin->_claimButton : skin->_noThanksButton).Get()) out.push_back(b);
    }
    // A skin the win screen's bar has reached: kept for later, so the balls stay the ones the run
    // started with.
    if (const WinView* win = WinView::Instance())
        if (const SkinUnlockPopUp* popUp = win->m_UnlockPopUp.Get(); popUp && popUp->IsShown())
            add(popUp->_laterButton ? &popUp->_laterButton->gameObject() : nullptr);
    const GeneralManager* general = GeneralManager::Instance();
    // The between-steps offer pauses the game; its play button resumes it.
    if (general && general->m_GameState == GameStateList::paused)
        for (const onButtonPlayInterStep* resume : engine().FindObjectsOfType<onButtonPlayInterStep>(false))
            add(&resume->gameObject());
    // The speed-up button, when it shows: a person presses it to get on with the step.
    if (const InGameView* view = InGameView::Instance())
        if (const FSSpeedUp* speedUp = view->FsSpeedUpButton.Get()) add(speedUp->m_Button.Get());
    // The offer is left alone: the reports count the stars a level wins, not tripled ones.
    if (const WinView* win = WinView::Instance()) {
        add(win->m_ButtonContinue.Get());
        add(win->m_ButtonNoThanks.Get());
    }
    if (const LoseView* lose = LoseView::Instance()) out.push_back(lose->m_ButtonOk.Get());
    const GameManager* game = GameManager::Instance();
    if (general && general->m_GameState == GameStateList::menu) {
        const RVAddMoreBallsManager* offer = RVAddMoreBallsManager::Instance();
        const RVAddMoreBallsView* offerView = RVAddMoreBallsView::Instance();
        if (offerView && TakesStartOffer(offerSeed, Progression::Level())) add(offerView->m_Button.Get());
        // Play once the first balls are in the first bucket, and any watched offer's balls too.
        if (game && game->m_CurrentStep >= 0 && !(offer && offer->IsWaitingForReward()))
            if (const MainMenuView* menu = MainMenuView::Instance()) out.push_back(menu->m_ButtonPlay.Get());
    }
    std::erase(out, nullptr);
    return out;
}

std::optional<Vec2> Autoplayer::PressPoint(const UIButton& button) const
{
    const GameObject& o = button.gameObject();
    if (!button.isActiveAndEnabled() || !button.interactable) return std::nullopt;
    Renderer* renderer = engine().GetModule<Renderer>();
    Canvas* canvas = o.GetComponentInParent<Canvas>();
    const UIRect* rect = o.GetComponent<UIRect>();
    if (!renderer || !canvas || !rect) return std::nullopt;
    canvas->Layout(renderer->ScreenSize());
    const Vec2 middle = rect->localToScreen().Apply(rect->rect().center());
    const std::vector<UIHit> hits = renderer->RaycastUI(middle);
    if (hits.empty() || !hits.front().interactable) return std::nullopt;
    for (const GameObject* hit = hits.front().object; hit; hit = hit->parent())
        if (hit == &o) return middle;
    return std::nullopt; // something lies over it
}

bool Autoplayer::PressScreens(double realNow)
{
    UIButton* target = nullptr;
    Vec2 at{};
    for (UIButton* b : ScreenButtons())
        if (const std::optional<Vec2> p = PressPoint(*b)) {
            target = b;
            at = *p;
            break;
        }
    if (!target) {
        m_seen = nullptr;
        return false;
    }
    if (m_seen.Get() != target) {
        m_seen = target;
        m_seenSince = realNow;
    }
    if (realNow - m_seenSince < readSeconds) return true;
    if (m_phase == Phase::Holding) {
        // One finger: it leaves the pouring bucket first (a lift does not stop the release).
        Lift();
        m_phase = Phase::Idle;
        return true;
    }
    Press(at);
    m_buttonTap = true;
    m_liftAt = realNow + tapSeconds;
    m_seen = nullptr;
    return true;
}

void Autoplayer::Update()
{
    if (engine().ActiveSceneName() != "game_01") return;
    GeneralManager* general = GeneralManager::Instance();
    GameManager* game = GameManager::Instance();
    PlayerController* pc = PlayerController::Instance();
    const Camera* camera = Camera::main();
    if (!general || !game || !pc || !camera) return;
    const double real = engine().time().realtimeSinceStartup();
    if (m_buttonTap) { // a tap is a press and a lift a moment later
        if (real >= m_liftAt) {
            Lift();
            m_buttonTap = false;
        }
        return;
    }
    if (general->m_GameState != GameStateList::playing) {
        if (m_phase == Phase::Holding) Lift();
        m_phase = Phase::Idle;
        if (general->m_GameState == GameStateList::menu) m_stepPressed = -2;
    }
    if (PressScreens(real)) return;
    if (general->m_GameState != GameStateList::playing) return;
    const double now = engine().time().time();
    if (now < m_nextActionTime) return;
    const Vec2 screen = camera->ScreenSize();
    // A point on the level, clear of the interface at the top and bottom of the screen.
    const Vec2 home{screen.x * 0.5f, screen.y * 0.55f};

    BallBucket* bucket = game->m_ControlledBallBucket.Get();
    switch (m_phase) {
    case Phase::Idle:
        if (!bucket || !pc->m_CanMove || bucket->NbBallInsideBuffer <= 0 ||
            m_stepPressed == game->m_CurrentStep)
            return;
        // A finger is never exactly centred: pouring precisely over a pole's tip balances balls on it.
        // Kept inside the travel: a drag past its end re-anchors the finger where the bucket stands.
        m_target = std::clamp(ChooseTarget(*bucket) + 0.07f, pc->m_PosX_MinMax.x, pc->m_PosX_MinMax.y);
        m_home = ClearPressPoint(home, DragPixels(*pc, *camera, bucket->BodyX()));
        Press(m_home);
        m_phase = Phase::Holding;
        m_dragged = false;
        m_stepPressed = game->m_CurrentStep;
        m_nextActionTime = now + reactionSeconds * 0.5f;
        return;
    case Phase::Holding: {
        if (!m_dragged) {
            MoveTo({m_home.x + DragPixels(*pc, *camera, pc->m_PositionInitial), m_home.y});
            m_dragged = true;
            return;
        }
        if (m_stepPressed != game->m_CurrentStep || !bucket || bucket->NbBallInsideBuffer <= 0) {
            Lift();
            m_phase = Phase::Idle;
            m_nextActionTime = now + reactionSeconds;
        }
        return;
    }
    }
}

} // namespace bc
