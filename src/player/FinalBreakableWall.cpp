/*
 * Lays the segments through the inherited chain, with a lone piece hiding both caps.
 */
#include "player/FinalBreakableWall.h"

namespace bc {

void FinalBreakableWall::Init(int _Goal, float _Largeur, float _Hauteur, float _AmplitudeMax)
{
    (void)_Goal;
    LayParts(_Largeur, _Hauteur, _AmplitudeMax, WallPartChain::LonePiece::HidesBothCaps);
}

} // namespace bc
