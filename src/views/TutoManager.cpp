// Interface placeholder: the tutorial work replaces this file.
#include "views/TutoManager.h"

namespace bc {

void TutoManager::StartTuto() {}
void TutoManager::StopTuto() {}

} // namespace bc
