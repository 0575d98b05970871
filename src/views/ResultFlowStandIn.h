#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace bc {

/// Until the result screens exist: after a win, level up and reload the game scene; after a
/// loss, reload it. Waits a moment of real time so the ending can be seen.
class ResultFlowStandIn : public Component {
public:
    double pauseSeconds = 1.5;

protected:
    void Start() override;

private:
    Task ReloadAfterPause(bool levelUp);
    Connection m_win, m_lose;
};

} // namespace bc
