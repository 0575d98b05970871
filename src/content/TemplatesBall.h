#pragma once
#include "platform/core/Engine.h"
#include "platform/core/Math.h"

#include <array>
#include <memory>

namespace bc {

class PhysicsWorld;
class ShapePicture;

/// Editor-set look of a ball: skin colour, trail colour per fever level and fever colours.
struct BallLook {
    Color skin = Color::Hex(0xFFD23F);
    /// Element 0: the ordinary trail; element n: the trail of fever level n.
    std::array<Color, 3> trailColors{Color::Hex(0xFFF1B8, 0.8f), Color::Hex(0xFF9F1C, 0.9f),
                                     Color::Hex(0xFF3366, 0.9f)};
    /// Element 0: the ordinary colour; element n: the colour of fever level n.
    std::array<Color, 3> feverColors{Color::Hex(0xFFD23F), Color::Hex(0xFF9F1C), Color::Hex(0xFF3366)};
    /// A skin's picture, drawn instead of the plain circle; its tinted layers take the skin colour
    /// (and the fever colours). Its unit box spans the ball's diameter.
    std::shared_ptr<const ShapePicture> picture;
};

/// The ball: tag "Ball", a dynamic body, a circle collider of radius 0.5 (local; the ball manager
/// scales the object by the tier's BallRadius), a circle in the skin colour (or the look's picture), one
/// trail per fever level (only the ordinary one shown) and the Ball component wired to them.
[[nodiscard]] Template BallTemplate(BallLook look = {});

/// The short burst spawned when a ball enters a fever level; removes itself when done.
[[nodiscard]] Template BallFeverFxTemplate(Color color);

/// The project's collision matrix for the four ball layers (GameLayers::BallLayers): balls of different
/// ball layers never meet. Each layer's contacts with itself are the ball manager's business (on
/// at start, off when the final bucket bursts on tiers that ask for it). Call it once when the
/// physics module is created, after its query-only layers are set. See the .cpp for the
/// measurements behind the choice.
void ApplyBallLayerMatrix(PhysicsWorld& physics);

} // namespace bc
