#pragma once
#include "platform/EngineModule.h"

#include <string>

namespace bc {

/// The publishing SDK: adverts, analytics, consent, remote records and the player's cohort.
/// Found with engine.GetModule<PublishingSdk>(); absent in bare engine tests.
class PublishingSdk : public EngineModule {
public:
    /// The player's A/B cohort name, empty when none.
    [[nodiscard]] virtual std::string GetCohort() const = 0;
};

} // namespace bc
