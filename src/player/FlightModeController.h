#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

#include <functional>

namespace bc {

/// The offline gate in front of every game start. Lives across scene loads.
class FlightModeController : public Component {
public:
    /// The single live controller, or none.
    static inline Ref<FlightModeController> Instance;

    /// Runs onStart now, or withholds it (and shows the offline pop-up).
    void TryStartGame(std::function<void()> onStart);
};

} // namespace bc
