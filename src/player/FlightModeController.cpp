#include "player/FlightModeController.h"

namespace bc {

// Until the remote flight-mode record is read, every start is let through.
void FlightModeController::TryStartGame(std::function<void()> onStart) { onStart(); }

} // namespace bc
