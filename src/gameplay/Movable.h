#pragma once
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace bc {

class PointerSlider;
class Rigidbody2D;

/// A gate the player may drag sideways before releasing the balls of its step, usually after an
/// advert. Offered only when the interactive-obstacle record allows it and an advert is needed and
/// possible; otherwise it stays a plain fixed gate. It moves through its kinematic body, so it
/// pushes what it meets. Locked (advert needed) → unlocked → frozen when its step's release starts.
class Movable : public Component {
public:
    static constexpr const char* kInterstitialPlacement = "fs_interactive_movable";
    static constexpr const char* kRewardedPlacement = "rv_interactive_movable";

    int m_Step = 0;
    bool m_CanBeMoved = true;
    /// Travel limit either side of x = 0, world units.
    float m_posXMax = 0;
    Template m_patternWall; ///< side-wall template (a pattern wall)
    Template m_dotLine;     ///< guide line across the level
    Ref<GameObject> m_dotLineInstance;
    /// Drag input on the gate; its object is the touch area.
    Ref<PointerSlider> m_pointerSlider;
    /// The drag handle, the advert icon, the area that keeps a press from starting the release,
    /// and the touch area.
    Ref<GameObject> UIHandle, RVIcon, NoStartToucheArea, ToucheArea;

    /// Dragging still needs an advert.
    [[nodiscard]] bool UseAd() const { return m_useAd; }
    /// An advert this gate asked for is running.
    [[nodiscard]] bool IsAdPlaying() const { return m_isAdPlaying; }
    /// Shown to the player as movable (decided at start).
    [[nodiscard]] bool IsOffered() const { return m_offered; }

    void SetStep(int step) { m_Step = step; }
    /// Sets the travel limit, narrows the obstacle to 4 units, builds its side walls and its guide
    /// line at the scene's top.
    void Init(Vec2& _size, float _posMax);
    /// A drag of the handle by `translation` (world units): asks for the advert while locked, moves
    /// the gate sideways within ±m_posXMax once unlocked, nothing once frozen.
    void OnTranslated(Vec3 translation);
    /// Asks for the unlocking advert (or unlocks at once when none is needed).
    void PlayAd();
    /// An advert was watched for step `step`: no more advert needed if it is this gate's step.
    void UnlockAd(int step);

protected:
    void Start() override;

private:
    static constexpr float kHandleDrop = 0.6f;        ///< gate's bottom edge to the handle's centre
    static constexpr float kHandleHalfHeight = 0.45f; ///< with a little room below the pill
    static constexpr float kNoStartMargin = 0.5f;

    void LayOutControls(float height);
    void AdDone();
    void OnDisableDynamicObstacle(int step);
    /// Handle, guide line, no-start area and touch area.
    void ShowControls(bool shown);

    Ref<Rigidbody2D> m_body;
    float m_targetX = 0;
    bool m_useAd = false;
    bool m_isAdPlaying = false;
    bool m_offered = false;
    Connection m_onTranslated, m_onDisableDynamicObstacle;
};

} // namespace bc
