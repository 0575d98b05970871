#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bc {

/// Places its active children in the cells of a grid filling its rectangle (less its margins).
/// Arranges whenever asked and after every frame.
class FlexibleGridLayout : public Component {
public:
    enum class FitType { Uniform = 0, Width = 1, Height = 2, FixedRows = 3, FixedColumns = 4 };
    FitType fitType = FitType::Uniform;
    int rows = 1, columns = 1;
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    /// The cell width or height is computed from the rectangle rather than fixed.
    bool fitX = false, fitY = false;
    /// Inner margins.
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;

    /// Places the children now (the rectangle's size is the last layout's, or its size delta).
    void Arrange();

protected:
    void LateUpdate() override { Arrange(); }
};

} // namespace bc
