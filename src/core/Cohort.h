#pragma once
#include "core/CohortNames.h"

#include <string>

namespace bc {

/// The player's cohort as the publishing SDK says now ("" without an SDK or a cohort).
std::string CurrentCohort();
/// Exact-equality test against a cohort name (one of CohortNames), as every cohort switch is written.
bool IsCohort(const char* name);

} // namespace bc
