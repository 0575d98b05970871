#pragma once
#include "core/SingletonMB.h"

namespace bc {

/// The extra-balls offers. (Interface placeholder: the offers work fills it in and puts it in the
/// game scene; until then no scene holds one and Instance() is none.)
class RVAddMoreBallsManager : public SingletonMB<RVAddMoreBallsManager> {
public:
    /// The start-of-level offer may open: level 3 or more and a rewarded advert available.
    [[nodiscard]] bool CanShow() const;
    /// Opens the start-of-level offer.
    void ShowBeginingAddMoreBalls();
    /// Hides the start-of-level offer's button.
    void Hide();
};

} // namespace bc
