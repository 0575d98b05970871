#pragma once
#include "platform/core/EngineModule.h"

#include <functional>

namespace bc {

class Engine;

/// Whether the device can reach any network right now. Asked live each time (connections come and
/// go): from the device facts, which honour --offline. Adding this module replaces the answer
/// (a scripted network for tests and tools).
class NetworkReachability : public EngineModule {
public:
    using Probe = std::function<bool()>;
    explicit NetworkReachability(Probe probe) : m_probe(std::move(probe)) {}

    [[nodiscard]] bool IsReachable() const { return m_probe && m_probe(); }

    /// This module's answer when the engine has one; else the device facts' live probe (false
    /// under --offline); else a live probe of the machine.
    [[nodiscard]] static bool IsReachable(Engine& engine);

private:
    Probe m_probe;
};

} // namespace bc
