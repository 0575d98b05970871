#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <string>

namespace bc {

class UIButton;
class UIText;

/// The blocking pop-up of the offline gate: a message over the whole screen that a tap dismisses.
/// Shown and hidden through its object's active flag; the message is kept here and copied to its
/// label while shown.
class OfflinePopup : public Component {
public:
    static constexpr const char* kDefaultText =
        "No internet connection.\nConnect to the internet to keep playing.";
    /// The message; editor-set default, replaced by the remote PopUpText when it has one.
    std::string m_Text = kDefaultText;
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
