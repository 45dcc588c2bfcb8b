/*
 * Searches downward through whole letter sizes for the first layout that fits the box, trying one
 * line at each size and, from a threshold down, wrapped lines too. FitTextChecked runs that search
 * on estimated sizes, measures the chosen lines properly, and searches again from a smaller size
 * if they are too big.
 */
#include "platform/ui/TextFit.h"

#include <algorithm>

namespace drill {
namespace {

/// Greedy wrapping at spaces; a word longer than the width gets a line of its own.
std::vector<std::string> Wrap(std::string_view text, float width, int px, const MeasureText& measure) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t space = text.find(' ', at);
        const std::string_view word = text.substr(at, space == std::string_view::npos ? text.size() - at : space - at);
        at = space == std::string_view::npos ? text.size() : space + 1;
        // Leading, trailing and repeated spaces give empty words, so they vanish from wrapped
        // lines.
        if (word.empty()) continue;
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (!line.empty() && measure(candidate, px).x > width) {
            lines.push_back(line);
            line = std::string(word);
        } else {
            line = std::move(candidate);
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

TextLayout Measure(std::vector<std::string> lines, int px, Vec2 box, const MeasureText& measure) {
    TextLayout layout{.pixelSize = px, .lines = std::move(lines), .size = {}, .fits = true};
    for (const std::string& l : layout.lines) {
        const Vec2 s = measure(l, px);
        layout.size.x = std::max(layout.size.x, s.x);
        layout.size.y += s.y;
    }
    layout.fits = layout.size.x <= box.x && layout.size.y <= box.y;
    return layout;
}

}  // namespace

TextLayout FitText(std::string_view text, Vec2 box, const TextFitRules& rules, const MeasureText& measure) {
    const int largest = std::max(rules.largest, rules.smallest);
    // With largest 32, wrapBelow 0.75 and smallest 9 this is 24: sizes 32 to 25 try a single line
    // only, 24 to 9 also try wrapping.
    const int wrapFrom = std::max(rules.smallest, static_cast<int>(static_cast<float>(largest) * rules.wrapBelow));
    TextLayout layout;
    for (int px = largest; px >= rules.smallest; --px) {
        layout = Measure({std::string(text)}, px, box, measure);
        if (layout.fits) return layout;
        if (px > wrapFrom) continue;
        layout = Measure(Wrap(text, box.x, px, measure), px, box, measure);
        if (layout.fits) return layout;
    }
    // Reached only when nothing fitted: this is the wrapped attempt at the smallest size, with
    // `fits` false.
    return layout;
}

TextLayout FitTextChecked(std::string_view text, Vec2 box, TextFitRules rules, const MeasureText& estimate,
                          const MeasureText& measure) {
    // below this size the label wraps, whichever size the search starts from
    const int wrapFrom = std::max(rules.smallest, static_cast<int>(static_cast<float>(std::max(rules.largest, rules.smallest)) *
                                                                   rules.wrapBelow));
    for (;;) {
        const TextLayout guess = FitText(text, box, rules, estimate);
        TextLayout layout = Measure(guess.lines, guess.pixelSize, box, measure);
        if (layout.fits || guess.pixelSize <= rules.smallest) return layout;
        // widths grow about in proportion with the size: the size that would fit, and at least one less
        const float ratio = std::min(box.x / std::max(layout.size.x, 1.f), box.y / std::max(layout.size.y, 1.f));
        // Size 20 measured 110 wide in a box of 100 gives 18. The size falls on every round, and
        // FitText raises a value below the smallest back to it, so the loop ends.
        rules.largest = std::min(guess.pixelSize - 1, static_cast<int>(static_cast<float>(guess.pixelSize) * ratio));
        // The share is relative to `largest`, which just shrank, so it is worked out anew to keep
        // the threshold: 24 with largest 28 gives 0.875, and 28 times that truncates to 24. The
        // half guards against rounding down to 23.
        rules.wrapBelow = std::min(1.f, (static_cast<float>(wrapFrom) + 0.5f) / static_cast<float>(rules.largest));
    }
}

}  // namespace drill
