#pragma once
#include "device/QualityConfig.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "player/Bucket.h"
#include "player/ValueRamp.h"

#include <array>
#include <vector>

namespace bc {

class AnimCamera;
class Ball;
class CanvasGroup;
class FinalBreakableWall;
class GameManager;
class SoundManager;
class SwitchThemeByCohort;
class UIImage;
class WorldText;

/// The level's ending: a cup that counts every ball reaching it, reports the running score to the
/// level controller, shows the score against the one-star goal and the three star gauges, and
/// stages the ending: the rising floor, the burst of the cup, the opening of the pachinko lock
/// (pachinko ending) and the win effect.
class FinalBallBucket : public Bucket {
public:
    /// How many catch effects the cup keeps and reuses.
    static constexpr int kFxCacheSize = 10;
    /// Seconds a catch effect stays shown.
    static constexpr float kFxDuration = 0.1f;
    /// Balls at which the floor reaches its greatest depth.
    static constexpr int kBallsForDeepestFloor = 50;

    /// Gives the cup the current theme's wall material at start.
    Ref<SwitchThemeByCohort> m_ThemeSwitcher;
    /// Balls resting in the cup, oldest first; trimmed to the tier's threshold.
    std::vector<Ref<Ball>> m_BallInsideList;
    Ref<GameManager> m_GameManager;
    /// The cup's floor, lowered as balls accumulate.
    Ref<GameObject> m_N1;
    /// Placed at depth -m_HauteurStepMax; hidden with m_N1 when the pachinko lock opens.
    Ref<GameObject> m_N2;
    /// The cup's walls and its catch area, stretched in height with the floor.
    Ref<GameObject> m_NColliders;
    Ref<GameObject> m_NColliderTrigger;
    /// Score, a slash, the one-star goal.
    Ref<WorldText> m_TextNbrBalls;
    /// Catch effect (may be empty).
    Template m_FxBallCollected;
    Ref<SoundManager> m_SoundManager;
    /// Greatest depth of the floor (local units of the cup).
    float m_HauteurStepMax = 1.0f;
    /// Cup height, given by Init.
    float m_HauteurBucket = 0;
    Template m_FxWin;
    Template m_FxStarCompleted;
    /// The three star gauges (fill 0..1).
    std::array<Ref<UIImage>, 3> m_ImageStar;
    /// Bonus star gauge and the backgrounds of the two star rows (all optional).
    Ref<UIImage> m_ExtraStar;
    Ref<GameObject> m_NormalStarBackground;
    Ref<GameObject> m_ExtraStarBackground;
    Color m_ColorStarCompleted = Color::Hex(0xFFD23F);
    /// The star row, faded in with the first progress.
    Ref<CanvasGroup> m_GroupStars;
    /// The visible cup, hidden when it bursts.
    Ref<GameObject> m_CupObject;
    Template m_FxBucketExplosion;
    Ref<AnimCamera> m_AnimCamera;
    /// The two bottom slides of the last step, given by Init.
    std::array<Ref<GameObject>, 2> m_GlissiereBottom;
    bool m_IsExplosed = false;
    /// Breakable-wall variant (InitBreakableWall).
    bool m_IsBreakableWall = false;
    Ref<FinalBreakableWall> m_FinalBreakableWall;
    Ref<GameObject> m_FlatGround;
    Ref<GameObject> m_SteepGround;
    /// This template is the pachinko ending.
    bool IsPachinko = false;
    /// Where the camera goes when the pachinko lock opens.
    Ref<GameObject> CenterPosition;
    /// Switched on when the lock opens (the pachinko field's animations).
    std::vector<Ref<Component>> _pachinkoAnimations;
    /// Physical balls received, plus multiplier credits in the pachinko field.
    int NbBallInside = 0;
    /// Balls the received balls carried beyond themselves (Ball::m_CarriedBalls − 1, summed).
    int m_CarriedExtra = 0;
    QualityConfig m_QualityConfig;
    /// NbBallInside as of the last multiplier credit.
    int pachinkoBalls = 0;
    /// The pachinko lock is open.
    bool PachinkoStarted = false;
    std::vector<Ref<GameObject>> _resultFXCache;

    /// Keeps the slides and the height, scales the cup to (width, height, width), places the floor
    /// nodes and picks the ground shape.
    void Init(float m_Largeur, float _HauteurBucket, const std::array<Ref<GameObject>, 2>& _GlissiereBottom);
    /// The breakable-wall variant: a wall of `m_Largeur` × 1 sagging at most 7.
    void InitBreakableWall(float m_Largeur);
    void ReceiveBall(Ball& ball) override;
    /// A credit from a pachinko slot: counts grow by `multiplier`; never ends the level itself.
    void ForceReceiveBall(Ball& _Ball, int multiplier);
    /// Shows (n + the level's reduced balls) / the one-star goal; opens the pachinko lock at the goal.
    void UpdateTextNbrBalls(int _NbrToShow);
    /// Fills gauge `m_StarID` (1..3); star 1 also fades the star row in.
    void UpdateStarDisplay(int m_StarID, float m_CoefRemplissage);
    /// Star `m_StarID` reached: full, tinted, pulsing, with its effect; may burst the cup.
    void AffichageStarCompleted(int m_StarID);
    void FillInBonusStar(float x);
    void ShowStar();
    /// Bursts the cup (not guarded: every call makes a new burst effect).
    void ExploseBucket();

    /// The ball limit the cup keeps before handing the oldest back.
    [[nodiscard]] int TrimThreshold() const;
    /// Catch effects showing now.
    [[nodiscard]] int ShownEffectCount() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void UpdateHauteurStep();
    void PlayCatchEffect(Vec3 position, Vec3 scale);
    void Trim();
    void UnlockLock();
    void OpenLock();
    void Burst();
    void OnGameWin();
    void SetNodeY(GameObject* node, float y);
    void SetNodeScaleY(GameObject* node, float y);

    std::array<double, kFxCacheSize> m_fxHideAt{};
    ValueRamp m_floorY, m_collidersScaleY, m_triggerScaleY, m_starsAlpha;
    Connection m_onGoalUpdated, m_onGameWin;
};

} // namespace bc
