#pragma once
// Small builders for interface elements, used by the scene builders. Positions and sizes are interface units
// (a canvas is 1080 wide and 1920 tall, origin at its centre).
#include <string>

#include "platform/core/Math.h"

namespace drill {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace drill

namespace drill::content::ui {

/// How a button looks: the main action, a rewarded video, a quiet text link, or a round light button for an
/// icon.
enum class Look { Primary, Video, Link, Light };

/// A canvas drawn in front of the main camera; higher sorting orders are in front.
GameObject* CanvasRoot(const std::string& name, int sortingOrder);
/// An empty interface rectangle.
GameObject* Panel(const std::string& name, Transform& parent, Vec2 at, Vec2 size);
/// A coloured rectangle; `catchesTaps` makes it block the pointer for what lies behind.
Image* Box(const std::string& name, Transform& parent, Vec2 at, Vec2 size, Color color, bool catchesTaps = false);
/// A rounded panel with a soft shadow.
Image* Card(const std::string& name, Transform& parent, Vec2 at, Vec2 size, Color color, bool catchesTaps = false);
/// A picture from assets/ fitted into the rectangle.
Image* Icon(const std::string& name, Transform& parent, Vec2 at, Vec2 size, const std::string& sprite);
/// A text label in the display face; `onScene` makes it white with a dark outline, for text over the world.
Text* Label(const std::string& name, Transform& parent, Vec2 at, Vec2 size, const std::string& text,
            Color color = Color::white(), bool onScene = false);
/// A small label in the plain face.
Text* Caption(const std::string& name, Transform& parent, Vec2 at, Vec2 size, const std::string& text, Color color);
/// A button with a face in its look and a caption (child "Caption").
Button* ButtonBox(const std::string& name, Transform& parent, Vec2 at, Vec2 size, Look look, const std::string& caption);

}  // namespace drill::content::ui
