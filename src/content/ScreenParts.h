#pragma once
#include "platform/core/Math.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIImage.h"

#include <string>

namespace bc {

class Canvas;
class GameObject;
class UIRect;
class UIText;

/// Small builders shared by the screen templates, on the 1080×1920 reference canvas.
namespace ScreenParts {

/// Canvas orders of the screens: the in-game display below, the result screens above the menu.
namespace Order {
constexpr int MainMenu = 20;
/// The tutorial hand, the offers and the settings button, over the menu.
constexpr int MenuWidgets = 30;
constexpr int ResultScreens = 50;
/// The settings screen and pop-up, over everything of the game.
constexpr int Settings = 60;
} // namespace Order

/// The screens' colours.
namespace Palette {
constexpr Color Dim = Color::Hex(0x0B1426, 0.84f);
constexpr Color Ink = Color::Hex(0x1B2A41);
constexpr Color SoftInk = Color::Hex(0x6B7A93);
constexpr Color Panel = Color::Hex(0xFFFFFF);
constexpr Color PanelLine = Color::Hex(0xE4E9F2);
constexpr Color Pill = Color::Hex(0x0B1426, 0.55f);
constexpr Color Star = Color::Hex(0xFFD23F);
constexpr Color StarEmpty = Color::Hex(0xD9DFEA);
constexpr Color Coin = Color::Hex(0xFFCC00);
constexpr Color Shadow = Color::Hex(0x000000, 0.28f);
constexpr Color Green = Color::Hex(0x35C96A);
constexpr Color GreenDark = Color::Hex(0x1F9A4B);
constexpr Color Blue = Color::Hex(0x3C8CE0);
constexpr Color BlueDark = Color::Hex(0x2A62A8);
constexpr Color Orange = Color::Hex(0xFF9A2E);
constexpr Color OrangeDark = Color::Hex(0xD26E0C);
constexpr Color Gold = Color::Hex(0xFFB61E);
constexpr Color GoldDark = Color::Hex(0xD58A00);
constexpr Color Pink = Color::Hex(0xFF4F7B);
constexpr Color Coral = Color::Hex(0xFF6F61);
} // namespace Palette

/// A screen's root: a canvas over the reference resolution that always shows all of it (wider
/// phones gain room at the sides, taller ones at the top and bottom), on the interface layer.
Canvas& ScreenRoot(GameObject& root, int sortingOrder);

/// A child element on the interface layer (touches on it never reach the level).
UIRect& Element(GameObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 position = {},
                Vec2 sizeDelta = {});
/// An element centred on an anchor point.
UIRect& Box(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size);
/// A picture on an element; it takes touches unless told not to.
UIImage& Image(UIRect& rect, SpriteShape shape, Color color, bool takesTouches = false,
               float cornerRadius = 24);

/// A text written by code (numbers); it takes no touch.
UIText& Text(UIRect& rect, float size, Color color, TextAlignment align = TextAlignment::MiddleCenter,
             FontStyle style = FontStyle::Bold);
/// A translated text: `key` of the interface texts, filled in by a Translator.
UIText& Label(UIRect& rect, const char* key, float size, Color color,
              TextAlignment align = TextAlignment::MiddleCenter, FontStyle style = FontStyle::Bold);
/// A translated text over a soft drop shadow, for titles over busy pictures. Returns the text.
UIText& ShadowedLabel(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                      const char* key, float fontSize, Color color);

/// A big friendly button: a face over a darker base (it reads as raised) and a translated label.
/// The element itself is an invisible touch area carrying the UIButton. Returns its object.
GameObject& RaisedButton(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                         const char* key, Color face, Color base);

} // namespace ScreenParts

} // namespace bc
