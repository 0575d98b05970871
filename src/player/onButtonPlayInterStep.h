#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <functional>

namespace bc {

/// The control that resumes play after the between-steps offer: acts on press, not on release.
/// Listens to the UIButton on its object, if any.
class onButtonPlayInterStep : public Component {
public:
    /// Resumes the game after the offer; filled by the extra-balls offer.
    std::function<void()> resumeGame;

    void OnPointerDown();
    /// Does nothing: the press already acted.
    void OnPointerUp() {}

protected:
    void Awake() override;

private:
    Connection m_down;
};

} // namespace bc
