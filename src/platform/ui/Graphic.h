#pragma once
// Visible interface elements: images and text labels. Both block pointer input when `raycastTarget` is set.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace drill {

class Graphic : public Component {
public:
    Color color = Color::white();
    /// Whether the element catches pointer input (and so hides what lies behind it). Usually true; false for
    /// a text label.
    [[nodiscard]] bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool catches) {
        if (catches == raycastTarget_) return;
        raycastTarget_ = catches;
        ++raycastTargetVersion_;
    }
    /// Changes whenever any graphic's raycastTarget changes, so that hit tests may keep which elements can
    /// catch the pointer.
    [[nodiscard]] static std::uint64_t RaycastTargetVersion() { return raycastTargetVersion_; }

protected:
    explicit Graphic(bool catches = true) : raycastTarget_(catches) {}

private:
    bool raycastTarget_;
    static inline std::uint64_t raycastTargetVersion_ = 0;
};

/// How an image shows a fill amount below 1: from the bottom up, or as a ring drawn clockwise from the top.
enum class FillMethod { Vertical, Radial };

/// A picture with a colour; `fillAmount` (0..1) shows part of it, as gauges do.
class Image : public Graphic {
public:
    float fillAmount = 1.f;
    FillMethod fillMethod = FillMethod::Vertical;
    /// A picture under assets/ ("icon/coin" for assets/icon/coin.svg) fitted into the rectangle, keeping its
    /// proportions; empty fills the rectangle with `color`.
    std::string sprite;
    /// Rounds the corners of a plain rectangle, in interface units.
    float cornerRadius = 0.f;
    /// Casts a soft shadow a little below the rectangle.
    bool shadow = false;
    /// A darker bottom edge, as on raised buttons (interface units; 0 for none).
    float edge = 0.f;
};

/// Which typeface a label uses: the rounded display face for titles, numbers and buttons, the plain one for
/// small labels.
enum class TextFont { Display, Plain };

/// A text label. A window draws it centred in its rectangle, as large as `fontSize` allows (a share of the
/// rectangle's height), shrunk to fit its width and then wrapped: never outside the rectangle.
class Text : public Graphic {
public:
    Text() : Graphic(false) {}
    [[nodiscard]] const std::string& text() const { return text_; }
    void SetText(std::string t) {
        text_ = std::move(t);
        ++textVersion_;
    }
    /// Changes with every SetText, so that a reader can tell "not set since" without comparing the text.
    [[nodiscard]] std::uint32_t textVersion() const { return textVersion_; }

    TextFont font = TextFont::Display;
    /// The largest letter height as a share of the rectangle's height. Usually 0.6.
    float fontSize = 0.6f;
    /// A dark outline around the letters, for text drawn over the scene rather than on a panel.
    bool outline = false;

private:
    std::string text_;
    std::uint32_t textVersion_ = 0;
};

}  // namespace drill
