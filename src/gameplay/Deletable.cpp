/*
 * Lets the player delete an obstacle by touch, after an advert if one is required, until its step
 * begins. Start decides once whether the offer stands and subscribes to touches and the step event
 * only if it does, so SetDeletable must come before Start to count. A touch goes through
 * OnDeleteClicked to AdDone, directly or from the advert's callback, and on to RemovalSequence.
 * The flags m_isAdPlaying, m_removing and m_frozen block a second advert, a second removal, or one
 * begun after the step has started.
 */
#include "gameplay/Deletable.h"

#include "core/GameManager.h"
#include "core/RemoteConfigLoader.h"
#include "gameplay/InteractiveAdvert.h"
#include "gameplay/Obstacle.h"
#include "gameplay/Switch.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "player/TouchArea.h"

namespace bc {

namespace {
void Show(GameObject* object, bool shown)
{
    if (object) object->SetActive(shown);
}
template <class T> GameObject* ObjectOf(const Ref<T>& component)
{
    T* c = component.Get();
    return c ? &c->gameObject() : nullptr;
}
} // namespace

void Deletable::SetDeletable(bool isDeletable)
{
    m_isDeletable = isDeletable;
    Show(ObjectOf(m_SwitchButton), isDeletable);
}

bool Deletable::IsShownDeletable() const
{
    const GameObject* button = ObjectOf(m_SwitchButton);
    return button && button->activeSelf();
}

void Deletable::Start()
{
    m_useAd = InteractiveAdvert::IsNeeded(engine(),
                                          RemoteConfigLoader::InteractiveObstacleConfig.UseAdForDeletable);
    // Both are needed: the record's test alone would offer every obstacle carrying this component.
    m_offered =
        RemoteConfigLoader::InteractiveObstacleConfig.IsEnabledAndGameCountIsEnough() && m_isDeletable;
    if (m_offered)
        if (const Obstacle* obstacle = gameObject().GetComponent<Obstacle>()) LayOut(obstacle->Size());
    ShowAll(m_offered);
    if (!m_offered) return;
    if (GameManager* gm = GameManager::Instance())
        m_onDisableDynamicObstacle =
            gm->OnDisableDynamicObstacle.Subscribe([this](int step) { OnDisableDynamicObstacle(step); });
    if (TouchArea* area = m_TouchArea.Get())
        m_onTouched = area->OnTouched.Subscribe([this] { OnDeleteClicked(); });
}

void Deletable::LayOut(Vec2 size)
{
    // The button sits on the obstacle's top edge; the touch area covers the obstacle and the
    // button, the no-start area a little more.
    auto place = [](GameObject* o, Vec2 at, Vec2 scale) {
        if (!o) return;
        const float z = o->transform().localPosition().z;
        o->transform().SetLocalPosition({at.x, at.y, z});
        // A zero scale means keep the present one, as for the button, which is only moved.
        if (scale.x > 0) o->transform().SetLocalScale({scale.x, scale.y, 1});
    };
    // For a 2 by 1 obstacle, top is 1.05 and bottom -0.5, so both areas centre on y 0.275; the
    // touch area is scaled to 2 by 1.55 and the no-start area to 2.6 by 2.15.
    const float top = size.y / 2 + kButtonRadius;
    const float bottom = -size.y / 2;
    const Vec2 centre{0, (top + bottom) / 2};
    place(ObjectOf(m_SwitchButton), {0, size.y / 2}, {});
    place(ToucheArea.Get(), centre, {size.x, top - bottom});
    place(NoStartToucheArea.Get(), centre, {size.x + 2 * kNoStartMargin, top - bottom + 2 * kNoStartMargin});
}

void Deletable::ShowAll(bool shown)
{
    Show(ObjectOf(m_SwitchButton), shown);
    Show(ObjectOf(m_TouchArea), shown);
    Show(ObjectOf(m_NoStartArea), shown);
    Show(RVIcon.Get(), shown && m_useAd);
    Show(NoStartToucheArea.Get(), shown);
    Show(ToucheArea.Get(), shown);
}

void Deletable::OnDeleteClicked()
{
    // One advert at a time, and nothing more once the obstacle is going or its step has begun.
    if (!m_offered || m_frozen || m_removing || m_isAdPlaying) return;
    if (!m_useAd) {
        AdDone();
        return;
    }
    m_isAdPlaying = true;
    // The obstacle may be gone before the advert ends, so the callback holds a Ref and gives up
    // when it is empty. An advert that unlocks nothing only clears the flag, and the player can
    // touch again.
    const Ref<Deletable> self(this);
    InteractiveAdvert::Show(engine(), kInterstitialPlacement, kRewardedPlacement, [self](bool unlocked) {
        Deletable* d = self.Get();
        if (!d) return;
        d->m_isAdPlaying = false;
        if (unlocked) d->AdDone();
    });
}

void Deletable::AdDone()
{
    // Tested again because the step may have begun while the advert was playing.
    if (m_frozen || m_removing) return;
    // Set before the sequence starts, so touches while the switch plays cannot start another
    // removal.
    m_removing = true;
    StartCoroutine(RemovalSequence());
    UnlockAd(m_Step);
    InteractiveAdvert::UnlockStepIfOneForAll(engine(), m_Step);
}

Task Deletable::RemovalSequence()
{
    if (Switch* button = m_SwitchButton.Get())
        co_await button->SwitchOn(kSwitchSeconds);
    else
        co_await wait(kSwitchSeconds);
    m_onTouched.Disconnect();
    Show(ObjectOf(m_TouchArea), false);
    Show(ObjectOf(m_NoStartArea), false);
    // Everything under the obstacle goes with it: balls fall through where it stood.
    gameObject().SetActive(false);
}

void Deletable::UnlockAd(int step)
{
    if (step != m_Step) return;
    m_useAd = false;
    Show(RVIcon.Get(), false);
}

void Deletable::OnDisableDynamicObstacle(int step)
{
    if (step != m_Step) return;
    m_frozen = true;
    Show(ObjectOf(m_SwitchButton), false);
    Show(NoStartToucheArea.Get(), false);
    Show(ToucheArea.Get(), false);
    // This also clears m_useAd, yet a later touch deletes nothing because OnDeleteClicked tests
    // m_frozen first.
    UnlockAd(m_Step);
}

} // namespace bc
