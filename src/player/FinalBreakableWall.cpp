#include "player/FinalBreakableWall.h"

#include "gameplay/BreakableWallPart.h"
#include "gameplay/WallPartChain.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/tween/Tweens.h"

#include <algorithm>

namespace bc {

namespace {
constexpr float kChargeSeconds = 0.5f;
constexpr float kBurstSeconds = 1.0f;
} // namespace

void FinalBreakableWall::Init(int _Goal, float _Largeur, float _Hauteur, float _AmplitudeMax)
{
    (void)_Goal;
    m_Largeur = _Largeur;
    m_Hauteur = _Hauteur;
    m_AmplitudeYMax = _AmplitudeMax;
    m_NbrPart = WallPartChain::PartCount(_Largeur);
    m_WallPartList = WallPartChain::Lay(gameObject(), m_WallPartObject.Get(), m_WallPartTemplate, _Largeur,
                                        WallPartChain::LonePiece::HidesBothCaps);
    UpdateWallPartSizeDirection();
}

void FinalBreakableWall::UpdateWallPartSizeDirection()
{
    const Vec3 wall = transform().position();
    WallPartChain::AlignAll(m_WallPartList, {wall.x + m_Largeur / 2, wall.y, wall.z}, m_Hauteur);
}

void FinalBreakableWall::UpdateCharge(float _ChargeGoal)
{
    if (m_IsExplosed) return;
    // A charge still moving restarts from where it is now.
    m_chargeRamp.Start(m_Charge, _ChargeGoal, engine().time().time(), kChargeSeconds, Ease::OutSine);
}

void FinalBreakableWall::Update()
{
    if (!m_chargeRamp.active) return;
    const double now = engine().time().time();
    m_Charge = m_chargeRamp.At(now);
    ApplyCharge();
    if (m_chargeRamp.Finished(now)) m_chargeRamp.active = false;
}

void FinalBreakableWall::ApplyCharge()
{
    if (m_Largeur <= 0) return;
    for (auto& p : m_WallPartList) {
        BreakableWallPart* part = p.Get();
        if (!part) continue;
        Transform& t = part->transform();
        Vec3 local = t.localPosition();
        local.y = m_CurveWall.Evaluate((local.x + m_Largeur / 2) / m_Largeur) * m_AmplitudeYMax * m_Charge;
        m_HauteurMin = std::min(m_HauteurMin, local.y);
        t.SetLocalPosition(local);
    }
    UpdateWallPartSizeDirection();
}

void FinalBreakableWall::Explose()
{
    if (m_IsExplosed) return;
    m_IsExplosed = true;
    m_chargeRamp.active = false;
    for (auto& p : m_WallPartList) {
        BreakableWallPart* part = p.Get();
        if (!part) continue;
        const float x = part->transform().position().x;
        const float f = m_Largeur > 0 ? m_CurveWall.Evaluate((x + m_Largeur / 2) / m_Largeur) : 0.0f;
        BurstPart(*part, -f);
    }
}

void FinalBreakableWall::BurstPart(BreakableWallPart& part, float coef)
{
    GameObject& o = part.gameObject();
    // The balls resting on the segment fall through at once.
    std::vector<Collider2D*> colliders;
    o.GetComponentsInChildren(colliders, true);
    for (Collider2D* c : colliders)
        c->SetEnabled(false);
    const float u = Random::Range(-5.0f, 5.0f);
    const float v = Random::Range(-10.0f, 0.0f);
    const int z = Random::Range(-360, 360);
    const Ref<GameObject> ref(o);
    Tweens::Move(o, o.transform().position() + Vec3{u, v, 0} * coef, kBurstSeconds)
        .SetEase(Ease::Linear)
        .OnComplete([ref] {
            if (GameObject* g = ref.Get()) g->engine().Destroy(*g);
        });
    Tweens::Rotate(o, static_cast<float>(z), kBurstSeconds).SetEase(Ease::Linear);
    Tweens::Scale(o, 0.0f, kBurstSeconds).SetEase(Ease::OutSine);
}

} // namespace bc
