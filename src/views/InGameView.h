#pragma once
#include "core/SingletonMB.h"

namespace bc {

/// The interface over the level while it is played. (Interface placeholder: the in-game display
/// work fills it in.)
class InGameView : public SingletonMB<InGameView> {
public:
    void Show();
    void Hide();
    void UpdateAffichageCoin(int value);
    void UpdateAffichageScore(int value);
    void UpdateAffichageLevel(int value);
};

} // namespace bc
