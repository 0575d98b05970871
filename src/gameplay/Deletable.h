#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace bc {

class Collider2D;
class GameObject;
class Switch;
class TouchArea;

/// An obstacle the player may remove by touching it before releasing the balls of its step,
/// usually after an advert. Offered only when the interactive-obstacle record allows interactive
/// obstacles and the level builder made it deletable. Offered → (touched, advert watched or not
/// needed) → switching for 1 s → gone; or offered → frozen when its step's release starts.
class Deletable : public Component {
public:
    static constexpr const char* kInterstitialPlacement = "fs_interactive_deletable";
    static constexpr const char* kRewardedPlacement = "rv_interactive_deletable";
    /// Seconds the switch plays before the obstacle vanishes.
    static constexpr float kSwitchSeconds = 1.0f;

    int m_Step = 0;
    /// The button shown on a deletable obstacle.
    Ref<Switch> m_SwitchButton;
    /// Raises OnTouched when pressed.
    Ref<TouchArea> m_TouchArea;
    /// Keeps a press on the obstacle from starting the release.
    Ref<Collider2D> m_NoStartArea;
    /// The advert icon, and the objects of the no-start area and of the touch area.
    Ref<GameObject> RVIcon, NoStartToucheArea, ToucheArea;

    /// Deleting still needs an advert.
    [[nodiscard]] bool UseAd() const { return m_useAd; }
    /// Shown to the player as deletable (decided at start).
    [[nodiscard]] bool IsOffered() const { return m_offered; }
    /// The switch button is shown.
    [[nodiscard]] bool IsShownDeletable() const;

    void SetStep(int step) { m_Step = step; }
    /// Marks the obstacle as one the player may delete (the level builder's choice) and shows or
    /// hides its switch button.
    void SetDeletable(bool isDeletable);
    /// A touch on the obstacle: asks for the advert, or deletes it when none is needed.
    void OnDeleteClicked();
    /// An advert was watched for step `step`: no more advert needed if it is this obstacle's step.
    void UnlockAd(int step);

protected:
    void Start() override;

private:
    static constexpr float kButtonRadius = 0.55f;
    static constexpr float kNoStartMargin = 0.3f;

    /// Places the button and sizes the touch areas to an obstacle of `size`.
    void LayOut(Vec2 size);
    void AdDone();
    Task RemovalSequence();
    void OnDisableDynamicObstacle(int step);
    void ShowAll(bool shown);

    bool m_isDeletable = false;
    bool m_useAd = false;
    bool m_offered = false;
    bool m_isAdPlaying = false;
    bool m_frozen = false;
    bool m_removing = false;
    Connection m_onTouched, m_onDisableDynamicObstacle;
};

} // namespace bc
