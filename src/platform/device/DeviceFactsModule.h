#pragma once
#include "platform/core/EngineModule.h"
#include "platform/device/DeviceFacts.h"

namespace bc {

/// Holds the device facts read at start-up, so any part can reach them through the engine:
/// engine.GetModule<DeviceFactsModule>()->facts.
class DeviceFactsModule : public EngineModule {
public:
    explicit DeviceFactsModule(DeviceFacts f) : facts(std::move(f)) {}
    DeviceFacts facts;
};

} // namespace bc
