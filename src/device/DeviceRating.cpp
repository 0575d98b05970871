/*
 * Builds the rating of a whole device from its facts and keeps the one for the current device in
 * g_current. CURRENT fills it on first use, while ComputeCurrent overwrites it at any time.
 */
#include "device/DeviceRating.h"

#include "platform/device/DeviceFacts.h"

#include <algorithm>
#include <optional>

namespace bc::Tasbrin::Analysis::Optimization {

namespace {
// The rating of the device this process runs on; static by nature.
std::optional<DeviceRating> g_current;
} // namespace

// The rank reads the members, since the parameters are already moved from; this relies on cpu and
// gpu being declared before rank.
DeviceRating::DeviceRating(std::string _model, CPURating _cpu, GPURating _gpu)
    : model(std::move(_model)), cpu(std::move(_cpu)), gpu(std::move(_gpu)), rank(std::min(cpu.rank, gpu.rank))
{
}

DeviceRating DeviceRating::FromFacts(const DeviceFacts& facts)
{
    return DeviceRating(facts.deviceModel, CPURating::FromFacts(facts), GPURating::FromFacts(facts));
}

const DeviceRating& DeviceRating::CURRENT()
{
    if (!g_current) {
        DeviceFacts facts = DeviceFacts::Read();
        if (facts.graphicsDeviceName.empty()) facts.FillGraphicsFromRenderer("software", false);
        g_current = FromFacts(facts);
    }
    return *g_current;
}

void DeviceRating::ComputeCurrent(const DeviceFacts& facts)
{
    g_current = FromFacts(facts);
}

} // namespace bc::Tasbrin::Analysis::Optimization
