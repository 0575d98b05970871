#pragma once
#include "platform/physics/Layers.h"

#include <array>

namespace bc {

/// Every physics and query layer the game names, beside the engine's "Default" (0) and "UI" (5).
/// Name look-ups take the table: Layers::NameToLayer("Ball", GameLayers::Names).
namespace GameLayers {
// Areas where a press never starts a release (only touch rays look at them).
inline constexpr int NoStartArea = 8;
// The four layers balls are given in turn; balls of different ones never meet (ApplyBallLayerMatrix).
inline constexpr int Ball = 9;
inline constexpr int Ball1 = 13;
inline constexpr int Ball2 = 14;
inline constexpr int Ball3 = 15;
// The plane behind the level that a touch ray hits to place the bucket.
inline constexpr int ClickPlane = 10;

/// The ball layers, in the order the ball manager takes them in turn.
inline constexpr std::array<int, 4> BallLayers{Ball, Ball1, Ball2, Ball3};

/// The names of the layers above.
inline constexpr std::array<NamedLayer, 6> Names{{
    {NoStartArea, "NoStartArea"},
    {Ball, "Ball"},
    {ClickPlane, "ClickPlane"},
    {Ball1, "Ball1"},
    {Ball2, "Ball2"},
    {Ball3, "Ball3"},
}};

/// The layers that only queries look at, so they meet no layer: give them to
/// PhysicsWorld::SetQueryOnlyLayers when the physics module is created.
inline constexpr LayerMask QueryOnly =
    LayerMask::Of(Layers::UI) | LayerMask::Of(NoStartArea) | LayerMask::Of(ClickPlane);
} // namespace GameLayers

} // namespace bc
