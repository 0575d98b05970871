// A hostile remote configuration: read as the desktop SDK reads --remote-config, then copied onto
// every record the game fetches. Nothing may crash; every value kept must lie in its range.
#include "FuzzSupport.h"

#include "core/RemoteConfigRecords.h"
#include "platform/core/Log.h"
#include "platform/detail/RemoteRecordReader.h"

#include <cstdlib>

namespace {

template <class T> void Apply(const bc::RemoteRecordReader::Records& records)
{
    T target;
    if (const auto it = records.find(std::string_view(T::kRecordName)); it != records.end())
        bc::ApplyRemoteRecord(target, it->second);
    target.VisitFields([](const char*, const auto& field, auto... range) {
        if constexpr (sizeof...(range) == 1)
            if (!bc::detail::InRemoteRange(field, range...)) std::abort();
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::vector<bc::RemoteRecordKind> kinds = bc::AllRemoteRecordKinds();
    bc::LogCapture quiet;
    const auto records = bc::RemoteRecordReader::Parse(bc::fuzz::Text(data, size), "remote.json", kinds);
    Apply<bc::GeneralConfig>(records);
    Apply<bc::EndGameSpeedConfig>(records);
    Apply<bc::InteractiveObstacleConfig>(records);
    Apply<bc::PitStopConfig>(records);
    Apply<bc::LaunchOpsTestsConfig>(records);
    Apply<bc::PachinkoEndingConfig>(records);
    Apply<bc::BreakableMysteryPrize>(records);
    Apply<bc::DrawerShopConfig>(records);
    Apply<bc::BiggerLevelConfig>(records);
    Apply<bc::PhysicsSettings>(records);
    Apply<bc::FlightModeConfig>(records);
    // A flood of junk is warned about a few lines at a time, never line by line.
    if (quiet.Entries().size() > 64 + records.size() * 64) std::abort();
    return 0;
}
