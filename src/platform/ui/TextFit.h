#pragma once
// Fits a label into its box: the largest letter size whose single line fits, down to a floor; below it, lines
// wrapped at spaces; never outside the box unless even the smallest size cannot hold it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace drill {

struct TextLayout {
    /// Letter size in pixels (the font's em size).
    int pixelSize = 0;
    /// The lines, top to bottom.
    std::vector<std::string> lines;
    /// Width of the widest line and the height of all lines, in pixels.
    Vec2 size{};
    /// Whether the lines fit the box (false only when the smallest size was still too big).
    bool fits = true;
};

struct TextFitRules {
    /// Letter size to start from. Usually a share of the box's height.
    int largest = 32;
    /// Below this share of `largest` a label wraps instead of shrinking further on one line. Usually 0.75.
    float wrapBelow = 0.75f;
    /// The smallest letter size ever used. Usually 9.
    int smallest = 9;
};

/// The size in pixels of one line of text at a letter size.
using MeasureText = std::function<Vec2(std::string_view text, int pixelSize)>;

/// Lays `text` out in a `box` (pixels): shrink to fit one line, then wrap.
[[nodiscard]] TextLayout FitText(std::string_view text, Vec2 box, const TextFitRules& rules, const MeasureText& measure);

/// The same, with the sizes tried measured by `estimate` (cheap: widths scaled from one measure at another size)
/// and only the size chosen measured by `measure` (a font at a size it has not drawn yet costs a glyph load per
/// letter). While the layout chosen does not fit by `measure`, the next size down is chosen the same way.
[[nodiscard]] TextLayout FitTextChecked(std::string_view text, Vec2 box, TextFitRules rules, const MeasureText& estimate,
                                        const MeasureText& measure);

}  // namespace drill
