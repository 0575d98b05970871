#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <vector>

namespace bc {

/// One row description of a premade step; carried, not read by the layout.
struct LevelStepLine {
    int NbrObstacle = 0;
};

/// Container of one step of a level: everything the layout creates for the step sits under it.
class LevelStep : public Component {
public:
    float m_Heigth = 39; ///< editor-set nominal height, used only by EndPosition
    float m_Width = 15;  ///< editor-set nominal width (a guide)

    /// World y of the top and of the bottom of the step; set by the layout.
    float m_PosYMax = 0;
    float m_PosYMin = 0;

    int m_NbrBumper = 0;
    std::vector<LevelStepLine> LinesInStep;
    int NbrColumn = 0;

    /// The step's world position moved down by m_Heigth.
    [[nodiscard]] Vec3 EndPosition() const;
    /// After 0.5 s, raises the step's world y by 10 units over 1 s, linearly.
    void MoveMeUp2();
};

} // namespace bc
