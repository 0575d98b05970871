#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace bc {

/// Start-up scene component: keeps the screen awake and loads the game scene "game_01" once the
/// remote records are loaded (at once if they already are). Its object survives scene loads; a
/// launcher made by a later load of the start-up scene takes over and the older one goes at once.
class Launcher : public Component {
public:
    /// Loads the scene "game_01" (at the end of the frame).
    void LoadGame();

protected:
    void Awake() override;

private:
    Connection m_loaded;
};

} // namespace bc
