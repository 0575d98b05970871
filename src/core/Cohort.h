#pragma once
#include "core/CohortNames.h"

#include <string>

namespace bc {

/// The player's cohort as the publishing SDK says now ("" without an SDK or a cohort).
std::string CurrentCohort();
/// Exact-equality test against a cohort name (one of CohortNames), as every cohort switch is written.
bool IsCohort(const char* name);
/// A bonus level: in the cohort "AB_BonusLevelProgress", every level L other than 1 with L − 1 a
/// multiple of 5 (6, 11, 16...).
bool IsBonusLevel(int level);

} // namespace bc
