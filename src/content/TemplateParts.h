#pragma once
#include "platform/core/Math.h"
#include "platform/render/ShapeRenderer.h"

#include <memory>
#include <string>

namespace bc {

class BoxCollider2D;
class CircleCollider2D;
class GameObject;
class Material;
class SwitchThemeByCohort;
class WorldText;

/// Small builders shared by the level templates: child objects, shapes, colliders and texts.
namespace TemplateParts {

/// Draw depths of the level, back to front.
namespace Depth {
constexpr int Backdrop = -200;
constexpr int Background = -100;
constexpr int Vignette = -95;
constexpr int Decor = -10;
constexpr int Wall = 0;
constexpr int PatternWall = 1;
constexpr int Bucket = 4;
constexpr int Obstacle = 5;
constexpr int Cover = 6;
constexpr int Effect = 8;
constexpr int Text = 10;
/// Over the balls (drawn at 20): the gates' numbers stay readable through a dense pour.
constexpr int OverBalls = 30;
} // namespace Depth

/// The level's colours.
namespace Palette {
constexpr Color Wall = Color::Hex(0xE6EBF5);
constexpr Color PatternWall = Color::Hex(0xD3DBEA);
/// The course band over the background (classic look).
constexpr Color Decor = Color::Hex(0xFFFFFF, 0.05f);
/// Shade laid over a part to darken its lower or inner edge, whatever its colour.
constexpr Color Shade = Color::Hex(0x000000, 0.28f);
constexpr Color Bucket = Color::Hex(0xF4B43A);
constexpr Color BucketInside = Color::Hex(0x9C6A12);
constexpr Color Cover = Color::Hex(0x4B3F72);
constexpr Color Text = Color::Hex(0xFFFFFF);
constexpr Color DarkText = Color::Hex(0x1B2A41);
/// Under light numbers, so they read on any gate colour.
constexpr Color TextShadow = Color::Hex(0x000000, 0.35f);
constexpr Color Pole = Color::Hex(0xF2F4FA);
constexpr Color Blade = Color::Hex(0xFF6F91);
constexpr Color Pin = Color::Hex(0x2E2A4F);
constexpr Color BreakableWall = Color::Hex(0xC9A27A);
constexpr Color Shrinker = Color::Hex(0x7FDBFF, 0.35f);
constexpr Color PitStop = Color::Hex(0x3FCF8E);
constexpr Color PitStopInside = Color::Hex(0x15303A);
constexpr Color PitStopOpen = Color::Hex(0xB8FFD9);
constexpr Color PitStopClosed = Color::Hex(0x7D8798);
constexpr Color PitStopGate = Color::Hex(0x2E5FD6);
// Buckets and endings
constexpr Color FinalCup = Color::Hex(0xE6EBF5);
constexpr Color FinalInside = Color::Hex(0x000000, 0.22f);
constexpr Color Ground = Color::Hex(0xD3DBEA);
constexpr Color Peg = Color::Hex(0xF2F4FA);
constexpr Color Slot = Color::Hex(0x3FCF8E);
constexpr Color Aim = Color::Hex(0xFFFFFF, 0.45f);
constexpr Color Star = Color::Hex(0xFFD23F);
constexpr Color StarEmpty = Color::Hex(0x1B2A41, 0.6f);
constexpr Color WallPart = Color::Hex(0xC9A27A);
} // namespace Palette

GameObject& Child(GameObject& parent, const char* name, Vec3 localPosition = {}, Vec3 localScale = {1, 1, 1});
ShapeRenderer& Shape(GameObject& object, ShapeKind kind, Vec2 size, Vec2 offset, Color color, int depth);
BoxCollider2D& Box(GameObject& object, Vec2 size, Vec2 offset = {}, bool trigger = false);
CircleCollider2D& Circle(GameObject& object, float radius, bool trigger = false);
WorldText& Text(GameObject& object, std::string text, float fontSize, Color color, int depth = Depth::Text);

/// The theme switch of a template: its themed looks show, and take the theme's materials, in the
/// cohort "AB_ZoningTheme" and on bonus levels; elsewhere the classic looks show.
SwitchThemeByCohort& ThemeSwitch(GameObject& root);
/// The shared decor material 1 or 2 of the loaded themes (the classic rotation recolours them);
/// none in an engine without themes.
[[nodiscard]] std::shared_ptr<Material> DecorMaterial(const GameObject& anyObject, int index);
/// A shape on `object` drawn in one of two looks, on children "Look" and "ThemeLook": the classic
/// look in `classic` (a shared material; a colour of its own, `fallback`, when there is none) and
/// the themed look, which takes the theme's material through `themeSwitch`. Returns the classic
/// look.
ShapeRenderer& ThemedShape(SwitchThemeByCohort& themeSwitch, GameObject& object, ShapeKind kind, Vec2 size,
                           Vec2 offset, const std::shared_ptr<Material>& classic, Color fallback, int depth);

} // namespace TemplateParts

} // namespace bc
