/*
 * Checks where the reachability answer comes from: the device facts at first, then a callback
 * module added to the same engine, which takes precedence.
 */
#include "platform/device/NetworkReachability.h"

#include "platform/core/Engine.h"
#include "platform/device/DeviceFactsModule.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

TEST(NetworkReachability, OfflineDeviceIsUnreachableAndAScriptedAnswerWins)
{
    Engine engine;
    DeviceFacts facts;
    facts.SetOffline(true);
    engine.AddModule<DeviceFactsModule>(facts);
    EXPECT_FALSE(NetworkReachability::IsReachable(engine)) << "--offline holds whatever the machine says";

    bool online = true;
    // The lambda captures by reference, so changing `online` below changes the next answer.
    engine.AddModule<NetworkReachability>([&] { return online; });
    EXPECT_TRUE(NetworkReachability::IsReachable(engine));
    online = false;
    EXPECT_FALSE(NetworkReachability::IsReachable(engine)) << "asked live, not cached";
}

} // namespace
} // namespace bc
