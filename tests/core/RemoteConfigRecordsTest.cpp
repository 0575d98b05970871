/*
 * Checks the remote configuration records themselves: their defaults, their ranges, and how JSON
 * text turns into their fields. Most cases go the whole way, from a temporary file through the SDK
 * and the start-up loader into the loader's static records; the range cases call the file reader
 * or the record setter directly. Records are compared by visiting their fields as name and value
 * pairs, so one helper serves every type. A faulty value leaves its field at the default and is
 * reported by a warning, and the tests check both.
 */
#include "core/RemoteConfigRecords.h"

#include "core/NbrDePartie.h"
#include "core/RemoteConfigLoader.h"
#include "core/SettingsKeys.h"
#include "platform/core/Log.h"
#include "platform/detail/RemoteRecordReader.h"
#include "support/SdkTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <type_traits>
#include <variant>

namespace bc {
namespace {

// The order is an index into the price table. Below 0 it gives the first price and past the end
// the last, so a shop with more items than prices still has an answer.
TEST(RemoteConfigRecords, SkinPricesClampToTheTable)
{
    const DrawerShopConfig shop;
    struct Case {
        int order;
        int price;
    };
    // The default table has eleven prices: index 3 is 25, index 9 is 55 and index 10, the last, is
    // 65. The huge order checks that clamping is not limited to values near the end.
    for (const Case c : {Case{-1, 10}, Case{-100, 10}, Case{0, 10}, Case{3, 25}, Case{9, 55}, Case{10, 65},
                         Case{20, 65}, Case{1 << 30, 65}}) {
        EXPECT_EQ(shop.GetCupPrice(c.order), c.price) << c.order;
        EXPECT_EQ(shop.GetBallPrice(c.order), c.price) << c.order;
    }
    DrawerShopConfig remote;
    // With a single price every order leads to it: order 5 is cut to index 0, which holds 7.
    remote.CupPrices = {7};
    remote.BallPrices = {};
    EXPECT_EQ(remote.GetCupPrice(5), 7);
    EXPECT_EQ(remote.GetBallPrice(0), 10) << "an empty remote table falls back to the default one";
    EXPECT_EQ(remote.GetBallPrice(30), 65);
}

// Both conditions are needed. Four games are too few and five are enough, and nine games don't
// help while the switch is off.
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
        // The number of games is not part of the record; it is read from the preferences when the
        // question is asked.
        Prefs().SetInt(SettingsKeys::NbrPartie, c.games);
        InteractiveObstacleConfig config;
        config.IsEnabled = c.enabled;
        EXPECT_EQ(config.IsEnabledAndGameCountIsEnough(), c.expected) << c.enabled << " " << c.games;
    }
}

// What the game reads once the start-up loader has fetched the records from a remote
// configuration file: the loader's records, and the flight-mode record the offline gate asks for.
class FetchedFrom {
public:
    // The suffix becomes the end of the file's name, which lets a caller that makes several files
    // tell them apart.
    explicit FetchedFrom(const std::string& remoteJson, const std::string& suffix = ".json")
        : m_file(suffix, remoteJson)
    {
        // Clears what an earlier test or an earlier case may have left, so that a value found
        // afterwards comes from this file or from the defaults.
        RemoteConfigLoader::ResetStatics();
        DesktopSdkOptions o = test::HeadlessSdkOptions();
        o.initDelay = 0;
        o.remoteConfigPath = m_file.Path();
        m_sdk = &test::AddSdk(m_engine, o);
        m_engine.CreateObject("RemoteConfigLoader").AddComponent<RemoteConfigLoader>();
        // The SDK starts without delay, so a tenth of a second is enough for it to start and for
        // the loader to fetch. The check after it stops a test from comparing records that were
        // never filled.
        test::RunFor(m_engine, 0.1);
        EXPECT_TRUE(RemoteConfigLoader::IsLoaded());
    }
    // The records are static, so they fall back with this object. Whatever a test wants to read
    // from the loader has to be read while the object is alive.
    ~FetchedFrom() { RemoteConfigLoader::ResetStatics(); }
    // A copy would reset the shared records at its own end, while the original was still in use.
    FetchedFrom(const FetchedFrom&) = delete;
    FetchedFrom& operator=(const FetchedFrom&) = delete;

    // This record is not one of the loader's. It is asked from the SDK on each call and returned
    // as a copy.
    [[nodiscard]] FlightModeConfig FlightMode() const { return GetItemOrDefault<FlightModeConfig>(m_sdk); }
    [[nodiscard]] std::string FileName() const { return m_file.Path().string(); }

private:
    // Declared first, so the file exists before the SDK gets its path and is removed only after
    // the engine is gone.
    test::TempFile m_file;
    Engine m_engine;
    // Belongs to the engine, which is declared before it and must stay alive while it is used.
    DesktopPublishingSdk* m_sdk = nullptr;
};

using FieldValues = std::map<std::string, RemoteValue>;

/// The fields of a record by their remote names.
template <class T> FieldValues ValuesOf(T record)
{
    // Works on its own copy of the record, because the visitor takes the fields as changeable
    // references. Wrapping each field as a RemoteValue gives fields of different types one type to
    // be compared in.
    FieldValues out;
    record.VisitFields(
        [&](const char* name, auto& field, auto...) { out.emplace(name, RemoteValue(field)); });
    return out;
}

// Text for failure messages. A price list comes out as [5, 8], a string in quotes, and a switch as
// true or false instead of 1 or 0.
std::string Shown(const RemoteValue& v)
{
    return std::visit(
        [](const auto& x) {
            using X = std::decay_t<decltype(x)>;
            std::ostringstream s;
            // Chosen at compile time for each alternative. A vector has no stream operator, so
            // without this branch the last one would not compile for it.
            if constexpr (std::is_same_v<X, std::vector<int>>) {
                s << "[";
                for (size_t i = 0; i < x.size(); ++i)
                    s << (i ? ", " : "") << x[i];
                s << "]";
            } else if constexpr (std::is_same_v<X, std::string>) {
                s << '"' << x << '"';
            } else {
                s << std::boolalpha << x;
            }
            return s.str();
        },
        v);
}

/// Every field of `got` as `expected` has it.
template <class T> void ExpectSameRecord(const T& expected, const T& got)
{
    // The comparison is exact and covers the type held as well as the value. Both maps come from
    // the same record type, so a name in one is in the other.
    const FieldValues want = ValuesOf(expected);
    const FieldValues have = ValuesOf(got);
    for (const auto& [name, value] : want)
        EXPECT_TRUE(have.at(name) == value) << T::kRecordName << "." << name << ": expected " << Shown(value)
                                            << ", read " << Shown(have.at(name));
}

/// Like ExpectSameRecord, and `expected` changes every field from its default, so that no field
/// of the record goes unchecked.
template <class T> void ExpectEveryFieldRead(const T& expected, const T& got)
{
    // Guards the test data rather than the reader. If an expected StarAmount were left at its
    // default of 2, a reader that ignored the field would still pass; with 5 it can't. A field
    // added to a record fails here until the test gives it a value.
    const FieldValues defaults = ValuesOf(T{});
    for (const auto& [name, value] : ValuesOf(expected))
        EXPECT_FALSE(defaults.at(name) == value)
            << T::kRecordName << "." << name << " is left at its default";
    ExpectSameRecord(expected, got);
}

TEST(RemoteConfigRecords, EveryFieldOfEveryRecordInTheFileReachesTheGame)
{
    // Must exist before the fetch, because the file is parsed while the object below is being
    // made.
    LogCapture cap;
    const FetchedFrom fetched(R"({
        "EndGameSpeedConfig": {"CutOffTime": 4, "SpeedUp": 0.8, "MaxSpeed": 0.05, "SkipStepRate": 2,
                               "ReduceMultipliersTimer": 6.5, "UseSlopedEnding": true},
        "InteractiveObstacleConfig": {"IsEnabled": true, "UseFS": true, "MovableRatio": 0.3,
                                      "MaxNumberDeletable": 2, "UseAdForMovable": false,
                                      "UseAdForDeletable": false, "OneAdToUnlockAll": false},
        "PitStopConfig": {"Enabled": true, "ShowOnFirst": false, "ShowOnSecond": true, "UseFS": false,
                          "UseRV": true, "MultiplierValue": 4, "StarAmount": 5, "Free": true},
        "LaunchOpsTestsConfig": {"ActivateVersion1_6": true, "NoHand": true, "Balancing": true,
                                 "LeaderboardBalancing": true, "BonusLevelProgression": true,
                                 "ZoningTheme": true, "ShopObstacle": true, "ShopPercent": true,
                                 "SpecialShape": true, "StrongMultiplierLevels": true, "FeverEnding": false,
                                 "AmbientSounds": true, "ColorBalls": true, "ShowCrossPromo": true,
                                 "DeviceQuality": true, "FixedMultiplier": true, "LimitedReleaseRate": true,
                                 "BetterVisuals": true, "MysyteryBoxes": false},
        "PachinkoEndingConfig": {"UsePachinkoEnding": true, "RemoveObstacles": true, "ShowFSBeforeEnd": true},
        "BreakableMysteryPrize": {"Enabled": true, "ShowChance": 0.25, "ItemChance": 40, "StarChance": 60,
                                  "UseRV": false, "UseFS": false},
        "DrawerShopConfig": {"CupPrices": [5, 8], "BallPrices": [3], "Enabled": true,
                             "ShowProgression": true},
        "BiggerLevelConfig": {"IsEnabled": true},
        "PhysicsSettings": {"UseOverride": false, "StartOverrideValue": 0.025, "UseAdaptive": true,
                            "StartQuality": 0.015, "EndQuality": 0.035, "MaxBalls": 400},
        "FlightModeConfig": {"FlightModeEnabled": true, "AllowedGames": 3, "UsePopUp": false,
                             "PopUpText": "No network", "UseFakeAd": false, "InGamePopupEnabled": true,
                             "ForceNoInterstitial": true, "AdSeconds": 8}
    })");
    EXPECT_EQ(cap.Count(LogLevel::Warning), 0) << "every name in the file is a field the game reads";

    // The expected records are written out by hand, apart from the JSON, so a value that lands in
    // the wrong field shows up as two differences.
    EndGameSpeedConfig endGame;
    endGame.CutOffTime = 4;
    // Floats are compared without tolerance, so 0.8 in the file has to end up as the same float as
    // this literal.
    endGame.SpeedUp = 0.8f;
    endGame.MaxSpeed = 0.05f;
    endGame.SkipStepRate = 2;
    endGame.ReduceMultipliersTimer = 6.5f;
    endGame.UseSlopedEnding = true;
    ExpectEveryFieldRead(endGame, RemoteConfigLoader::EndGameSpeedConfig);

    InteractiveObstacleConfig interactive;
    interactive.IsEnabled = true;
    interactive.UseFS = true;
    interactive.MovableRatio = 0.3f;
    interactive.MaxNumberDeletable = 2;
    interactive.UseAdForMovable = false;
    interactive.UseAdForDeletable = false;
    interactive.OneAdToUnlockAll = false;
    ExpectEveryFieldRead(interactive, RemoteConfigLoader::InteractiveObstacleConfig);

    PitStopConfig pitStop;
    pitStop.Enabled = true;
    pitStop.ShowOnFirst = false;
    pitStop.ShowOnSecond = true;
    pitStop.UseFS = false;
    pitStop.UseRV = true;
    pitStop.MultiplierValue = 4;
    pitStop.StarAmount = 5;
    pitStop.Free = true;
    ExpectEveryFieldRead(pitStop, RemoteConfigLoader::PitStopConfig);

    LaunchOpsTestsConfig switches;
    // These switches are off by default, so on is the value that proves they were read. A new
    // switch has to be added to this list and to the JSON above.
    for (bool* flag :
         {&switches.ActivateVersion1_6, &switches.NoHand, &switches.Balancing, &switches.LeaderboardBalancing,
          &switches.BonusLevelProgression, &switches.ZoningTheme, &switches.ShopObstacle,
          &switches.ShopPercent, &switches.SpecialShape, &switches.StrongMultiplierLevels,
          &switches.AmbientSounds, &switches.ColorBalls, &switches.ShowCrossPromo, &switches.DeviceQuality,
          &switches.FixedMultiplier, &switches.LimitedReleaseRate, &switches.BetterVisuals})
        *flag = true;
    // On by default, like the one on the next line, so these two have to be turned off to differ.
    switches.FeverEnding = false;
    switches.MysyteryBoxes = false;
    ExpectEveryFieldRead(switches, RemoteConfigLoader::LaunchOpsTests);

    PachinkoEndingConfig pachinko;
    pachinko.UsePachinkoEnding = true;
    pachinko.RemoveObstacles = true;
    pachinko.ShowFSBeforeEnd = true;
    ExpectEveryFieldRead(pachinko, RemoteConfigLoader::PachinkoEndingConfig);

    BreakableMysteryPrize prize;
    prize.Enabled = true;
    // A share between 0 and 1, unlike the two chances after it, whose values are far larger.
    prize.ShowChance = 0.25f;
    prize.ItemChance = 40;
    prize.StarChance = 60;
    prize.UseRV = false;
    prize.UseFS = false;
    ExpectEveryFieldRead(prize, RemoteConfigLoader::MysteryPrize);

    DrawerShopConfig shop;
    // Two lists of different length and content, so that swapping cup and ball prices would be
    // noticed.
    shop.CupPrices = {5, 8};
    shop.BallPrices = {3};
    shop.Enabled = true;
    shop.ShowProgression = true;
    ExpectEveryFieldRead(shop, RemoteConfigLoader::DrawerShopConfig);
    // Order 4 is past the end of the two-price table and takes its last entry, 8. The default
    // table would give 30.
    EXPECT_EQ(RemoteConfigLoader::DrawerShopConfig.GetCupPrice(4), 8) << "the remote table sets the prices";

    BiggerLevelConfig wide;
    wide.IsEnabled = true;
    ExpectEveryFieldRead(wide, RemoteConfigLoader::BiggerLevelConfig);

    PhysicsSettings physics;
    physics.UseOverride = false;
    // The three quality values stay within 0.005 to 0.05. Outside it they would be refused, and
    // the field would be found at its default.
    physics.StartOverrideValue = 0.025f;
    physics.UseAdaptive = true;
    physics.StartQuality = 0.015f;
    physics.EndQuality = 0.035f;
    physics.MaxBalls = 400;
    ExpectEveryFieldRead(physics, RemoteConfigLoader::PhysicsSettings);

    FlightModeConfig flight;
    flight.FlightModeEnabled = true;
    flight.AllowedGames = 3;
    flight.UsePopUp = false;
    flight.PopUpText = "No network";
    flight.UseFakeAd = false;
    flight.InGamePopupEnabled = true;
    flight.ForceNoInterstitial = true;
    flight.AdSeconds = 8;
    // Asked for while the fetched object is still alive, as its SDK answers the call.
    ExpectEveryFieldRead(flight, fetched.FlightMode());
}

// Whoever tunes the game remotely relies on the documented defaults: writing them into the file
// must change nothing from a file that leaves the records out.
TEST(RemoteConfigRecords, WritingTheDocumentedDefaultsChangesNothing)
{
    LogCapture cap;
    const FetchedFrom fetched(R"({
        "EndGameSpeedConfig": {"CutOffTime": -1, "SpeedUp": -1, "MaxSpeed": -1, "SkipStepRate": -1,
                               "ReduceMultipliersTimer": -1, "UseSlopedEnding": false},
        "InteractiveObstacleConfig": {"IsEnabled": false, "UseFS": false, "MovableRatio": 0,
                                      "MaxNumberDeletable": 0, "UseAdForMovable": true,
                                      "UseAdForDeletable": true, "OneAdToUnlockAll": true},
        "PitStopConfig": {"Enabled": false, "ShowOnFirst": true, "ShowOnSecond": false, "UseFS": true,
                          "UseRV": false, "MultiplierValue": 10, "StarAmount": 2, "Free": false},
        "LaunchOpsTestsConfig": {"ActivateVersion1_6": false, "NoHand": false, "Balancing": false,
                                 "LeaderboardBalancing": false, "BonusLevelProgression": false,
                                 "ZoningTheme": false, "ShopObstacle": false, "ShopPercent": false,
                                 "SpecialShape": false, "StrongMultiplierLevels": false, "FeverEnding": true,
                                 "AmbientSounds": false, "ColorBalls": false, "ShowCrossPromo": false,
                                 "DeviceQuality": false, "FixedMultiplier": false,
                                 "LimitedReleaseRate": false, "BetterVisuals": false, "MysyteryBoxes": true},
        "PachinkoEndingConfig": {"UsePachinkoEnding": false, "RemoveObstacles": false,
                                 "ShowFSBeforeEnd": false},
        "BreakableMysteryPrize": {"Enabled": false, "ShowChance": 1, "ItemChance": 500, "StarChance": 50,
                                  "UseRV": true, "UseFS": true},
        "DrawerShopConfig": {"CupPrices": [10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 65],
                             "BallPrices": [10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 65],
                             "Enabled": false, "ShowProgression": false},
        "BiggerLevelConfig": {"IsEnabled": false},
        "PhysicsSettings": {"UseOverride": true, "StartOverrideValue": 0.03, "UseAdaptive": false,
                            "StartQuality": 0.02, "EndQuality": 0.03, "MaxBalls": 250},
        "FlightModeConfig": {"FlightModeEnabled": false, "AllowedGames": 1, "UsePopUp": true, "PopUpText": "",
                             "UseFakeAd": true, "InGamePopupEnabled": false, "ForceNoInterstitial": false,
                             "AdSeconds": 5}
    })");
    // No warning also means that each default written above has the right type and lies in its
    // range; -1 for the end game speeds is a legal value.
    EXPECT_EQ(cap.Count(LogLevel::Warning), 0);
    // Compared with a newly made record, so a default changed in the code but not in this JSON
    // fails here. The two have to be changed together.
    ExpectSameRecord(EndGameSpeedConfig{}, RemoteConfigLoader::EndGameSpeedConfig);
    ExpectSameRecord(InteractiveObstacleConfig{}, RemoteConfigLoader::InteractiveObstacleConfig);
    ExpectSameRecord(PitStopConfig{}, RemoteConfigLoader::PitStopConfig);
    ExpectSameRecord(LaunchOpsTestsConfig{}, RemoteConfigLoader::LaunchOpsTests);
    ExpectSameRecord(PachinkoEndingConfig{}, RemoteConfigLoader::PachinkoEndingConfig);
    ExpectSameRecord(BreakableMysteryPrize{}, RemoteConfigLoader::MysteryPrize);
    ExpectSameRecord(DrawerShopConfig{}, RemoteConfigLoader::DrawerShopConfig);
    ExpectSameRecord(BiggerLevelConfig{}, RemoteConfigLoader::BiggerLevelConfig);
    ExpectSameRecord(PhysicsSettings{}, RemoteConfigLoader::PhysicsSettings);
    ExpectSameRecord(FlightModeConfig{}, fetched.FlightMode());
}

// A mistake in the file costs only what it touches: the faulty part keeps its default, the rest
// is read, and a warning names the file and what is wrong.
TEST(RemoteConfigRecords, UnknownOrMistypedEntriesKeepTheirDefaults)
{
    using Check = std::function<void()>;
    // The check is a function because it has to run after the fetch, and each row looks at
    // different fields.
    struct Case {
        const char* json;
        const char* warned;
        Check check;
    };
    const Case cases[] = {
        {R"({"PitStopConfig": {"Enabld": true, "StarAmount": 3}})",
         "PitStopConfig.Enabld is not a field of PitStopConfig",
         [] {
             // The misspelt name must not be matched to the nearest field, and the correct field
             // beside it is still read.
             EXPECT_FALSE(RemoteConfigLoader::PitStopConfig.Enabled);
             EXPECT_EQ(RemoteConfigLoader::PitStopConfig.StarAmount, 3);
         }},
        {R"({"PitStopConfig": {"MultiplierValue": 2.5, "Free": true}})",
         "PitStopConfig.MultiplierValue should be an int",
         [] {
             // 2.5 is refused as a whole, not cut to 2.
             EXPECT_EQ(RemoteConfigLoader::PitStopConfig.MultiplierValue, 10);
             EXPECT_TRUE(RemoteConfigLoader::PitStopConfig.Free);
         }},
        {R"({"DrawerShopConfig": {"CupPrices": [1, "2"], "Enabled": true}})",
         "DrawerShopConfig.CupPrices should be an array of ints",
         [] {
             // One wrong element rejects the list. If the good part had been kept, order 0 would
             // cost 1; it costs 10, and order 20 gives the last default price.
             EXPECT_EQ(RemoteConfigLoader::DrawerShopConfig.GetCupPrice(0), 10);
             EXPECT_EQ(RemoteConfigLoader::DrawerShopConfig.GetCupPrice(20), 65);
             EXPECT_TRUE(RemoteConfigLoader::DrawerShopConfig.Enabled);
         }},
        {R"({"PhysicsSettings": {"StartOverrideValue": "0.02", "MaxBalls": 100}})",
         "PhysicsSettings.StartOverrideValue should be a number",
         [] {
             // A number in quotes is not converted, even though its value would be in range.
             EXPECT_FLOAT_EQ(RemoteConfigLoader::PhysicsSettings.StartOverrideValue, 0.03f);
             EXPECT_EQ(RemoteConfigLoader::PhysicsSettings.MaxBalls, 100);
         }},
        {R"({"LaunchOpsTestsConfig": {"FeverEnding": 0, "AmbientSounds": true}})",
         "LaunchOpsTestsConfig.FeverEnding should be a bool",
         [] {
             // 0 does not stand for false. The field is on by default, so a silent conversion
             // would have turned it off.
             EXPECT_TRUE(RemoteConfigLoader::LaunchOpsTests.FeverEnding);
             EXPECT_TRUE(RemoteConfigLoader::LaunchOpsTests.AmbientSounds);
         }},
        {R"({"pitstopconfig": {"Enabled": true}, "BiggerLevelConfig": {"IsEnabled": true}})",
         "unknown record 'pitstopconfig'",
         [] {
             EXPECT_FALSE(RemoteConfigLoader::PitStopConfig.Enabled) << "record names are exact";
             EXPECT_TRUE(RemoteConfigLoader::BiggerLevelConfig.IsEnabled);
         }},
        {R"({"PitStopConfig": true})", "record 'PitStopConfig' should be an object of fields",
         [] { ExpectSameRecord(PitStopConfig{}, RemoteConfigLoader::PitStopConfig); }},
        {R"({"GeneralConfig": {"TimedFS": true, "FSDuration": 1}})", "record 'GeneralConfig' is never read",
         [] {
             // The name is known, unlike 'pitstopconfig', but the loader doesn't fetch this
             // record. It has a warning of its own, so that someone editing the file learns why
             // the values have no effect.
             EXPECT_FALSE(RemoteConfigLoader::GeneralConfig.TimedFS);
             EXPECT_FLOAT_EQ(RemoteConfigLoader::GeneralConfig.FSDuration, 5);
         }},
    };
    // Gives each case its own file ending, "-0.json", "-1.json" and so on, so the file name looked
    // for in the warning belongs to that case.
    int index = 0;
    for (const Case& c : cases) {
        LogCapture cap;
        const FetchedFrom fetched(c.json, "-" + std::to_string(index++) + ".json");
        // Exactly one: the fault is reported once, and the good entries beside it cause no
        // warning.
        EXPECT_EQ(cap.Count(LogLevel::Warning), 1) << c.json;
        EXPECT_TRUE(cap.Contains(LogLevel::Warning, fetched.FileName() + ": ")) << c.json;
        EXPECT_TRUE(cap.Contains(LogLevel::Warning, c.warned)) << c.json;
        SCOPED_TRACE(c.json);
        // Has to run inside the loop body, before the fetched object ends and resets the loader's
        // records.
        c.check();
    }
}

// An SDK that hands over values without checking them against the record.
class LooseSdk : public DesktopPublishingSdk {
public:
    using DesktopPublishingSdk::DesktopPublishingSdk;
    // Gives the same two fields whatever record is asked for, one of them with a string where
    // PitStopConfig has a bool. The file reader would have dropped that one, so the type check
    // behind it gets something to refuse.
    std::optional<RemoteRecord> GetRemoteRecord(std::string_view) const override
    {
        return RemoteRecord{{"Enabled", RemoteValue(std::string("yes"))}, {"StarAmount", RemoteValue(5)}};
    }
};

TEST(RemoteConfigRecords, GetItemOrDefaultKeepsDefaultsForWhatTheSdkLacks)
{
    Engine engine;
    // No SDK is a normal case, not an error: the caller gets a record with its defaults.
    const PitStopConfig none = GetItemOrDefault<PitStopConfig>(nullptr);
    EXPECT_EQ(none.MultiplierValue, 10);
    EXPECT_TRUE(none.UseFS);

    LooseSdk loose(engine, test::HeadlessSdkOptions());
    LogCapture cap;
    const PitStopConfig got = GetItemOrDefault<PitStopConfig>(&loose);
    // The field of the right type is applied although the one beside it is refused.
    EXPECT_EQ(got.StarAmount, 5);
    EXPECT_FALSE(got.Enabled);
    // The wording differs from the file reader's "should be a bool", because this warning comes
    // from setting the record and not from parsing a file.
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "PitStopConfig.Enabled has the wrong type"));
}

// The values that used to break a level: each refused with the range named, the default kept.
TEST(RemoteConfigRanges, HarmfulValuesAreRefusedNamingTheRange)
{
    struct Case {
        const char* json;
        const char* warned;
    };
    // The value found is quoted as it stands in the JSON, so 1.0 is not shortened to 1. A list is
    // shown whole, without spaces, and one price out of range refuses all of it.
    const Case cases[] = {
        {R"({"PhysicsSettings": {"StartOverrideValue": 1.0}})",
         "PhysicsSettings.StartOverrideValue is out of range (from 0.005 to 0.05), found 1.0"},
        {R"({"PhysicsSettings": {"StartOverrideValue": 0.0001}})",
         "PhysicsSettings.StartOverrideValue is out of range (from 0.005 to 0.05), found 0.0001"},
        {R"({"PhysicsSettings": {"StartQuality": -0.02}})",
         "PhysicsSettings.StartQuality is out of range (from 0.005 to 0.05), found -0.02"},
        {R"({"PhysicsSettings": {"EndQuality": -1}})",
         "PhysicsSettings.EndQuality is out of range (from 0.005 to 0.05), found -1"},
        {R"({"PhysicsSettings": {"MaxBalls": -10}})",
         "PhysicsSettings.MaxBalls is out of range (from 1 to 100000), found -10"},
        {R"({"InteractiveObstacleConfig": {"MaxNumberDeletable": -1}})",
         "InteractiveObstacleConfig.MaxNumberDeletable is out of range (from 0 to 20), found -1"},
        {R"({"PitStopConfig": {"MultiplierValue": -3}})",
         "PitStopConfig.MultiplierValue is out of range (from 1 to 100), found -3"},
        {R"({"BreakableMysteryPrize": {"ShowChance": 2}})",
         "BreakableMysteryPrize.ShowChance is out of range (from 0 to 1), found 2"},
        {R"({"DrawerShopConfig": {"CupPrices": [10, -5]}})",
         "DrawerShopConfig.CupPrices is out of range (from 0 to 100000), found [10,-5]"},
    };
    for (const Case& c : cases) {
        LogCapture cap;
        // Parses the text directly, with no engine, SDK or real file. The file name is passed in
        // for the messages.
        const auto records = RemoteRecordReader::Parse(c.json, "remote.json", AllRemoteRecordKinds());
        EXPECT_EQ(cap.Count(LogLevel::Warning), 1) << c.json;
        EXPECT_TRUE(cap.Contains(LogLevel::Warning,
                                 std::string("remote.json: ") + c.warned + "; it keeps its default"))
            << c.json << ": " << (cap.Entries().empty() ? "" : cap.Entries()[0].message);
        // The record itself is returned, but with no field set. Applying it changes nothing, and
        // that is how the default is kept.
        ASSERT_EQ(records.size(), 1u) << c.json;
        EXPECT_TRUE(records.begin()->second.empty()) << c.json << ": the field stays unset";
    }
}

// Writes a bound, or a value just past it, as the JSON the field expects: a whole number, a
// decimal, or a list with one price such as [100001].
std::string JsonNumber(double d, RemoteFieldType type)
{
    std::ostringstream s;
    // The stream's usual six digits could round a probe onto its bound. Nine are enough to tell
    // any two floats apart.
    s.precision(9);
    if (type == RemoteFieldType::Int || type == RemoteFieldType::IntArray)
        s << (long long)(d);
    else
        s << d;
    return type == RemoteFieldType::IntArray ? "[" + s.str() + "]" : s.str();
}

// Every ranged field of every record: the bounds are read, just past either bound is refused.
TEST(RemoteConfigRanges, EveryRangedFieldRefusesJustPastEitherBound)
{
    int ranged = 0;
    for (const RemoteRecordKind& kind : AllRemoteRecordKinds()) {
        // The reader answers these records with its "never read" warning, so they can't be probed
        // for a range.
        if (!kind.fetched) continue;
        for (const RemoteRecordKind::Field& field : kind.fields) {
            // Switches and texts carry no range.
            if (!field.range) continue;
            ++ranged;
            const RemoteRange r = *field.range;
            const bool whole = field.type != RemoteFieldType::Float;
            // Whole numbers step by 1, floats by a hundredth of their span. For 0.005 to 0.05 that
            // is 0.00045, so the probes past the bounds are 0.00455 and 0.05045.
            const double step = whole ? 1 : (r.max - r.min) * 0.01;
            struct Probe {
                double value;
                bool accepted;
            };
            for (const Probe p : {Probe{r.min, true}, Probe{r.max, true}, Probe{r.min - step, false},
                                  Probe{r.max + step, false}}) {
                const std::string value = JsonNumber(p.value, field.type);
                const std::string text = "{\"" + kind.name + "\": {\"" + field.name + "\": " + value + "}}";
                LogCapture cap;
                const auto records = RemoteRecordReader::Parse(text, "remote.json", AllRemoteRecordKinds());
                // The record must be present even when its only field is refused; at() throws if
                // it isn't. The count then tells whether the field was set.
                const bool set = records.at(kind.name).count(field.name) == 1;
                EXPECT_EQ(set, p.accepted) << text;
                // An accepted bound must also be silent, so a value that is read but still
                // complained about fails.
                EXPECT_EQ(cap.Count(LogLevel::Warning), p.accepted ? 0 : 1) << text;
                if (!p.accepted) {
                    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "remote.json: " + kind.name + "." +
                                                                    field.name + " is out of range (from "))
                        << text;
                }
            }
        }
    }
    // Keeps the test from passing on an empty loop, for example if the kinds lost their ranges.
    EXPECT_GE(ranged, 20) << "every numeric field has a range";
}

// Visits a default record and tests the fields that bring a range with them. A default outside its
// own range could not be written into the file without being refused.
template <class T> void ExpectDefaultsInRange()
{
    T record;
    record.VisitFields([&](const char* name, auto& field, auto... range) {
        // The visitor passes one extra argument for a ranged field and none for the others. The
        // test is made at compile time, so the call below is never built without a range.
        if constexpr (sizeof...(range) == 1) {
            EXPECT_TRUE(detail::InRemoteRange(field, range...)) << T::kRecordName << "." << name;
        }
    });
}

TEST(RemoteConfigRanges, EveryDefaultLiesInItsRange)
{
    // Included although the loader doesn't fetch it, which leaves it out of the probing above. The
    // list is kept by hand: a new record with ranged fields has to be added, while records made
    // only of switches have nothing to check.
    ExpectDefaultsInRange<GeneralConfig>();
    ExpectDefaultsInRange<EndGameSpeedConfig>();
    ExpectDefaultsInRange<InteractiveObstacleConfig>();
    ExpectDefaultsInRange<PitStopConfig>();
    ExpectDefaultsInRange<BreakableMysteryPrize>();
    ExpectDefaultsInRange<DrawerShopConfig>();
    ExpectDefaultsInRange<PhysicsSettings>();
    ExpectDefaultsInRange<FlightModeConfig>();
}

// An SDK that hands values over unchecked still cannot set one out of range.
TEST(RemoteConfigRanges, ApplyingARecordKeepsTheDefaultOfAnOutOfRangeValue)
{
    LogCapture cap;
    PhysicsSettings physics;
    // Two values out of range, one inside and one exactly on a bound, given in one record so that
    // a refusal can be seen not to stop the others.
    ApplyRemoteRecord(physics, RemoteRecord{{"StartOverrideValue", RemoteValue(1.0f)},
                                            {"MaxBalls", RemoteValue(-4)},
                                            {"EndQuality", RemoteValue(0.04f)},
                                            {"StartQuality", RemoteValue(0.005f)}});
    // Compared with a new record instead of a written number, so the test still holds if the
    // default is changed.
    EXPECT_FLOAT_EQ(physics.StartOverrideValue, PhysicsSettings{}.StartOverrideValue);
    EXPECT_EQ(physics.MaxBalls, PhysicsSettings{}.MaxBalls);
    EXPECT_FLOAT_EQ(physics.EndQuality, 0.04f) << "an in-range value is applied";
    // 0.005f is about 0.00499999989, slightly below the double 0.005. Comparing it with the bound
    // in double precision would refuse a value that is meant to be allowed.
    EXPECT_FLOAT_EQ(physics.StartQuality, 0.005f) << "so is a bound";
    // One for each refused value; the two that were applied add none.
    EXPECT_EQ(cap.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(cap.Contains(LogLevel::Warning,
                             "PhysicsSettings.StartOverrideValue is out of range (from 0.005 to 0.05)"));
    EXPECT_TRUE(
        cap.Contains(LogLevel::Warning, "PhysicsSettings.MaxBalls is out of range (from 1 to 100000)"));
}

} // namespace
} // namespace bc
