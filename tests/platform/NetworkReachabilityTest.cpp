/*
 * Checks that network state files are read as online or offline, using a temporary folder in place
 * of the system's, and that a forced offline flag beats a probe that says yes.
 */
#include "platform/NetworkReachability.h"

#include "platform/Engine.h"
#include "platform/SdkTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace bc
{
namespace
{

namespace fs = std::filesystem;

TEST(NetworkReachability, AnyInterfaceUpButLoopbackCounts)
{
    test::TempFile root(".net");
    // Writing a second time replaces the file's content, which is how wlan0 goes from dormant to
    // up.
    const auto setState = [&](const char* iface, const char* state) {
        fs::create_directories(root.Path() / iface);
        std::ofstream(root.Path() / iface / "operstate") << state << "\n";
    };
    EXPECT_FALSE(NetworkReachability::ProbeInterfaces(root.Path())) << "no folder at all";
    setState("lo", "up");
    setState("eth0", "down");
    setState("wlan0", "dormant");
    EXPECT_FALSE(NetworkReachability::ProbeInterfaces(root.Path()));
    setState("wlan0", "up");
    EXPECT_TRUE(NetworkReachability::ProbeInterfaces(root.Path()));
    fs::remove_all(root.Path());
}

TEST(NetworkReachability, OfflineFlagWinsOverTheProbe)
{
    Engine engine;
    // Starts forced offline, with a probe that always succeeds, so only the flag can make the
    // first answer false.
    auto& net = engine.AddModule<NetworkReachability>(true, [] { return true; });
    EXPECT_FALSE(NetworkReachability::IsReachable(&engine));
    net.SetForcedOffline(false);
    EXPECT_TRUE(NetworkReachability::IsReachable(&engine));
}

} // namespace
} // namespace bc
