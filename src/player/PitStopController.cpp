#include "player/PitStopController.h"

#include "core/RemoteConfigLoader.h"
#include "core/SettingsKeys.h"
#include "gameplay/Ball.h"
#include "gameplay/BallManager.h"
#include "gameplay/Multiplicator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/TrailRenderer.h"
#include "platform/sdk/PublishingSdk.h"
#include "platform/tween/Tweens.h"
#include "player/PitStopDisablePoint.h"
#include "player/PitStopEndPoint.h"
#include "player/PitStopStarCollectible.h"
#include "player/PitStopStartPoint.h"

#include <cstddef>

namespace bc {

void PitStopController::Start()
{
    if (PitStopStartPoint* start = _startPoint.Get())
        m_onInteracted = start->_onInteracted.Subscribe([this](Ball& ball) { OnInteracted(ball); });
    if (PitStopEndPoint* end = _endPoint.Get())
        m_onFinishInteracted = end->_onInteracted.Subscribe([this](Ball& ball) { OnFinishInteracted(ball); });
    if (PitStopDisablePoint* disable = _disableEntrance.Get())
        m_onIgnored = disable->_onInteracted.Subscribe([this](Ball& ball) { OnIgnored(ball); });
    const PitStopConfig& config = RemoteConfigLoader::PitStopConfig;
    if (Multiplicator* gate = _multiplier.Get()) gate->ForceInit(config.MultiplierValue);
    for (const Ref<PitStopStarCollectible>& star : _stars)
        if (PitStopStarCollectible* s = star.Get()) s->SetStarAmount(config.StarAmount);
    ShowMarkers();
}

bool PitStopController::IsOfferAvailable() const
{
    const PitStopConfig& config = RemoteConfigLoader::PitStopConfig;
    if (config.Free) return true;
    const PublishingSdk* sdk = engine().GetModule<PublishingSdk>();
    if (!sdk) return false;
    return (config.UseRV && sdk->IsRewardedAvailable()) || (config.UseFS && sdk->IsInterstitialAvailable());
}

void PitStopController::ShowMarkers()
{
    // A taken offer keeps the mouth open whatever the adverts do now, so it still reads as open.
    const PitStopStartPoint* start = _startPoint.Get();
    const bool open = (start && start->addShown) || IsOfferAvailable();
    for (const Ref<GameObject>& o : _pipeStartArea)
        if (GameObject* marker = o.Get()) marker->SetActive(open && !Ignored);
    for (const Ref<GameObject>& o : _pipeUnavailable)
        if (GameObject* marker = o.Get()) marker->SetActive(!open && !Ignored);
}

void PitStopController::OnIgnored(Ball&)
{
    // A ball that rolls on past the mouth while its advert runs, or after the pipe has opened,
    // passes nothing by: only an offer nobody took closes.
    PitStopStartPoint* start = _startPoint.Get();
    if (!start || start->addShown) return;
    Ignored = true;
    start->Close();
    ShowMarkers();
}

void PitStopController::OnInteracted(Ball& ball)
{
    if (Ignored) return;
    // Already on its way through (it touched the mouth again while its advert ran).
    for (const HiddenBall& h : m_hidden)
        if (h.ball.Is(ball)) return;
    if (IsInsidePipe(ball)) return;
    Prefs().SetString(SettingsKeys::UsedPitStop, "true");
    const GameObject* at = _ballStartTransport.Get();
    HideAt(ball, at ? at->transform().position() : transform().position(), false);
}

void PitStopController::OnFinishInteracted(Ball& ball)
{
    for (const HiddenBall& h : m_hidden)
        if (h.ball.Is(ball)) return;
    const GameObject* exit = _ballEndTransport.Get();
    Vec3 at = exit ? exit->transform().position() : transform().position();
    // Balls that leave close together come out side by side rather than inside one another.
    at.x -= m_exitSpacing * float(m_exitSlot);
    m_exitSlot = (m_exitSlot + 1) % 3;
    HideAt(ball, at, true);
}

void PitStopController::HideAt(Ball& ball, Vec3 at, bool leaving)
{
    // A ball can reach the mouth in the last moments of its release from the bucket: that move ends
    // now, so the ball is off the bucket and stays where the pipe puts it.
    (void)Tweens::Complete(ball.gameObject());
    if (Rigidbody2D* rb = ball.m_Rigidbody.Get()) {
        rb->SetVelocity({0, 0});
        rb->SetAngularVelocity(0);
    }
    ball.transform().SetPosition(at);
    ball.gameObject().SetActive(false);
    m_hidden.push_back({BallInPlayRef(ball), engine().time().time() + kHiddenSeconds, at, leaving});
    // At once: the watch may look before this component's next Update.
    KeepWatchHeld(true);
}

void PitStopController::ShowAgain(Ball& ball, Vec3 at, Vec2 velocity)
{
    ball.transform().SetPosition(at);
    ball.gameObject().SetActive(true);
    if (Rigidbody2D* rb = ball.m_Rigidbody.Get()) {
        rb->SetBodyType(RigidbodyType2D::Dynamic);
        rb->SetVelocity(velocity);
    }
    // No streak from where the ball vanished.
    for (const Ref<TrailRenderer>& t : ball.m_Trail)
        if (TrailRenderer* trail = t.Get()) trail->Clear();
    if (TrailRenderer* trail = ball.m_TrailRenderer.Get()) trail->Clear();
}

bool PitStopController::IsInsidePipe(const Ball& ball) const
{
    if (m_pipeInside.size() < 3) return false;
    const Vec3 local = transform().InverseTransformPoint(ball.transform().position());
    const Vec2 p{local.x, local.y};
    // Inside a convex polygon: on the same side of every edge, whichever way it winds.
    bool anyLeft = false, anyRight = false;
    for (size_t i = 0; i < m_pipeInside.size(); ++i) {
        const Vec2 a = m_pipeInside[i];
        const Vec2 b = m_pipeInside[(i + 1) % m_pipeInside.size()];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        anyLeft = anyLeft || cross > 0;
        anyRight = anyRight || cross < 0;
    }
    return !(anyLeft && anyRight);
}

int PitStopController::BallsInPipe()
{
    int n = 0;
    for (const HiddenBall& h : m_hidden)
        if (h.ball.Get() && !IsInsidePipe(*h.ball.Get())) ++n;
    // Until the pipe has opened no ball can be inside it.
    const PitStopStartPoint* start = _startPoint.Get();
    if (start && start->addShown)
        if (BallManager* balls = BallManager::Instance(); balls && balls->m_Pool)
            balls->m_Pool->ForEachEnabled([&](Ball& ball) {
                if (IsInsidePipe(ball)) ++n;
            });
    return n;
}

void PitStopController::KeepWatchHeld(bool busy)
{
    if (busy == m_watchHold.IsHeld()) return;
    if (!busy) {
        m_watchHold.Release();
        return;
    }
    if (GameManager* game = GameManager::Instance()) m_watchHold = game->HoldStoppedBallWatch();
}

void PitStopController::Update()
{
    const double now = engine().time().time();
    // In the order they were hidden, so the same run shows them in the same order.
    for (size_t i = 0; i < m_hidden.size();) {
        HiddenBall& h = m_hidden[i];
        Ball* ball = h.ball.Get();
        if (!ball) {
            m_hidden.erase(m_hidden.begin() + std::ptrdiff_t(i));
            continue;
        }
        if (now < h.showAt) {
            ++i;
            continue;
        }
        ShowAgain(*ball, h.at, h.leaving ? m_exitVelocity : Vec2{0, 0});
        if (h.leaving)
            if (GameManager* game = GameManager::Instance()) ++game->Stats.pitStopBalls;
        m_hidden.erase(m_hidden.begin() + std::ptrdiff_t(i));
    }
    KeepWatchHeld(BallsInPipe() > 0);
    ShowMarkers();
}

} // namespace bc
