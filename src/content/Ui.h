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

/// A canvas drawn in front of the main camera; higher sorting orders are in front.
GameObject* CanvasRoot(const std::string& name, int sortingOrder);
/// An empty interface rectangle.
GameObject* Panel(const std::string& name, Transform& parent, Vec2 at, Vec2 size);
/// A coloured rectangle; `catchesTaps` makes it block the pointer for what lies behind.
Image* Box(const std::string& name, Transform& parent, Vec2 at, Vec2 size, Color color, bool catchesTaps = false);
/// A text label.
Text* Label(const std::string& name, Transform& parent, Vec2 at, Vec2 size, const std::string& text,
            Color color = Color::white());
/// A button with a coloured face and a caption.
Button* ButtonBox(const std::string& name, Transform& parent, Vec2 at, Vec2 size, Color color,
                  const std::string& caption);

}  // namespace drill::content::ui
