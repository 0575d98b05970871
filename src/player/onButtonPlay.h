#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace bc {

/// A play control: a press (not the release) starts the game. Listens to the UIButton on its
/// object, if any.
class onButtonPlay : public Component {
public:
    /// Asks the game state machine to start the game.
    void OnPointerDown();
    /// Does nothing: the press already acted.
    void OnPointerUp() {}

protected:
    void Awake() override;

private:
    Connection m_down;
};

} // namespace bc
