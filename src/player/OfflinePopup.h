#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <string>

namespace bc {

class UIButton;
class UIText;

/// The blocking pop-up of the offline gate: a message over the whole screen that a tap dismisses.
/// Shown and hidden through its object's active flag. Its label and hint are translated each time it
/// shows; a message set here (the remote PopUpText) replaces the translated one while it shows.
class OfflinePopup : public Component {
public:
    /// The message that replaces the label's translation; empty: the translation stays.
    std::string m_Text;
    /// Where the message is drawn (set in the scene; may be none).
    Ref<UIText> m_Label;
    /// The touch area that dismisses it (set in the scene; may be none).
    Ref<UIButton> m_DismissArea;

    [[nodiscard]] bool IsShown() const;
    /// A tap anywhere on it: hides it (pressing play offline shows it again).
    void Dismiss();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Connection m_dismiss;
};

} // namespace bc
