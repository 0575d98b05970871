#pragma once
#include "platform/core/Component.h"

namespace bc {

/// An object of the pool demonstration: rises while shown and frees itself into "TestPool" one
/// second after it was shown.
class PoolObject : public Component {
public:
    /// Units per second, upwards.
    static constexpr float kRiseSpeed = 5;
    static constexpr double kShownSeconds = 1;

protected:
    void OnEnable() override;
    void Update() override;

private:
    Task FreeLater();
};

} // namespace bc
