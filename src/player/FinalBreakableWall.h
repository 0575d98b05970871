#pragma once
#include "gameplay/SaggingWall.h"

namespace bc {

/// The floor of the final bucket's breakable-wall variant: a chain of segments across the cup that
/// sags with its charge and bursts once (the bucket drives both).
class FinalBreakableWall : public SaggingWall {
public:
    /// Lays one segment per whole unit of `_Largeur` across the wall, `_Hauteur` thick, sagging at
    /// most `_AmplitudeMax`. `_Goal` is not used: the bucket sets the charge itself.
    void Init(int _Goal, float _Largeur, float _Hauteur, float _AmplitudeMax);
};

} // namespace bc
