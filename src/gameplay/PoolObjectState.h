#pragma once

namespace bc {

/// Where a pooled object stands. ReadyToEnable is free in the pool; Enabled is in play.
/// ReadyToDisable exists in the pool's rules; no play code writes it.
enum class PoolObjectState {
    Enabled = 0,
    ReadyToDisable = 1,
    ReadyToEnable = 2,
};

} // namespace bc
