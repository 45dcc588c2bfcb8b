#pragma once
// Visible interface elements: images and text labels. Both block pointer input when `raycastTarget` is set.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace drill {

class Graphic : public Component {
public:
    Color color = Color::white();
    /// Whether the element catches pointer input (and so hides what lies behind it).
    bool raycastTarget = true;
};

/// A picture with a colour; `fillAmount` (0..1) shows part of it, as gauges do.
class Image : public Graphic {
public:
    float fillAmount = 1.f;
};

/// A text label.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    [[nodiscard]] const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }

private:
    std::string text_;
};

}  // namespace drill
