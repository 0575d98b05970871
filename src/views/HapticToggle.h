#pragma once
#include "views/ToggleHandler.h"

namespace bc {

/// The pop-up's vibration switch, stored under "switchVibrate".
class HapticToggle : public ToggleHandler {
public:
    /// Shown, on when vibration is stored as on.
    void Refresh() override;
    /// Stores the choice and lets the haptics take it up at once.
    void OnButtonClicked(bool _IsSelected) override;
};

} // namespace bc
