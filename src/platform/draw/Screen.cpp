/*
 * Holds one screen size for the whole process, starting at the defaults until SetSize replaces it.
 */
#include "platform/draw/Screen.h"

#include <string>

#include "platform/core/Log.h"

namespace drill {
namespace {
// Frame-loop thread only, like the rest of the engine.
int g_width = Screen::kDefaultWidth;
int g_height = Screen::kDefaultHeight;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }

void Screen::SetSize(int width, int height) {
    // Both sides are tested before either is stored, so 800 x 0 leaves the old width in place too.
    if (width < 1 || height < 1) {
        Debug::LogWarning("Screen size " + std::to_string(width) + " x " + std::to_string(height) +
                          " ignored: both sides must be at least 1 pixel");
        return;
    }
    g_width = width;
    g_height = height;
}

}  // namespace drill
