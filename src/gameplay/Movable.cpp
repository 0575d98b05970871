/*
 * Runs a gate that the player can drag sideways once an advert has unlocked it. Init builds the
 * walls and guide line, and Start decides whether the gate is offered and only then listens for
 * drags and for its step's release. A drag reaches OnTranslated, which starts the advert while
 * m_useAd holds and moves the body afterwards. Init has to come before Start, which shows or hides
 * the guide line Init created.
 */
#include "gameplay/Movable.h"

#include "core/GameManager.h"
#include "core/RemoteConfigLoader.h"
#include "gameplay/InteractiveAdvert.h"
#include "gameplay/MovingGateWalls.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody2D.h"
#include "views/PointerSlider.h"

#include <algorithm>

namespace bc {

namespace {
void Show(const Ref<GameObject>& object, bool shown)
{
    if (GameObject* o = object.Get()) o->SetActive(shown);
}
} // namespace

void Movable::Init(Vec2& _size, float _posMax)
{
    m_posXMax = _posMax;
    // _size is the obstacle's own m_size, so the visual sized after this call also becomes 4 wide.
    _size.x = 4;
    BuildMovingGateWalls(gameObject(), m_patternWall, _size.y);
    // The line gets no parent, so it stays centred on the level while the gate slides.
    if (m_dotLine)
        m_dotLineInstance = Ref<GameObject>(
            engine().Instantiation(m_dotLine, {0, transform().position().y, 0.5f}, 0, nullptr));
    LayOutControls(_size.y);
}

void Movable::LayOutControls(float height)
{
    // The handle hangs under the gate; the touch area spans the walls' ends to the handle's
    // bottom, and the no-start area leaves a margin around it for a clumsy finger.
    const float handleY = -height / 2 - kHandleDrop;
    // The 0.2 matches how far the side walls reach past the gate. For height 2, top is 1.2,
    // handleY -1.6 and bottom -2.05, so the touch area is 3.25 high, centred at -0.425.
    const float top = height / 2 + 0.2f;
    const float bottom = handleY - kHandleHalfHeight;
    const float centre = (top + bottom) / 2;
    auto place = [](const Ref<GameObject>& object, Vec2 at, Vec2 size) {
        GameObject* o = object.Get();
        if (!o) return;
        // Each object keeps its own z, so the layout does not change which one lies in front.
        const float z = o->transform().localPosition().z;
        o->transform().SetLocalPosition({at.x, at.y, z});
        o->transform().SetLocalScale({size.x, size.y, 1});
    };
    if (GameObject* handle = UIHandle.Get()) {
        const float z = handle->transform().localPosition().z;
        handle->transform().SetLocalPosition({0, handleY, z});
    }
    place(ToucheArea, {0, centre}, {4.5f, top - bottom});
    place(NoStartToucheArea, {0, centre}, {4.5f + 2 * kNoStartMargin, top - bottom + 2 * kNoStartMargin});
}

void Movable::Start()
{
    m_body = gameObject().GetComponent<Rigidbody2D>();
    m_targetX = transform().position().x;
    m_useAd =
        InteractiveAdvert::IsNeeded(engine(), RemoteConfigLoader::InteractiveObstacleConfig.UseAdForMovable);
    // m_useAd is also false when no advert is available, so such a gate is not offered at all.
    m_offered = RemoteConfigLoader::InteractiveObstacleConfig.IsEnabledAndGameCountIsEnough() && m_useAd;
    ShowControls(m_offered);
    Show(RVIcon, m_offered && m_useAd);
    // A gate that is not offered never subscribes, so drags cannot reach it.
    if (!m_offered) return;
    if (!m_body) Log::Error("Movable '" + gameObject().name + "' has no rigid body to move it by");
    if (PointerSlider* slider = m_pointerSlider.Get())
        m_onTranslated = slider->OnTranslated.Subscribe([this](Vec3 t) { OnTranslated(t); });
    if (GameManager* gm = GameManager::Instance())
        m_onDisableDynamicObstacle =
            gm->OnDisableDynamicObstacle.Subscribe([this](int step) { OnDisableDynamicObstacle(step); });
}

void Movable::ShowControls(bool shown)
{
    Show(UIHandle, shown);
    Show(m_dotLineInstance, shown);
    Show(NoStartToucheArea, shown);
    Show(ToucheArea, shown);
}

void Movable::OnTranslated(Vec3 translation)
{
    if (!m_CanBeMoved) return;
    // A locked gate never moves, not even while its advert runs: the drag only asks for it.
    if (m_useAd) {
        // A drag reports many times; the flag keeps one drag from starting several adverts.
        if (!m_isAdPlaying) PlayAd();
        return;
    }
    Rigidbody2D* body = m_body.Get();
    if (!body) return;
    // The target, not the body, carries the drag: several frames may pass between two physics steps.
    m_targetX = std::clamp(m_targetX + translation.x, -m_posXMax, m_posXMax);
    body->MovePosition({m_targetX, body->position().y});
}

void Movable::PlayAd()
{
    // Set before Show, because without an SDK the callback runs inside that call and clears the
    // flag; set afterwards, it would stay true and block later requests.
    m_isAdPlaying = true;
    if (!m_useAd) {
        AdDone();
        return;
    }
    // The gate may be gone when the advert ends, so the callback holds a Ref and checks it instead
    // of using this.
    const Ref<Movable> self(this);
    InteractiveAdvert::Show(engine(), kInterstitialPlacement, kRewardedPlacement, [self](bool unlocked) {
        Movable* m = self.Get();
        if (!m) return;
        m->m_isAdPlaying = false;
        // Without an unlock m_useAd stays true, and the next drag can ask again.
        if (unlocked) m->AdDone();
    });
}

void Movable::AdDone()
{
    m_isAdPlaying = false;
    UnlockAd(m_Step);
    InteractiveAdvert::UnlockStepIfOneForAll(engine(), m_Step);
}

void Movable::UnlockAd(int step)
{
    // UnlockStepIfOneForAll calls this on every movable gate, so the step test is what limits the
    // unlock.
    if (step != m_Step) return;
    m_useAd = false;
    Show(RVIcon, false);
}

void Movable::OnDisableDynamicObstacle(int step)
{
    if (step != m_Step) return;
    // OnTranslated tests this first, so an advert ending after the freeze may still unlock the
    // gate but cannot make it move.
    m_CanBeMoved = false;
    ShowControls(false);
    // The advert icon goes too: a frozen gate offers nothing more.
    Show(RVIcon, false);
}

} // namespace bc
