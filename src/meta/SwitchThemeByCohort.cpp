/*
 * Passes one widened condition to the base class's look and material helpers, evaluating it afresh
 * at start and for each material.
 */
#include "meta/SwitchThemeByCohort.h"

#include "core/Cohort.h"
#include "core/Progression.h"

namespace bc {

bool SwitchThemeByCohort::Matches() const
{
    return CohortMatches() || IsBonusLevel(Progression::Level());
}

void SwitchThemeByCohort::ApplyMaterial(const std::shared_ptr<Material>& material)
{
    GiveMaterial(material, Matches());
}

void SwitchThemeByCohort::SetUpAtStart()
{
    ShowLook(Matches());
}

} // namespace bc
