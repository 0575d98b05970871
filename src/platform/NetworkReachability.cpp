/*
 * Takes the answer from the first source present: the engine's NetworkReachability module, then
 * its device facts, then a direct probe.
 */
#include "platform/NetworkReachability.h"

#include "platform/DeviceFactsModule.h"
#include "platform/Engine.h"

namespace bc {

bool NetworkReachability::IsReachable(Engine& engine)
{
    if (const auto* scripted = engine.GetModule<NetworkReachability>()) return scripted->IsReachable();
    if (auto* device = engine.GetModule<DeviceFactsModule>()) return device->facts.RefreshNetworkReachable();
    return DeviceFacts::ProbeNetworkReachable();
}

} // namespace bc
