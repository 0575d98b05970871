#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace bc {

/// Until the menu flow exists: shows the in-game display when the level's goal is set and hides
/// it on a loss, as the menu flow will.
class InGameViewStandIn : public Component {
protected:
    void Awake() override;

private:
    Connection m_goal, m_lose;
};

} // namespace bc
