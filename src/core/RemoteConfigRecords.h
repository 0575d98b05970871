#pragma once
#include "platform/sdk/PublishingSdk.h"
#include "platform/sdk/RemoteRecord.h"

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace bc {

// The records tuned from the remote configuration. Plain data with constructor defaults; each
// names its remote record and lists its fields for the SDK (VisitFields), in declaration order.
// A numeric field also gives the values a designer may set (bounds included, for an int array
// each price); anything outside is warned about and the default kept, as for a mistyped value.

struct GeneralConfig {
    static constexpr const char* kRecordName = "GeneralConfig";
    bool TimedFS = false;
    float FSDuration = 5;
    bool UseLevelAsSeed = false;
    std::vector<int> levelsToSkip;
    int SkipAmount = 100;
    int FirstStarScore = 100;
    int SecondStarStore = 200;
    int ThirdStarScore = 300;

    template <class V> void VisitFields(V&& v)
    {
        v("TimedFS", TimedFS);
        v("FSDuration", FSDuration, RemoteRange{0, 600});
        v("UseLevelAsSeed", UseLevelAsSeed);
        v("levelsToSkip", levelsToSkip);
        v("SkipAmount", SkipAmount, RemoteRange{0, 100000});
        v("FirstStarScore", FirstStarScore, RemoteRange{0, 100000});
        v("SecondStarStore", SecondStarStore, RemoteRange{0, 100000});
        v("ThirdStarScore", ThirdStarScore, RemoteRange{0, 100000});
    }
};

/// A value ≤ 0 switches the matching feature off.
struct EndGameSpeedConfig {
    static constexpr const char* kRecordName = "EndGameSpeedConfig";
    float CutOffTime = -1;
    float SpeedUp = -1;
    float MaxSpeed = -1;
    float SkipStepRate = -1;
    float ReduceMultipliersTimer = -1;
    bool UseSlopedEnding = false;

    template <class V> void VisitFields(V&& v)
    {
        v("CutOffTime", CutOffTime, RemoteRange{-1, 600});
        v("SpeedUp", SpeedUp, RemoteRange{-1, 100});
        v("MaxSpeed", MaxSpeed, RemoteRange{-1, 10});
        v("SkipStepRate", SkipStepRate, RemoteRange{-1, 60});
        v("ReduceMultipliersTimer", ReduceMultipliersTimer, RemoteRange{-1, 600});
        v("UseSlopedEnding", UseSlopedEnding);
    }
};

struct InteractiveObstacleConfig {
    static constexpr const char* kRecordName = "InteractiveObstacleConfig";
    bool IsEnabled = false;
    bool UseFS = false;
    float MovableRatio = 0;
    int MaxNumberDeletable = 0;
    bool UseAdForMovable = true;
    bool UseAdForDeletable = true;
    bool OneAdToUnlockAll = true;

    /// IsEnabled, and more than 4 games started ("nbrPartie").
    [[nodiscard]] bool IsEnabledAndGameCountIsEnough() const;

    template <class V> void VisitFields(V&& v)
    {
        v("IsEnabled", IsEnabled);
        v("UseFS", UseFS);
        v("MovableRatio", MovableRatio, RemoteRange{0, 1});
        v("MaxNumberDeletable", MaxNumberDeletable, RemoteRange{0, 20});
        v("UseAdForMovable", UseAdForMovable);
        v("UseAdForDeletable", UseAdForDeletable);
        v("OneAdToUnlockAll", OneAdToUnlockAll);
    }
};

struct PitStopConfig {
    static constexpr const char* kRecordName = "PitStopConfig";
    bool Enabled = false;
    bool ShowOnFirst = true;
    bool ShowOnSecond = false;
    bool UseFS = true;
    bool UseRV = false;
    int MultiplierValue = 10;
    int StarAmount = 2;
    bool Free = false;

    template <class V> void VisitFields(V&& v)
    {
        v("Enabled", Enabled);
        v("ShowOnFirst", ShowOnFirst);
        v("ShowOnSecond", ShowOnSecond);
        v("UseFS", UseFS);
        v("UseRV", UseRV);
        v("MultiplierValue", MultiplierValue, RemoteRange{1, 100});
        v("StarAmount", StarAmount, RemoteRange{0, 1000});
        v("Free", Free);
    }
};

/// Feature switches; only FeverEnding and AmbientSounds are read, the others are carried.
struct LaunchOpsTestsConfig {
    static constexpr const char* kRecordName = "LaunchOpsTestsConfig";
    bool ActivateVersion1_6 = false;
    bool NoHand = false;
    bool Balancing = false;
    bool LeaderboardBalancing = false;
    bool BonusLevelProgression = false;
    bool ZoningTheme = false;
    bool ShopObstacle = false;
    bool ShopPercent = false;
    bool SpecialShape = false;
    bool StrongMultiplierLevels = false;
    bool FeverEnding = true;
    bool AmbientSounds = false;
    bool ColorBalls = false;
    bool ShowCrossPromo = false;
    bool DeviceQuality = false;
    bool FixedMultiplier = false;
    bool LimitedReleaseRate = false;
    bool BetterVisuals = false;
    bool MysyteryBoxes = true;

    template <class V> void VisitFields(V&& v)
    {
        v("ActivateVersion1_6", ActivateVersion1_6);
        v("NoHand", NoHand);
        v("Balancing", Balancing);
        v("LeaderboardBalancing", LeaderboardBalancing);
        v("BonusLevelProgression", BonusLevelProgression);
        v("ZoningTheme", ZoningTheme);
        v("ShopObstacle", ShopObstacle);
        v("ShopPercent", ShopPercent);
        v("SpecialShape", SpecialShape);
        v("StrongMultiplierLevels", StrongMultiplierLevels);
        v("FeverEnding", FeverEnding);
        v("AmbientSounds", AmbientSounds);
        v("ColorBalls", ColorBalls);
        v("ShowCrossPromo", ShowCrossPromo);
        v("DeviceQuality", DeviceQuality);
        v("FixedMultiplier", FixedMultiplier);
        v("LimitedReleaseRate", LimitedReleaseRate);
        v("BetterVisuals", BetterVisuals);
        v("MysyteryBoxes", MysyteryBoxes);
    }
};

struct PachinkoEndingConfig {
    static constexpr const char* kRecordName = "PachinkoEndingConfig";
    bool UsePachinkoEnding = false;
    bool RemoveObstacles = false;
    bool ShowFSBeforeEnd = false;

    template <class V> void VisitFields(V&& v)
    {
        v("UsePachinkoEnding", UsePachinkoEnding);
        v("RemoveObstacles", RemoveObstacles);
        v("ShowFSBeforeEnd", ShowFSBeforeEnd);
    }
};

struct BreakableMysteryPrize {
    static constexpr const char* kRecordName = "BreakableMysteryPrize";
    bool Enabled = false;
    float ShowChance = 1;
    float ItemChance = 500;
    float StarChance = 50;
    bool UseRV = true;
    bool UseFS = true;

    template <class V> void VisitFields(V&& v)
    {
        v("Enabled", Enabled);
        v("ShowChance", ShowChance, RemoteRange{0, 1});
        v("ItemChance", ItemChance, RemoteRange{0, 100000});
        v("StarChance", StarChance, RemoteRange{0, 100000});
        v("UseRV", UseRV);
        v("UseFS", UseFS);
    }
};

struct DrawerShopConfig {
    static constexpr const char* kRecordName = "DrawerShopConfig";
    std::vector<int> CupPrices{10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 65};
    std::vector<int> BallPrices{10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 65};
    bool Enabled = false;
    bool ShowProgression = false;

    /// Star price of the order-th cup skin; order is clamped to the table, so the last price
    /// repeats for every later skin. An empty table falls back to the default one.
    [[nodiscard]] int GetCupPrice(int order) const;
    [[nodiscard]] int GetBallPrice(int order) const;

    template <class V> void VisitFields(V&& v)
    {
        v("CupPrices", CupPrices, RemoteRange{0, 100000});
        v("BallPrices", BallPrices, RemoteRange{0, 100000});
        v("Enabled", Enabled);
        v("ShowProgression", ShowProgression);
    }
};

struct BiggerLevelConfig {
    static constexpr const char* kRecordName = "BiggerLevelConfig";
    bool IsEnabled = false;

    template <class V> void VisitFields(V&& v) { v("IsEnabled", IsEnabled); }
};

struct PhysicsSettings {
    static constexpr const char* kRecordName = "PhysicsSettings";
    bool UseOverride = true;
    float StartOverrideValue = 0.03f; ///< seconds
    bool UseAdaptive = false;
    float StartQuality = 0.02f; ///< step length with no balls, seconds
    float EndQuality = 0.03f;   ///< step length at MaxBalls balls, seconds
    int MaxBalls = 250;

    template <class V> void VisitFields(V&& v)
    {
        v("UseOverride", UseOverride);
        v("StartOverrideValue", StartOverrideValue, RemoteRange{0.005, 0.05});
        v("UseAdaptive", UseAdaptive);
        v("StartQuality", StartQuality, RemoteRange{0.005, 0.05});
        v("EndQuality", EndQuality, RemoteRange{0.005, 0.05});
        v("MaxBalls", MaxBalls, RemoteRange{1, 100000});
    }
};

struct FlightModeConfig {
    static constexpr const char* kRecordName = "FlightModeConfig";
    bool FlightModeEnabled = false;
    int AllowedGames = 1;
    bool UsePopUp = true;
    std::string PopUpText;
    bool UseFakeAd = true;
    bool InGamePopupEnabled = false;
    bool ForceNoInterstitial = false;
    int AdSeconds = 5;

    template <class V> void VisitFields(V&& v)
    {
        v("FlightModeEnabled", FlightModeEnabled);
        v("AllowedGames", AllowedGames, RemoteRange{0, 1000});
        v("UsePopUp", UsePopUp);
        v("PopUpText", PopUpText);
        v("UseFakeAd", UseFakeAd);
        v("InGamePopupEnabled", InGamePopupEnabled);
        v("ForceNoInterstitial", ForceNoInterstitial);
        v("AdSeconds", AdSeconds, RemoteRange{0, 60});
    }
};

namespace detail {
template <class F> constexpr RemoteFieldType RemoteTypeOf()
{
    if constexpr (std::is_same_v<F, bool>)
        return RemoteFieldType::Bool;
    else if constexpr (std::is_same_v<F, int>)
        return RemoteFieldType::Int;
    else if constexpr (std::is_same_v<F, float>)
        return RemoteFieldType::Float;
    else if constexpr (std::is_same_v<F, std::string>)
        return RemoteFieldType::String;
    else {
        static_assert(std::is_same_v<F, std::vector<int>>, "unsupported remote field type");
        return RemoteFieldType::IntArray;
    }
}
void WarnMistypedRemoteField(const char* record, const char* field);
void WarnOutOfRangeRemoteField(const char* record, const char* field, const RemoteRange& range);
inline std::optional<RemoteRange> RangeOf()
{
    return std::nullopt;
}
inline std::optional<RemoteRange> RangeOf(const RemoteRange& range)
{
    return range;
}
template <class F> bool InRemoteRange(const F& value, const RemoteRange& range)
{
    auto in = [&](double d) { return d >= range.min && d <= range.max; };
    if constexpr (std::is_same_v<F, int>)
        return in(value);
    else if constexpr (std::is_same_v<F, float>) // a float bound, as the value was rounded to a float
        return value >= float(range.min) && value <= float(range.max);
    else if constexpr (std::is_same_v<F, std::vector<int>>) {
        for (int e : value)
            if (!in(e)) return false;
        return true;
    } else
        return true;
}
} // namespace detail

/// The shape of record T, for the SDK to check a configuration against.
template <class T> RemoteRecordKind RemoteRecordKindOf(bool fetched = true)
{
    RemoteRecordKind kind{T::kRecordName, {}, fetched};
    T sample;
    sample.VisitFields([&](const char* name, auto& field, auto... range) {
        kind.fields.push_back(
            {name, detail::RemoteTypeOf<std::decay_t<decltype(field)>>(), detail::RangeOf(range...)});
    });
    return kind;
}

/// Every record kind of the game. GeneralConfig is listed as never fetched.
std::vector<RemoteRecordKind> AllRemoteRecordKinds();

/// Copies the fields the remote record sets onto `target`; the others keep their values.
template <class T> void ApplyRemoteRecord(T& target, const RemoteRecord& record)
{
    target.VisitFields([&](const char* name, auto& field, auto... range) {
        using F = std::decay_t<decltype(field)>;
        auto it = record.find(std::string_view(name));
        if (it == record.end()) return;
        // An SDK that did not check types or ranges.
        const F* value = std::get_if<F>(&it->second);
        if (!value)
            detail::WarnMistypedRemoteField(T::kRecordName, name);
        else if (const auto r = detail::RangeOf(range...); r && !detail::InRemoteRange(*value, *r))
            detail::WarnOutOfRangeRemoteField(T::kRecordName, name, *r);
        else
            field = *value;
    });
}

/// The remote record T from the SDK, or a record with the constructor defaults when the SDK is
/// absent or has none.
template <class T> T GetItemOrDefault(const PublishingSdk* sdk)
{
    T out;
    if (sdk)
        if (auto record = sdk->GetRemoteRecord(T::kRecordName)) ApplyRemoteRecord(out, *record);
    return out;
}

/// The running engine's publishing SDK, or null.
PublishingSdk* CurrentSdk();

/// Same, from the running engine's SDK.
template <class T> T GetItemOrDefault()
{
    return GetItemOrDefault<T>(CurrentSdk());
}

} // namespace bc
