/*
 * Catches balls, keeps count of them and lets them out again. ReceiveBall raises both counters,
 * reports the catch, hands the ball to the BallManager and starts the effect, text and bounce;
 * RemoveBall lowers the counters and sends a ball through the spout. NbBallInsideBuffer holds the
 * balls' summed value and drives the shown number, while NbBallInside counts physical balls, so
 * the two can differ. Awake has to build the effect pool and store N1's rest height before the
 * first catch; Update then hides expired effects and advances the bounce on engine time.
 */
#include "player/BallBucket.h"

#include "core/Cohort.h"
#include "core/GameManager.h"
#include "core/RemoteConfigLoader.h"
#include "device/HapticManager.h"
#include "device/SoundManager.h"
#include "gameplay/Ball.h"
#include "gameplay/BallCollectFX.h"
#include "gameplay/BallManager.h"
#include "meta/ShopManager.h"
#include "platform/core/Math.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Renderable.h"
#include "platform/render/WorldText.h"
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <string>

namespace bc {

namespace {
constexpr float kBounceDepth = -0.25f;
constexpr float kBounceSeconds = 0.2f;
constexpr float kMoveDownDistance = 12.0f;
constexpr float kWideTextY = -1.2f;
} // namespace

void BallBucket::Awake()
{
    m_GameManager = GameManager::Instance();
    m_SoundManager = SoundManager::Instance();
    if (ShopManager* shop = ShopManager::Instance())
        m_skinChanged = shop->OnSkinChanged.Subscribe([this] { LoadSkin(); });
    LoadSkin();
    if (RemoteConfigLoader::BiggerLevelConfig.IsEnabled && m_TextNbrBalls) {
        Transform& t = m_TextNbrBalls->transform();
        Vec3 p = t.localPosition();
        p.y = kWideTextY;
        t.SetLocalPosition(p);
    }
    // Read before any bounce moves N1, since this is the height every bounce returns to.
    if (m_N1) m_N1RestY = m_N1->transform().localPosition().y;
    _resultFXCache.clear();
    if (m_FxBallCollected) {
        // The effects are created hidden and reused. Each pass adds one entry, so an index into
        // this pool is also the index into m_fxHideAt, which has kFxCacheSize slots.
        for (int i = 0; i < kFxCacheSize; ++i) {
            GameObject& fx = engine().Instantiation(m_FxBallCollected, transform().position(), 0, nullptr);
            fx.SetActive(false);
            _resultFXCache.emplace_back(fx.GetComponent<BallCollectFX>());
        }
    }
    m_BallInsideList.reserve(256);
}

void BallBucket::OnDestroy()
{
    // The effects live at the top of the scene so the bucket's scale does not reach them.
    for (auto& fx : _resultFXCache)
        if (BallCollectFX* f = fx.Get(); f && !f->gameObject().IsDestroyed())
            engine().Destroy(f->gameObject());
}

void BallBucket::Init(float m_Largeur, float m_HauteurBucket)
{
    if (m_N3) m_N3->transform().SetLocalScale({m_Largeur, m_HauteurBucket, m_Largeur});
    // Clears the list alone; the two counters are reset by RemoveAllBalls.
    m_BallInsideList.clear();
    if (m_HandObject && IsCohort(CohortNames::NoHand)) m_HandObject->SetActive(false);
}

void BallBucket::ReceiveBall(Ball& ball)
{
    if (!m_IsReceiving && !m_IsReceivingExtraBalls) return;
    m_BallInsideList.emplace_back(&ball);
    // A ball worth 3 adds 3 here but 1 to NbBallInside. The saturating sum stops at the integer
    // limit instead of overflowing.
    NbBallInsideBuffer = math::SaturatingAdd(NbBallInsideBuffer, ball.m_BallValue);
    NbBallInside += 1;
    ball.MakeMeInsideBucket(*this);
    // May complete the step at once; the rest of the catch still plays.
    if (!m_IsReceivingExtraBalls)
        if (GameManager* gm = m_GameManager.Get()) gm->CollectBall(&ball, NbBallInside);
    // Comes after CollectBall, which still needs the ball.
    if (BallManager* bm = BallManager::Instance()) bm->RemoveBall(ball);
    PlayCatchEffect();
    HapticManager::ImpactMedium();
    UpdateTextNbrBalls(NbBallInsideBuffer);
    if (GameObject* n1 = m_N1.Get()) {
        // A bounce still running ends where it was going before the next one starts.
        const double now = engine().time().time();
        Vec3 p = n1->transform().localPosition();
        p.y = kBounceDepth;
        n1->transform().SetLocalPosition(p);
        m_bounce.Start(kBounceDepth, m_N1RestY, now, kBounceSeconds);
    }
    if (SoundManager* sound = m_SoundManager.Get()) sound->playBallCollected();
}

// Takes the first hidden effect in the pool. When all ten are showing, the catch plays without
// one.
void BallBucket::PlayCatchEffect()
{
    const double now = engine().time().time();
    const Vec3 scale = m_N3 ? m_N3->transform().localScale() : Vec3::One();
    for (size_t i = 0; i < _resultFXCache.size(); ++i) {
        BallCollectFX* fx = _resultFXCache[i].Get();
        if (!fx || fx->gameObject().activeSelf()) continue;
        Transform& t = fx->gameObject().transform();
        t.SetPosition(transform().position());
        t.SetRotation(0);
        // The width is used for y as well, so a bucket 4 wide and 2 high gets an effect scaled 4
        // by 4 that is not squashed.
        t.SetLocalScale({scale.x, scale.x, scale.z});
        fx->gameObject().SetActive(true);
        fx->RestAnim();
        m_fxHideAt[i] = now + kFxDuration;
        return;
    }
}

int BallBucket::ShownEffectCount() const
{
    int shown = 0;
    for (const auto& fx : _resultFXCache)
        if (const BallCollectFX* f = fx.Get(); f && f->gameObject().activeSelf()) ++shown;
    return shown;
}

void BallBucket::Update()
{
    const double now = engine().time().time();
    for (size_t i = 0; i < _resultFXCache.size(); ++i) {
        BallCollectFX* fx = _resultFXCache[i].Get();
        if (fx && fx->gameObject().activeSelf() && now >= m_fxHideAt[i]) fx->gameObject().SetActive(false);
    }
    if (m_bounce.active) {
        if (GameObject* n1 = m_N1.Get()) {
            Vec3 p = n1->transform().localPosition();
            p.y = m_bounce.At(now);
            n1->transform().SetLocalPosition(p);
        }
        // Tested after the height is written, so the frame that ends the bounce still places N1.
        if (m_bounce.Finished(now)) m_bounce.active = false;
    }
}

void BallBucket::RemoveBall(Ball& ball, int ballCount, int carry)
{
    if (GameManager* gm = m_GameManager.Get())
        gm->BallsReduced = math::SaturatingAdd(gm->BallsReduced, ballCount - 1);
    // With 3 left, a carry of 5 becomes 3. With 0 left it still becomes 1, which takes the buffer
    // to -1 while the text shows 0.
    const int carried = std::max(1, std::min(carry, NbBallInsideBuffer));
    NbBallInside -= 1;
    NbBallInsideBuffer -= carried;
    // A ball carrying just one keeps the value it came with.
    if (carried > 1) {
        ball.SetBallValue(carried);
        ball.m_CarriedBalls = carried;
    }
    UpdateTextNbrBalls(NbBallInsideBuffer);
    // Parented so that the ball follows the bucket while it moves out of the spout.
    ball.gameObject().SetParent(&gameObject(), true);
    // A missing spout marker is replaced by the bucket's own transform, so ReleaseMe still gets
    // two valid ends.
    const Transform& out1 = m_PositionBallOut1 ? m_PositionBallOut1->transform() : transform();
    const Transform& out2 = m_PositionBallOut2 ? m_PositionBallOut2->transform() : transform();
    ball.ReleaseMe(out1, out2);
}

void BallBucket::RemoveAllBalls()
{
    NbBallInside = 0;
    NbBallInsideBuffer = 0;
}

void BallBucket::MoveMeTo(float m_PosX)
{
    Rigidbody2D* rb = m_Rigidbody.Get();
    if (!rb) return;
    // Kept because the body does not move until the physics step. After a call with 3 while the
    // body stands at 2, BodyX returns 3 as long as the move is pending.
    m_moveTargetX = m_PosX;
    rb->MovePosition({m_PosX, rb->position().y});
}

float BallBucket::BodyX() const
{
    const Rigidbody2D* rb = m_Rigidbody.Get();
    if (!rb) return transform().position().x;
    return rb->IsMoving() ? m_moveTargetX : rb->position().x;
}

void BallBucket::InclineMe(float m_RotZ, float m_Timing)
{
    if (m_N2) Tweens::LocalRotate(*m_N2, m_RotZ, m_Timing).SetEase(Ease::OutSine);
    if (m_LigneViseur) Tweens::LocalRotate(*m_LigneViseur, -m_RotZ, m_Timing).SetEase(Ease::OutSine);
}

void BallBucket::ShowLigneViseur()
{
    if (m_LigneViseur && !m_LigneViseur->activeSelf()) m_LigneViseur->SetActive(true);
}

void BallBucket::HideLigneViseur()
{
    Renderable* sprite = m_SpriteLigneViseur.Get();
    if (!sprite) return;
    // The tween runs for a second and may outlast the sprite, so its callbacks hold a Ref and test
    // it on each use.
    Ref<Renderable> ref(sprite);
    Tweens::Fade(
        *sprite, [ref] { return ref ? ref->color() : Color::Clear(); },
        [ref](const Color& c) {
            if (ref) ref->SetColor(c);
        },
        0.0f, 1.0f)
        .SetEase(Ease::Linear);
}

void BallBucket::MoveMeDown()
{
    // Relative, so a bucket at y 5 ends at -7.
    Tweens::MoveY(gameObject(), -kMoveDownDistance, 1.0f).SetRelative().SetDelay(0.5f).SetEase(Ease::Linear);
}

void BallBucket::UpdateTextNbrBalls(int _NbrToShow)
{
    WorldText* text = m_TextNbrBalls.Get();
    if (!text) return;
    // The buffer can fall below zero in RemoveBall, but the player never sees a negative count.
    text->SetText(std::to_string(std::max(0, _NbrToShow)));
    if (!text->gameObject().activeSelf()) text->gameObject().SetActive(true);
}

void BallBucket::SetCollidersEnabled(bool enabled)
{
    for (auto& c : m_ColliderList)
        if (Collider2D* collider = c.Get()) collider->SetEnabled(enabled);
}

void BallBucket::DisableAllColliders()
{
    SetCollidersEnabled(false);
}

void BallBucket::ActiveAllColliders()
{
    SetCollidersEnabled(true);
}

void BallBucket::FreezeAllBallsInside()
{
    for (auto& b : m_BallInsideList)
        if (Ball* ball = b.Get()) ball->FreezeMeInsideBucket(*this);
}

void BallBucket::UnfreezeAllBallsInside()
{
    for (auto& b : m_BallInsideList)
        if (Ball* ball = b.Get()) ball->UnfreezeMeInsideBucket();
}

void BallBucket::UpdateMesh()
{
    // With 50 balls the scale is 1.5. It is computed from the list size, not multiplied onto the
    // current scale, so repeated calls do not compound.
    const float s = 1.0f + 0.01f * static_cast<float>(m_BallInsideList.size());
    transform().SetLocalScale({s, s, s});
}

void BallBucket::LoadSkin()
{
    ShopManager* shop = ShopManager::Instance();
    GameObject* holder = m_modeContent.Get();
    if (!shop || !holder) return;
    // The old skin goes before the new cup is looked up, so the holder stays empty when there is
    // no cup or prefab. The reset keeps a later call from destroying the same object again.
    if (GameObject* old = m_cacheSkin.Get()) engine().Destroy(*old);
    m_cacheSkin.Reset();
    const ItemPtr cup = RemoteConfigLoader::DrawerShopConfig.Enabled ? shop->CurrentlySelected(ItemType::Cup)
                                                                     : shop->GetDefault(ItemType::Cup);
    if (!cup || !cup->Prefab) return;
    GameObject& skin = engine().Instantiation(cup->Prefab, {}, 0, holder);
    // Clears the local pose so the cup sits exactly on its holder, wherever Instantiation put it.
    skin.transform().SetLocalPosition({});
    skin.transform().SetLocalRotation(0);
    m_cacheSkin = Ref<GameObject>(skin);
}

} // namespace bc
