#include "platform/NetworkReachability.h"

#include "platform/Engine.h"

#include <fstream>
#include <string>
#include <system_error>

namespace bc
{

NetworkReachability::NetworkReachability(bool forcedOffline, Probe probe)
    : m_forcedOffline(forcedOffline), m_probe(std::move(probe))
{
}

bool NetworkReachability::IsReachable() const
{
    if (m_forcedOffline) return false;
    return m_probe ? m_probe() : ProbeInterfaces();
}

bool NetworkReachability::IsReachable(const Engine* engine)
{
    if (engine)
        if (const auto* module = engine->GetModule<NetworkReachability>()) return module->IsReachable();
    return ProbeInterfaces();
}

bool NetworkReachability::ProbeInterfaces(const std::filesystem::path& sysClassNet)
{
    std::error_code ec;
    for (std::filesystem::directory_iterator it(sysClassNet, ec), end; !ec && it != end; it.increment(ec))
    {
        const std::string name = it->path().filename().string();
        if (name == "lo") continue;
        std::ifstream in(it->path() / "operstate");
        std::string state;
        if (in >> state && state == "up") return true;
    }
    return false;
}

} // namespace bc
