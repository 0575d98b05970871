#pragma once
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "views/View.h"

#include <vector>

namespace bc {

class GameObject;
class UIButton;
class UIImage;

/// The short notice after a lost level: its parts pop in one after another over a darkening
/// background; OK (or the menu flow's timer) closes it.
class LoseView : public View<LoseView> {
public:
    /// Real seconds each part takes to grow, and between the starts of two parts.
    static constexpr float kRevealSeconds = 0.25f;
    static constexpr float kBackgroundFadeSeconds = 0.2f;

    /// Revealed in order when shown, each growing from nothing to its size.
    std::vector<Ref<GameObject>> m_TransformToScale;
    Ref<UIImage> m_Fond;
    /// Set by the template.
    Ref<UIButton> m_ButtonOk;

    void Show() override;
    /// Asks the menu flow to close the screen.
    void OkClicked();

protected:
    void Awake() override;

private:
    /// The template's sizes and background opacity, which every showing grows back to.
    std::vector<Vec3> m_sizes;
    float m_fondAlpha = 1;
    Connection m_ok;
};

} // namespace bc
