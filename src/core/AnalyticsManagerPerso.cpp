#include "core/AnalyticsManagerPerso.h"

namespace bc {

// The SDK's analytics back-end is wired in with the publishing SDK.
void AnalyticsManagerPerso::startGame(int) {}
void AnalyticsManagerPerso::gameOver(int, int) {}
void AnalyticsManagerPerso::levelPassed(int, int) {}

} // namespace bc
