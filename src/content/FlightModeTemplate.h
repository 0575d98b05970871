#pragma once

namespace bc {

class Engine;
class FlightModeController;

/// The offline gate of the game scene with its blocking pop-up (a canvas over every game screen).
FlightModeController& BuildFlightModeController(Engine& engine);

} // namespace bc
