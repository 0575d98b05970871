#pragma once
#include "platform/core/Component.h"

namespace bc {

/// Switches its object off in the China build of the game.
class HideForChina : public Component {
protected:
    void Start() override;
};

} // namespace bc
