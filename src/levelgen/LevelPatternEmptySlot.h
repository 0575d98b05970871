#pragma once
#include "platform/core/Math.h"

namespace bc {

/// A cell of an obstacle row that was left empty (teleporters may go there).
struct LevelPatternEmptySlot {
    Vec3 m_Position; ///< centre of the cell, world
    Vec2 m_Size;     ///< width and height of the cell
    int m_LigneId = 0;
    bool m_IsLastLigne = false;

    LevelPatternEmptySlot(Vec3 _Position, Vec2 _Size) : m_Position(_Position), m_Size(_Size) {}
};

} // namespace bc
