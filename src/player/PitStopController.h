#pragma once
#include "core/GameManager.h"
#include "gameplay/BallInPlayRef.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <vector>

namespace bc {

class Ball;
class GameObject;
class Multiplicator;
class PitStopDisablePoint;
class PitStopEndPoint;
class PitStopStarCollectible;
class PitStopStartPoint;

/// A side pipe on the right wall of a step. Balls that reach its mouth once the offer is taken are
/// carried into the pipe, fall through its strong multiplying gate and its star pickup, and are put
/// back into the level below it. Every reference is set by the template.
class PitStopController : public Component {
public:
    Ref<PitStopStartPoint> _startPoint;
    Ref<PitStopDisablePoint> _disableEntrance;
    Ref<PitStopEndPoint> _endPoint;
    /// Where a ball is put on entering the pipe, and on leaving it.
    Ref<GameObject> _ballStartTransport;
    Ref<GameObject> _ballEndTransport;
    /// The gate inside the pipe; its factor is the remote record's MultiplierValue.
    Ref<Multiplicator> _multiplier;
    /// Shown while the offer can be taken (or has been), and while it cannot; neither once it has
    /// been passed by.
    std::vector<Ref<GameObject>> _pipeStartArea;
    std::vector<Ref<GameObject>> _pipeUnavailable;
    std::vector<Ref<PitStopStarCollectible>> _stars;
    /// The offer has been passed by.
    bool Ignored = false;

    /// The inside of the pipe, a convex polygon in the pit stop's local space: a ball whose centre
    /// is there is on its way through.
    std::vector<Vec2> m_pipeInside;
    /// Room between the balls put out together, along x (local units).
    float m_exitSpacing = 0.45f;
    /// Velocity of a ball put back into the level: out of the pipe's outlet.
    Vec2 m_exitVelocity{0, 0};
    /// Where a ball falling from above lands on the mouth: from x, to x, in local units.
    Vec2 m_mouthCatchX{-2.2f, -0.6f};
    /// Game seconds a ball stays out of sight on entering the pipe, and again on leaving it.
    static constexpr double kHiddenSeconds = 1.0;

    /// The remote record lets the offer be taken now: for free, or through an advert it allows
    /// that the SDK can show.
    [[nodiscard]] bool IsOfferAvailable() const;
    /// Balls on their way through the pipe: out of sight on entering or leaving, or inside it.
    [[nodiscard]] int BallsInPipe();

protected:
    void Start() override;
    void Update() override;

private:
    /// The mouth took a ball in.
    void OnInteracted(Ball& ball);
    /// A ball reached the bottom of the pipe.
    void OnFinishInteracted(Ball& ball);
    /// A ball went by the mouth.
    void OnIgnored(Ball& ball);
    void HideAt(Ball& ball, Vec3 at, bool leaving);
    void ShowAgain(Ball& ball, Vec3 at, Vec2 velocity);
    [[nodiscard]] bool IsInsidePipe(const Ball& ball) const;
    void ShowMarkers();
    /// Holds the level controller's stopped-ball watch while a ball is on its way through.
    void KeepWatchHeld(bool busy);

    /// A ball out of sight, due to be shown again.
    struct HiddenBall {
        BallInPlayRef ball;
        double showAt = 0;
        Vec3 at;
        bool leaving = false;
    };
    std::vector<HiddenBall> m_hidden;
    int m_exitSlot = 0;
    GameManager::BallWatchHold m_watchHold;
    Connection m_onInteracted, m_onFinishInteracted, m_onIgnored;
};

} // namespace bc
