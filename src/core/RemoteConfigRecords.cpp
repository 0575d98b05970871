/*
 * Supplies the logic behind the remote config records: price lookup, the condition for interactive
 * obstacles, the list of record kinds, access to the SDK and the warnings for rejected fields.
 */
#include "core/RemoteConfigRecords.h"

#include "core/NbrDePartie.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <sstream>

namespace bc {

namespace {
int ClampedPrice(const std::vector<int>& table, const std::vector<int>& fallback, int order)
{
    // A remote table may be empty; a skin must still have a price.
    const std::vector<int>& t = table.empty() ? fallback : table;
    // The index is held within the table: with three prices, order 7 gives the third and order -1
    // the first. The fallback must not be empty, or the upper bound would be -1.
    return t[size_t(std::clamp(order, 0, int(t.size()) - 1))];
}
} // namespace

// The game count must be at least 5; with 4 the answer is still false.
bool InteractiveObstacleConfig::IsEnabledAndGameCountIsEnough() const
{
    return IsEnabled && NbrDePartie::Get() > 4;
}

int DrawerShopConfig::GetCupPrice(int order) const
{
    // The temporary config with the default prices lives until the end of this statement, and the
    // price is returned by value, so no reference into it remains.
    return ClampedPrice(CupPrices, DrawerShopConfig{}.CupPrices, order);
}

int DrawerShopConfig::GetBallPrice(int order) const
{
    return ClampedPrice(BallPrices, DrawerShopConfig{}.BallPrices, order);
}

std::vector<RemoteRecordKind> AllRemoteRecordKinds()
{
    return {
        RemoteRecordKindOf<GeneralConfig>(false),        RemoteRecordKindOf<EndGameSpeedConfig>(),
        RemoteRecordKindOf<InteractiveObstacleConfig>(), RemoteRecordKindOf<PitStopConfig>(),
        RemoteRecordKindOf<LaunchOpsTestsConfig>(),      RemoteRecordKindOf<PachinkoEndingConfig>(),
        RemoteRecordKindOf<BreakableMysteryPrize>(),     RemoteRecordKindOf<DrawerShopConfig>(),
        RemoteRecordKindOf<BiggerLevelConfig>(),         RemoteRecordKindOf<PhysicsSettings>(),
        RemoteRecordKindOf<FlightModeConfig>(),
    };
}

// Null when there is no current engine, so callers must check the result.
PublishingSdk* CurrentSdk()
{
    Engine* e = Engine::TryCurrent();
    return e ? e->GetModule<PublishingSdk>() : nullptr;
}

void detail::WarnMistypedRemoteField(const char* record, const char* field)
{
    Log::Warning(std::string("remote field ") + record + "." + field +
                 " has the wrong type; it keeps its default");
}

} // namespace bc

namespace bc {

void detail::WarnOutOfRangeRemoteField(const char* record, const char* field, const RemoteRange& range)
{
    std::ostringstream s;
    s << "remote field " << record << "." << field << " is out of range (from " << range.min << " to "
      << range.max << "); it keeps its default";
    Log::Warning(s.str());
}

} // namespace bc
