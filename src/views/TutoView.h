#pragma once
#include "views/View.h"

namespace bc {

/// The screen of the tutorial hand; the hand's gesture is its TutoHand.
class TutoView : public View<TutoView> {
public:
    /// Fades the hand out.
    void StopTuto() { Hide(); }
};

} // namespace bc
