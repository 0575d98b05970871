/*
 * Asks the publishing SDK for the player's cohort on each call and keeps no copy, so a changed
 * cohort counts from the next test.
 */
#include "core/Cohort.h"

#include "platform/core/Engine.h"
#include "platform/sdk/PublishingSdk.h"

namespace bc {

std::string CurrentCohort()
{
    Engine* e = Engine::TryCurrent();
    const PublishingSdk* sdk = e ? e->GetModule<PublishingSdk>() : nullptr;
    return sdk ? sdk->GetCohort() : std::string();
}

bool IsCohort(const char* name)
{
    return CurrentCohort() == name;
}

bool IsBonusLevel(int level)
{
    // Level 1 needs its own test, because (1 - 1) % 5 is 0 as well.
    return level != 1 && (level - 1) % 5 == 0 && IsCohort(CohortNames::BonusLevelProgress);
}

} // namespace bc
