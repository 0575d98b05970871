#pragma once
#include "platform/core/EngineModule.h"
#include "player/FeverThresholds.h"

namespace bc {

/// Holds the fever thresholds loaded at start-up, for the fever ending of every game scene.
class FeverThresholdsModule : public EngineModule {
public:
    explicit FeverThresholdsModule(FeverThresholds thresholds) : m_thresholds(thresholds) {}
    [[nodiscard]] const FeverThresholds& Thresholds() const { return m_thresholds; }

private:
    FeverThresholds m_thresholds;
};

} // namespace bc
