#pragma once
#include "platform/Component.h"

#include <string>

namespace bc {

/// The blocking pop-up of the offline gate: a message over the whole screen that a tap dismisses.
/// Shown and hidden through its object's active flag; the message is plain state here, drawn on
/// the canvas by the pop-up's look.
class OfflinePopup : public Component {
public:
    static constexpr const char* kDefaultText =
        "No internet connection.\nConnect to the internet to keep playing.";
    /// The message; editor-set default, replaced by the remote PopUpText when it has one.
    std::string m_Text = kDefaultText;

    [[nodiscard]] bool IsShown() const;
    /// A tap anywhere on it: hides it (pressing play offline shows it again).
    void Dismiss();
};

} // namespace bc
