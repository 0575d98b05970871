#pragma once
#include "views/ToggleHandler.h"

namespace bc {

/// The pop-up's sound switch, stored under "switchSon".
class SoundToggle : public ToggleHandler {
public:
    /// Shown, on when sound is stored as on.
    void Refresh() override;
    /// Stores the choice; the effects and the ambiance follow it at once.
    void OnButtonClicked(bool _IsSelected) override;
};

} // namespace bc
