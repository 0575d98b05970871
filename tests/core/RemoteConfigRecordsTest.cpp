#include "core/RemoteConfigRecords.h"

#include "core/NbrDePartie.h"
#include "core/SettingsKeys.h"
#include "platform/core/Log.h"
#include "support/SdkTestSupport.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

TEST(RemoteConfigRecords, SkinPricesClampToTheTable)
{
    const DrawerShopConfig shop;
    struct Case {
        int order;
        int price;
    };
    for (const Case c : {Case{-1, 10}, Case{-100, 10}, Case{0, 10}, Case{3, 25}, Case{9, 55}, Case{10, 65},
                         Case{20, 65}, Case{1 << 30, 65}}) {
        EXPECT_EQ(shop.GetCupPrice(c.order), c.price) << c.order;
        EXPECT_EQ(shop.GetBallPrice(c.order), c.price) << c.order;
    }
    DrawerShopConfig remote;
    remote.CupPrices = {7};
    remote.BallPrices = {};
    EXPECT_EQ(remote.GetCupPrice(5), 7);
    EXPECT_EQ(remote.GetBallPrice(0), 10) << "an empty remote table falls back to the default one";
    EXPECT_EQ(remote.GetBallPrice(30), 65);
}

TEST(RemoteConfigRecords, InteractiveObstaclesNeedMoreThanFourGames)
{
    Engine engine;
    struct Case {
        bool enabled;
        int games;
        bool expected;
    };
    for (const Case c :
         {Case{true, 0, false}, Case{true, 4, false}, Case{true, 5, true}, Case{false, 9, false}}) {
        Prefs().SetInt(SettingsKeys::NbrPartie, c.games);
        InteractiveObstacleConfig config;
        config.IsEnabled = c.enabled;
        EXPECT_EQ(config.IsEnabledAndGameCountIsEnough(), c.expected) << c.enabled << " " << c.games;
    }
}

TEST(RemoteConfigRecords, KindsDescribeTheFieldsInDeclarationOrder)
{
    const RemoteRecordKind shop = RemoteRecordKindOf<DrawerShopConfig>();
    EXPECT_EQ(shop.name, "DrawerShopConfig");
    ASSERT_EQ(shop.fields.size(), 4u);
    EXPECT_EQ(shop.fields[0].name, "CupPrices");
    EXPECT_EQ(shop.fields[0].type, RemoteFieldType::IntArray);
    EXPECT_EQ(shop.fields[3].name, "ShowProgression");
    EXPECT_EQ(RemoteRecordKindOf<LaunchOpsTestsConfig>().fields.size(), 19u);
    const RemoteRecordKind flight = RemoteRecordKindOf<FlightModeConfig>();
    EXPECT_EQ(flight.fields[3].name, "PopUpText");
    EXPECT_EQ(flight.fields[3].type, RemoteFieldType::String);

    int unfetched = 0;
    for (const auto& k : AllRemoteRecordKinds())
        unfetched += !k.fetched;
    EXPECT_EQ(AllRemoteRecordKinds().size(), 11u);
    EXPECT_EQ(unfetched, 1) << "GeneralConfig is never fetched";
}

// An SDK that hands over values without checking them against the record.
class LooseSdk : public DesktopPublishingSdk {
public:
    using DesktopPublishingSdk::DesktopPublishingSdk;
    std::optional<RemoteRecord> GetRemoteRecord(std::string_view) const override
    {
        return RemoteRecord{{"Enabled", RemoteValue(std::string("yes"))}, {"StarAmount", RemoteValue(5)}};
    }
};

TEST(RemoteConfigRecords, GetItemOrDefaultKeepsDefaultsForWhatTheSdkLacks)
{
    Engine engine;
    const PitStopConfig none = GetItemOrDefault<PitStopConfig>(nullptr);
    EXPECT_EQ(none.MultiplierValue, 10);
    EXPECT_TRUE(none.UseFS);

    LooseSdk loose(engine, test::HeadlessSdkOptions());
    LogCapture cap;
    const PitStopConfig got = GetItemOrDefault<PitStopConfig>(&loose);
    EXPECT_EQ(got.StarAmount, 5);
    EXPECT_FALSE(got.Enabled);
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "PitStopConfig.Enabled has the wrong type"));
}

} // namespace
} // namespace bc
