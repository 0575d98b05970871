#pragma once
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "player/Bucket.h"
#include "player/ValueRamp.h"

#include <array>
#include <vector>

namespace bc {

class Ball;
class BallCollectFX;
class BoxCollider2D;
class Collider2D;
class GameManager;
class Renderable;
class Rigidbody2D;
class SoundManager;
class Transform;
class WorldText;

/// The bucket of one step. While receiving it catches the balls falling through the step above,
/// counts them, reports each catch to the level controller and hands the ball back to the pool;
/// once it is the controlled bucket the player drags it and tips it over, and its balls come back
/// into play one at a time at its spout.
class BallBucket : public Bucket {
public:
    /// How many catch effects the bucket keeps and reuses.
    static constexpr int kFxCacheSize = 10;
    /// Seconds a catch effect stays shown.
    static constexpr float kFxDuration = 0.2f;

    /// The bucket's body; horizontal moves go through it.
    Ref<Rigidbody2D> m_Rigidbody;
    /// Every ball caught during the level, in order of arrival; never shortened.
    std::vector<Ref<Ball>> m_BallInsideList;
    Ref<GameManager> m_GameManager;
    /// Bounces when a ball is caught.
    Ref<GameObject> m_N1;
    /// Tips over when the player presses.
    Ref<GameObject> m_N2;
    /// Scaled to the bucket's width and height.
    Ref<GameObject> m_N3;
    Ref<BoxCollider2D> m_Collider;
    /// Start and end of a released ball's short exit move.
    Ref<GameObject> m_PositionBallOut1;
    Ref<GameObject> m_PositionBallOut2;
    /// Switched off when a release begins.
    std::vector<Ref<Collider2D>> m_ColliderList;
    /// Receiving bucket of the current step.
    bool m_IsReceiving = false;
    /// Accepts balls outside the step count (the extra-balls offer before play).
    bool m_IsReceivingExtraBalls = false;
    /// Controlled bucket of the current step.
    bool m_IsContener = false;
    /// The aiming line and its picture.
    Ref<GameObject> m_LigneViseur;
    Ref<Renderable> m_SpriteLigneViseur;
    /// The count shown on the bucket.
    Ref<WorldText> m_TextNbrBalls;
    /// Catch effect; its root carries a BallCollectFX. May be empty (no effects).
    Template m_FxBallCollected;
    Ref<SoundManager> m_SoundManager;
    /// Hidden for the cohort "AB_NoHand".
    Ref<GameObject> m_HandObject;
    /// Parent of the cup skin.
    Ref<GameObject> m_modeContent;
    /// The cup skin shown now.
    Ref<GameObject> m_cacheSkin;
    /// Physical balls caught minus balls released; may go to zero or below while the buffer is
    /// still positive (balls worth more than one, balls added by other parts).
    int NbBallInside = 0;
    std::vector<Ref<BallCollectFX>> _resultFXCache;

    /// Sizes the bucket (m_N3 to width × height × width) and starts an empty ball list.
    void Init(float m_Largeur, float m_HauteurBucket);
    void ReceiveBall(Ball& ball) override;
    /// A ball created for this bucket's release: `ballCount` − 1 balls go to the level's reduced
    /// tally, and the ball leaves through the spout. It carries up to `carry` of the balls held
    /// (never more than are left, at least 1): the shown count drops by that many, the physical
    /// count by one, and the ball's value and carried count become that many.
    void RemoveBall(Ball& ball, int ballCount, int carry = 1);
    /// Empties the counts (the text keeps its number until the next refresh); ends a release.
    void RemoveAllBalls();
    /// Moves the body to x in the next physics step, keeping its y.
    void MoveMeTo(float m_PosX);
    /// The body's x once its pending move is done (the physics steps less often than frames, so
    /// the body itself may still stand where it was a frame ago).
    [[nodiscard]] float BodyX() const;
    /// Tips m_N2 to m_RotZ degrees and the aiming line the other way, over m_Timing seconds.
    void InclineMe(float m_RotZ, float m_Timing);
    void ShowLigneViseur();
    /// Fades the aiming line out over 1 s.
    void HideLigneViseur();
    /// After 0.5 s, moves the bucket down 12 units over 1 s.
    void MoveMeDown();
    /// Shows max(0, n).
    void UpdateTextNbrBalls(int _NbrToShow);
    void DisableAllColliders();
    void ActiveAllColliders();
    void FreezeAllBallsInside();
    void UnfreezeAllBallsInside();
    /// Grows the bucket by 1 % per ball ever caught.
    void UpdateMesh();
    /// Shows the cup skin: the equipped one when the drawer shop is on, else the default cup.
    /// Runs again on every change of an equipped skin.
    void LoadSkin();

    /// Catch effects showing now.
    [[nodiscard]] int ShownEffectCount() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetCollidersEnabled(bool enabled);
    void PlayCatchEffect();

    std::array<double, kFxCacheSize> m_fxHideAt{};
    int m_fxShown = 0;
    float m_N1RestY = 0;
    float m_moveTargetX = 0;
    ValueRamp m_bounce;
    Connection m_skinChanged;
};

} // namespace bc
