#pragma once
#include "platform/core/Component.h"

namespace bc {

/// Destroys its object `delay` seconds (game time) after start; with a delay of 0 or less it
/// waits for destroyme().
class DestroyMe : public Component {
public:
    float delay = 0;

    /// Destroys the object now (at the end of the frame, like every destruction).
    void destroyme();

protected:
    void Start() override;

private:
    Task DestroyLater(float seconds);
};

} // namespace bc
