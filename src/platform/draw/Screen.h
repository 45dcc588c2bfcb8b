#pragma once
// The size of the screen (the window's drawable area) in pixels.

namespace drill {

class Screen {
public:
    Screen() = delete;

    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    /// Width in pixels. Usually 540 (portrait).
    [[nodiscard]] static int width();
    /// Height in pixels. Usually 960 (portrait).
    [[nodiscard]] static int height();
    /// Sets the size (the backend calls it when the window changes); a size below 1 pixel logs a warning
    /// and keeps the current one.
    static void SetSize(int width, int height);
};

}  // namespace drill
