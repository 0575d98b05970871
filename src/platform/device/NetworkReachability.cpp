/*
 * Takes the answer from the first source the engine has, asking it afresh on every call, with a
 * direct probe as the last resort.
 */
#include "platform/device/NetworkReachability.h"

#include "platform/core/Engine.h"
#include "platform/device/DeviceFactsModule.h"

namespace bc {

bool NetworkReachability::IsReachable(Engine& engine)
{
    if (const auto* scripted = engine.GetModule<NetworkReachability>()) return scripted->IsReachable();
    if (auto* device = engine.GetModule<DeviceFactsModule>()) return device->facts.RefreshNetworkReachable();
    return DeviceFacts::ProbeNetworkReachable();
}

} // namespace bc
