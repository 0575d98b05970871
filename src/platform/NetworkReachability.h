#pragma once
#include "platform/EngineModule.h"

#include <filesystem>
#include <functional>

namespace bc
{

class Engine;

/// Whether the device can reach any network. Probed on every question (it is cheap and the
/// connection comes and goes); `--offline` forces the answer to "no".
class NetworkReachability : public EngineModule
{
public:
    using Probe = std::function<bool()>;

    /// Probes the machine's interfaces unless another probe is given (tests).
    explicit NetworkReachability(bool forcedOffline = false, Probe probe = nullptr);

    [[nodiscard]] bool IsReachable() const;
    [[nodiscard]] bool forcedOffline() const { return m_forcedOffline; }
    void SetForcedOffline(bool offline) { m_forcedOffline = offline; }

    /// The engine's module when there is one, else a live probe of the machine.
    [[nodiscard]] static bool IsReachable(const Engine* engine);
    /// True when some interface other than loopback is up: reads <sysClassNet>/*/operstate.
    [[nodiscard]] static bool ProbeInterfaces(const std::filesystem::path& sysClassNet = "/sys/class/net");

private:
    bool m_forcedOffline;
    Probe m_probe;
};

} // namespace bc
