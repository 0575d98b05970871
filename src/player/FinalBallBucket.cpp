/*
 * Runs the bucket that ends a level: it counts the balls falling in, keeps a limited list of them,
 * and plays the effects, floor movement, star gauges and bursting. The cup, the breakable wall and
 * the pachinko form share this code and are told apart by m_IsBreakableWall and IsPachinko. Awake
 * fetches the quality settings that Init reads, so it has to run first. ReceiveBall and
 * ForceReceiveBall report to the GameManager, the hooks set in Awake bring star progress back, and
 * Update plays the ramps these calls have started.
 */
#include "player/FinalBallBucket.h"

#include "core/GameManager.h"
#include "core/GeneralManager.h"
#include "core/RemoteConfigLoader.h"
#include "device/HapticManager.h"
#include "device/QualityController.h"
#include "device/SoundManager.h"
#include "gameplay/Ball.h"
#include "gameplay/BallManager.h"
#include "meta/SwitchThemeByCohort.h"
#include "meta/ThemeManager.h"
#include "platform/core/Math.h"
#include "platform/render/WorldText.h"
#include "platform/sdk/PublishingSdk.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIImage.h"
#include "player/AnimCamera.h"
#include "player/FinalBreakableWall.h"

#include <algorithm>
#include <string>

namespace bc {

namespace {
constexpr float kFloorSeconds = 0.5f;
constexpr float kStarRowFadeSeconds = 0.5f;
constexpr float kWallHeight = 1.0f;
constexpr float kWallGreatestSag = 7.0f;
constexpr float kWinFxDropOfWall = 7.4f;
// Local height of the count once the wall has burst; before that the count follows the wall's
// m_HauteurMin.
constexpr float kBurstWallTextY = -8.17f;
// Both waits go to PachinkoBallReceived: 5 seconds when the lock opens, 1 second for each ball
// credited afterwards.
constexpr float kLockOpenWaitSeconds = 5.0f;
constexpr float kCreditWaitSeconds = 1.0f;
} // namespace

void FinalBallBucket::Awake()
{
    m_GameManager = GameManager::Instance();
    m_SoundManager = SoundManager::Instance();
    m_AnimCamera = AnimCamera::Instance();
    m_QualityConfig = QualityController::CurrentOrDefault();
    // The callbacks hold a Ref and test it, because nothing here takes the hooks out of the
    // GameManager when the bucket goes.
    const Ref<FinalBallBucket> self(this);
    if (GameManager* gm = m_GameManager.Get()) {
        m_onGoalUpdated = gm->OnGoalUpdated.Subscribe([self] {
            if (self) self->UpdateTextNbrBalls(0);
        });
        gm->hooks.updateStarDisplay = [self](int star, float ratio) {
            if (self) self->UpdateStarDisplay(star, ratio);
        };
        gm->hooks.starCompleted = [self](int star) {
            if (self) self->AffichageStarCompleted(star);
        };
    }
    if (GeneralManager* general = GeneralManager::Instance())
        m_onGameWin = general->OnGameWin.Subscribe([self] {
            if (self) self->OnGameWin();
        });
    _resultFXCache.clear();
    if (m_FxBallCollected) {
        // The effects are created once and hidden, then reused by PlayCatchEffect, so a catch
        // creates none. Each index also selects the hide time in m_fxHideAt.
        for (int i = 0; i < kFxCacheSize; ++i) {
            GameObject& fx = engine().Instantiation(m_FxBallCollected, transform().position(), 0, nullptr);
            fx.SetActive(false);
            _resultFXCache.emplace_back(fx);
        }
    }
}

void FinalBallBucket::Start()
{
    if (SwitchThemeByCohort* themeSwitch = m_ThemeSwitcher.Get())
        if (const auto& theme = ThemeManager::CurrentTheme()) themeSwitch->ApplyMaterial(theme->WallMaterial);
    // Hidden until ShowStar swaps the extra star in for the normal background.
    if (m_ExtraStar) m_ExtraStar->gameObject().SetActive(false);
    if (m_ExtraStarBackground) m_ExtraStarBackground->SetActive(false);
}

void FinalBallBucket::OnDestroy()
{
    for (auto& fx : _resultFXCache)
        if (GameObject* o = fx.Get(); o && !o->IsDestroyed()) engine().Destroy(*o);
}

// Sizes the bucket, empties the ball list and picks the ground. The ball counters are left as they
// are.
void FinalBallBucket::Init(float m_Largeur, float _HauteurBucket,
                           const std::array<Ref<GameObject>, 2>& _GlissiereBottom)
{
    m_GlissiereBottom = _GlissiereBottom;
    m_HauteurBucket = _HauteurBucket;
    transform().SetLocalScale({m_Largeur, _HauteurBucket, m_Largeur});
    m_BallInsideList.clear();
    // Room for the trimmed list and the ball that overflows it, so normal catches never allocate.
    m_BallInsideList.reserve(static_cast<size_t>(std::max(0, TrimThreshold())) + 2);
    // This is the lowest position UpdateHauteurStep can give m_N1, which starts at 0 on the next
    // line.
    if (m_N2) m_N2->transform().SetLocalPosition({0, -m_HauteurStepMax, 0});
    if (m_N1) m_N1->transform().SetLocalPosition({0, 0, 0});
    const bool flat = m_QualityConfig.HasHorizontalFinalBallBucket;
    if (m_FlatGround) m_FlatGround->SetActive(flat);
    if (m_SteepGround) m_SteepGround->SetActive(!flat);
    if (IsPachinko)
        for (auto& slide : m_GlissiereBottom)
            if (slide) slide->SetActive(false);
}

void FinalBallBucket::InitBreakableWall(float m_Largeur)
{
    // From here on TrimThreshold, ReceiveBall, Burst and OnGameWin take their wall branches.
    m_IsBreakableWall = true;
    if (FinalBreakableWall* wall = m_FinalBreakableWall.Get())
        wall->Init(0, m_Largeur, kWallHeight, kWallGreatestSag);
}

// How many balls the list may hold. A wall keeps as many as its third star's goal, rounded; a cup,
// or a wall without a GameManager, uses the quality setting.
int FinalBallBucket::TrimThreshold() const
{
    if (m_IsBreakableWall) {
        const GameManager* gm = m_GameManager.Get();
        return gm ? math::RoundToInt(gm->m_GoalRatioStar3) : m_QualityConfig.NbBallBucketThreshold;
    }
    return m_QualityConfig.NbBallBucketThreshold;
}

// Counts the ball and reports it first, then plays whatever the bucket's form and state still
// allow. The counters and the list are complete before FinalCollectBall, since that call can lead
// to the end of the level.
void FinalBallBucket::ReceiveBall(Ball& ball)
{
    // Once the lock is open this catch area counts nothing more; only ForceReceiveBall still adds
    // to the totals.
    if (IsPachinko && PachinkoStarted) return;
    // A ball of value 5 that carries 3 adds 5 to the buffer, 1 to NbBallInside and 2 to
    // m_CarriedExtra.
    NbBallInsideBuffer = math::SaturatingAdd(NbBallInsideBuffer, ball.m_BallValue);
    NbBallInside += 1;
    m_CarriedExtra += std::max(0, ball.m_CarriedBalls - 1);
    m_BallInsideList.emplace_back(&ball);
    // May end the level at once; the catch still plays out.
    if (GameManager* gm = m_GameManager.Get())
        gm->FinalCollectBall(&ball, 0, NbBallInside, NbBallInsideBuffer, false, m_CarriedExtra);
    ball.MakeMeInsideFinalBucket();
    HapticManager::ImpactMedium();
    UpdateTextNbrBalls(NbBallInsideBuffer);
    // Read after FinalCollectBall, because a completed star can burst the bucket through the
    // starCompleted hook. A burst bucket still counts and shows its balls, but plays no sound or
    // effect and trims nothing.
    if (m_IsExplosed) return;
    if (SoundManager* sound = m_SoundManager.Get()) sound->playBallCollected();
    // The pachinko form has no catch effect, floor movement or trimming here.
    if (IsPachinko) return;
    if (m_IsBreakableWall) {
        PlayCatchEffect(ball.transform().position(), Vec3::One());
        if (FinalBreakableWall* wall = m_FinalBreakableWall.Get()) {
            const GameManager* gm = m_GameManager.Get();
            // A missing or zero goal becomes 1 to keep the division valid. With a goal of 200, a
            // buffer of 50 gives a charge of 0.25.
            const float goal = gm && gm->m_GoalRatioStar3 != 0 ? gm->m_GoalRatioStar3 : 1.0f;
            wall->UpdateCharge(static_cast<float>(NbBallInsideBuffer) / goal);
        }
    } else {
        const Vec3 floor = m_N1 ? m_N1->transform().position() : transform().position();
        const Vec3 s = transform().localScale();
        // Init puts the bucket's height in the y scale, so the effect takes the width for y as
        // well to keep its proportions.
        PlayCatchEffect(floor - Vec3{0, m_HauteurBucket, 0}, {s.x, s.x, s.z});
        UpdateHauteurStep();
    }
    Trim();
    // Trim has already run, so the camera turns here when a catch leaves exactly one ball in the
    // list, normally the first.
    if (m_BallInsideList.size() == 1)
        if (AnimCamera* cam = m_AnimCamera.Get()) cam->LookAtFinalBucket(transform().position());
}

void FinalBallBucket::Trim()
{
    // A negative threshold would become a huge size_t and switch trimming off, so it is raised to
    // 0 first.
    const int threshold = std::max(0, TrimThreshold());
    const size_t t = static_cast<size_t>(threshold);
    if (m_BallInsideList.size() <= t) return;
    // With 100 allowed and 101 listed this is 101 - 100 - 1 = 0, the oldest ball. The return above
    // keeps the unsigned subtraction from wrapping.
    const size_t index = m_BallInsideList.size() - t - 1;
    if (Ball* old = m_BallInsideList[index].Get()) {
        // A ball that left the cup and was reused by the pool is in play elsewhere: leave it be.
        const auto& hits = old->BallBucketsHitList;
        const bool stillOurs =
            std::any_of(hits.begin(), hits.end(), [this](const Ref<Bucket>& b) { return b == this; });
        if (stillOurs)
            if (BallManager* bm = BallManager::Instance()) bm->RemoveBall(*old);
    }
    // The entry goes even when its ball is gone or in play elsewhere. The counters stay, so the
    // number shown still includes trimmed balls.
    m_BallInsideList.erase(m_BallInsideList.begin() + static_cast<std::ptrdiff_t>(index));
}

// Credits a ball directly, without the hit-list test of the catch area, and without sound, catch
// effect or trimming.
void FinalBallBucket::ForceReceiveBall(Ball& _Ball, int multiplier)
{
    // A ball that carries several from a pour credits each of them, as they would one by one.
    const int credit = math::SaturatingMul(multiplier, std::max(1, _Ball.m_CarriedBalls));
    // A multiplier of 3 on a ball carrying 4 credits 12 to both counters; m_BallValue plays no
    // part here.
    NbBallInsideBuffer = math::SaturatingAdd(NbBallInsideBuffer, credit);
    NbBallInside = math::SaturatingAdd(NbBallInside, credit);
    m_BallInsideList.emplace_back(&_Ball);
    pachinkoBalls = NbBallInside;
    if (GameManager* gm = m_GameManager.Get()) {
        gm->FinalCollectBall(&_Ball, 0, NbBallInside, NbBallInsideBuffer, true);
        gm->PachinkoBallReceived(kCreditWaitSeconds);
    }
    _Ball.MakeMeInsideFinalBucket();
    HapticManager::ImpactMedium();
    UpdateTextNbrBalls(NbBallInsideBuffer);
}

// Writes the count and the goal, and also decides when the pachinko lock opens. BallsReduced is
// part of the sum: with 10 reduced and a goal of 50, a count of 40 shows as 50/50 and reaches the
// goal.
void FinalBallBucket::UpdateTextNbrBalls(int _NbrToShow)
{
    const GameManager* gm = m_GameManager.Get();
    const int reduced = gm ? gm->BallsReduced : 0;
    const int goal = gm ? gm->m_GoalStar1 : 0;
    const int shown = _NbrToShow + reduced;
    if (WorldText* text = m_TextNbrBalls.Get()) {
        text->gameObject().SetActive(true);
        std::string s = std::to_string(shown);
        s += '/';
        s += std::to_string(goal);
        text->SetText(std::move(s));
        // Keeps the count at the wall's lower limit while the wall stands; after the burst the
        // height set by Burst must not be overwritten.
        if (m_IsBreakableWall && !m_IsExplosed)
            if (const FinalBreakableWall* wall = m_FinalBreakableWall.Get()) {
                Vec3 p = text->transform().localPosition();
                p.y = wall->m_HauteurMin;
                text->transform().SetLocalPosition(p);
            }
    }
    // Stands outside the label block, so the lock opens even when there is no text to show.
    if (IsPachinko && shown >= goal && !PachinkoStarted) UnlockLock();
}

void FinalBallBucket::UnlockLock()
{
    // With the switch off, or without the SDK module, the lock opens at once. Otherwise the return
    // below leaves the opening to the callback.
    if (RemoteConfigLoader::PachinkoEndingConfig.ShowFSBeforeEnd) {
        if (PublishingSdk* sdk = engine().GetModule<PublishingSdk>()) {
            // The lock opens when the advert is over; until then each refresh at the goal asks again.
            const Ref<FinalBallBucket> self(this);
            sdk->ShowInterstitial(
                [self] {
                    if (self) self->OpenLock();
                },
                false, "Pachinko_FS");
            return;
        }
    }
    OpenLock();
}

void FinalBallBucket::OpenLock()
{
    // Makes ReceiveBall turn further balls away and stops UpdateTextNbrBalls from asking for the
    // lock again.
    PachinkoStarted = true;
    if (m_N1) m_N1->SetActive(false);
    if (m_N2) m_N2->SetActive(false);
    for (auto& a : _pachinkoAnimations)
        if (Component* c = a.Get()) c->SetEnabled(true);
    if (AnimCamera* cam = m_AnimCamera.Get())
        cam->MoveToPachinko(CenterPosition ? CenterPosition->transform().position() : transform().position());
    if (GameManager* gm = m_GameManager.Get()) gm->PachinkoBallReceived(kLockOpenWaitSeconds);
}

void FinalBallBucket::UpdateHauteurStep()
{
    // The depth grows with the number of balls, not their values: half of kBallsForDeepestFloor
    // gives half of m_HauteurStepMax, and any number beyond the full count stays at the maximum.
    const float depth = math::LerpClamped(
        0, m_HauteurStepMax, static_cast<float>(NbBallInside) / static_cast<float>(kBallsForDeepestFloor));
    // One start time and one duration for all three ramps, so the floor sinks by the depth while
    // the colliders and the trigger stretch to 1 + depth in step with it.
    const double now = engine().time().time();
    // Each ramp restarts from where the node stands now.
    if (GameObject* n1 = m_N1.Get())
        m_floorY.Start(n1->transform().localPosition().y, -depth, now, kFloorSeconds);
    if (GameObject* c = m_NColliders.Get())
        m_collidersScaleY.Start(c->transform().localScale().y, 1 + depth, now, kFloorSeconds);
    if (GameObject* t = m_NColliderTrigger.Get())
        m_triggerScaleY.Start(t->transform().localScale().y, 1 + depth, now, kFloorSeconds);
}

// Changes y alone and ignores a null node, so Update can pass its references without testing them.
void FinalBallBucket::SetNodeY(GameObject* node, float y)
{
    if (!node) return;
    Vec3 p = node->transform().localPosition();
    p.y = y;
    node->transform().SetLocalPosition(p);
}

void FinalBallBucket::SetNodeScaleY(GameObject* node, float y)
{
    if (!node) return;
    Vec3 s = node->transform().localScale();
    s.y = y;
    node->transform().SetLocalScale(s);
}

// Uses the first hidden effect of the cache. When all of them are showing, or none were created,
// the catch simply goes without one.
void FinalBallBucket::PlayCatchEffect(Vec3 position, Vec3 scale)
{
    for (size_t i = 0; i < _resultFXCache.size(); ++i) {
        GameObject* fx = _resultFXCache[i].Get();
        if (!fx || fx->activeSelf()) continue;
        fx->transform().SetPosition(position);
        fx->transform().SetLocalScale(scale);
        fx->SetActive(true);
        m_fxHideAt[i] = engine().time().time() + kFxDuration;
        return;
    }
}

int FinalBallBucket::ShownEffectCount() const
{
    int shown = 0;
    for (const auto& fx : _resultFXCache)
        if (const GameObject* o = fx.Get(); o && o->activeSelf()) ++shown;
    return shown;
}

void FinalBallBucket::Update()
{
    const double now = engine().time().time();
    for (size_t i = 0; i < _resultFXCache.size(); ++i) {
        GameObject* fx = _resultFXCache[i].Get();
        // Hiding an effect is also what frees its slot for PlayCatchEffect.
        if (fx && fx->activeSelf() && now >= m_fxHideAt[i]) fx->SetActive(false);
    }
    // Each ramp writes its value before it is tested for its end, so the last frame is still
    // applied before the ramp is switched off.
    if (m_floorY.active) {
        SetNodeY(m_N1.Get(), m_floorY.At(now));
        if (m_floorY.Finished(now)) m_floorY.active = false;
    }
    if (m_collidersScaleY.active) {
        SetNodeScaleY(m_NColliders.Get(), m_collidersScaleY.At(now));
        if (m_collidersScaleY.Finished(now)) m_collidersScaleY.active = false;
    }
    if (m_triggerScaleY.active) {
        SetNodeScaleY(m_NColliderTrigger.Get(), m_triggerScaleY.At(now));
        if (m_triggerScaleY.Finished(now)) m_triggerScaleY.active = false;
    }
    if (m_starsAlpha.active) {
        if (CanvasGroup* group = m_GroupStars.Get()) group->SetAlpha(m_starsAlpha.At(now));
        if (m_starsAlpha.Finished(now)) m_starsAlpha.active = false;
    }
}

void FinalBallBucket::UpdateStarDisplay(int m_StarID, float m_CoefRemplissage)
{
    // Stars are numbered 1 to 3 and the gauges 0 to 2; other numbers are ignored to keep the index
    // in range.
    if (m_StarID < 1 || m_StarID > 3) return;
    if (UIImage* gauge = m_ImageStar[size_t(m_StarID - 1)].Get()) gauge->SetFillAmount(m_CoefRemplissage);
    // Only the first star's progress brings the row of stars into view.
    if (m_StarID != 1) return;
    // Reported with every catch: one fade at a time is enough to bring the row in.
    if (CanvasGroup* group = m_GroupStars.Get(); group && group->alpha() < 1 && !m_starsAlpha.active)
        m_starsAlpha.Start(group->alpha(), 1, engine().time().time(), kStarRowFadeSeconds);
}

void FinalBallBucket::AffichageStarCompleted(int m_StarID)
{
    if (m_StarID >= 1 && m_StarID <= 3) {
        if (UIImage* gauge = m_ImageStar[size_t(m_StarID - 1)].Get()) {
            gauge->SetFillAmount(1);
            gauge->SetColor(m_ColorStarCompleted);
            GameObject& g = gauge->gameObject();
            // Two yoyo loops take 0.1 seconds up to 1.5 times the size and 0.1 seconds back, so
            // the gauge ends at the scale it had.
            Tweens::Scale(g, g.transform().localScale() * 1.5f, 0.1f)
                .SetLoops(2, LoopType::Yoyo)
                .SetEase(Ease::Linear);
            if (m_FxStarCompleted)
                engine().Instantiation(m_FxStarCompleted, g.transform().position(), 0, nullptr);
        }
    }
    const auto& pachinko = RemoteConfigLoader::PachinkoEndingConfig;
    // With the pachinko ending and RemoveObstacles both on, the first star is enough to burst the
    // bucket; otherwise it takes the third.
    if (pachinko.UsePachinkoEnding && pachinko.RemoveObstacles && m_StarID > 0) Burst();
    if (m_StarID == 3) Burst();
}

// A cup is handled wholly by ExploseBucket. A wall is marked as burst even when its wall object is
// missing, so later catches stop charging it.
void FinalBallBucket::Burst()
{
    if (!m_IsBreakableWall) {
        ExploseBucket();
        return;
    }
    if (FinalBreakableWall* wall = m_FinalBreakableWall.Get()) wall->Explose();
    if (m_FxBucketExplosion) engine().Instantiation(m_FxBucketExplosion, transform().position(), 0, nullptr);
    m_IsExplosed = true;
    if (WorldText* text = m_TextNbrBalls.Get()) {
        Vec3 p = text->transform().localPosition();
        p.y = kBurstWallTextY;
        text->transform().SetLocalPosition(p);
    }
}

void FinalBallBucket::ExploseBucket()
{
    if (GameObject* cup = m_CupObject.Get()) {
        cup->SetActive(false);
        if (m_FxBucketExplosion)
            engine().Instantiation(m_FxBucketExplosion, cup->transform().position(), 0, nullptr);
    }
    // The slides end with the cup they belong to; Init has already hidden them in the pachinko
    // form.
    for (auto& slide : m_GlissiereBottom)
        if (slide) slide->SetActive(false);
    if (m_QualityConfig.ReduceBallCollisionWhenBucketBreaks)
        if (BallManager* bm = BallManager::Instance()) bm->ReduceCollision(true);
    m_IsExplosed = true;
    // Replaces whichever ground Init chose with the steep one.
    if (RemoteConfigLoader::EndGameSpeedConfig.UseSlopedEnding) {
        if (m_FlatGround) m_FlatGround->SetActive(false);
        if (m_SteepGround) m_SteepGround->SetActive(true);
    }
}

void FinalBallBucket::OnGameWin()
{
    if (!m_FxWin) return;
    Vec3 at;
    // For a wall the effect sits a fixed 7.4 below the bucket. For a cup it sits m_HauteurBucket
    // below m_N1, the same place as the catch effect, and so follows the floor as it sinks.
    if (m_IsBreakableWall)
        at = transform().position() - Vec3{0, kWinFxDropOfWall, 0};
    else
        at = (m_N1 ? m_N1->transform().position() : transform().position()) - Vec3{0, m_HauteurBucket, 0};
    engine().Instantiation(m_FxWin, at, 0, nullptr);
}

// The fill can be set while the star is still hidden, since ShowStar changes only what is visible.
void FinalBallBucket::FillInBonusStar(float x)
{
    if (m_ExtraStar) m_ExtraStar->SetFillAmount(x);
}

void FinalBallBucket::ShowStar()
{
    if (m_ExtraStar) m_ExtraStar->gameObject().SetActive(true);
    if (m_ExtraStarBackground) m_ExtraStarBackground->SetActive(true);
    if (m_NormalStarBackground) m_NormalStarBackground->SetActive(false);
}

} // namespace bc
