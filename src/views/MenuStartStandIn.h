#pragma once
#include "platform/Component.h"

namespace bc {

/// Until the main menu exists: in the menu state, a press on the level starts the game.
class MenuStartStandIn : public Component {
protected:
    void Update() override;
};

} // namespace bc
