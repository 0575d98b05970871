// Placeholder: the in-game display work replaces this file.
#include "views/InGameView.h"

namespace bc {

void InGameView::Show() {}
void InGameView::Hide() {}
void InGameView::UpdateAffichageCoin(int) {}
void InGameView::UpdateAffichageScore(int) {}
void InGameView::UpdateAffichageLevel(int) {}

} // namespace bc
