/*
 * Runs frames in a blocking loop on the caller's thread; the other calls do nothing or answer
 * false.
 */
#include "platform/backends/sdl/BrowserPage.h"

namespace drill::page {

bool InBrowser() { return false; }

void WindowSize(int& w, int& h) {
    (void)w;
    (void)h;
}

void RunFrames(const std::function<bool()>& frame) {
    // The work happens in the condition, so the frame that answers false has still run.
    while (frame()) {
    }
}

void Listen(BackendInput& input) { (void)input; }

void NotePointer(const char* what, float x, float y) {
    (void)what;
    (void)x;
    (void)y;
}

bool Vibrate(std::int64_t milliseconds) {
    (void)milliseconds;
    return false;
}

void CancelVibration() {}

}  // namespace drill::page
