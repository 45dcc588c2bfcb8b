#pragma once
// What the window backend does differently inside a browser page, in one place: the page's animation frames
// instead of a blocking loop, the page's size, its lifecycle (a hidden page is the application's pause), its
// storage, and the phone's vibration. BrowserPage.cpp is the page's version; DesktopPage.cpp is the desktop's,
// where each of these is the plain thing (a loop, the window's own size, nothing to listen to).
#include <cstdint>
#include <functional>

namespace drill {

class BackendInput;

namespace page {

/// True in a browser page.
[[nodiscard]] bool InBrowser();
/// The window's size in the page's CSS pixels (the page's inner size); on the desktop `w` x `h` stay as they are.
void WindowSize(int& w, int& h);
/// Runs `frame` until it returns false: once per animation frame of the page (and never returns there).
void RunFrames(const std::function<bool()>& frame);
/// From now on the page's hiding and showing reach `input` as the application's pause and resume, at once (a
/// hidden page runs no more frames). Warns once when the page has no storage for the saves.
void Listen(BackendInput& input);
/// Tells the page's console of a press or a release the game was given ("down", "up", at the game's screen
/// pixels), so that a test driving the page sees each one; nothing on the desktop.
void NotePointer(const char* what, float x, float y);
/// Vibrates the phone through the browser; false when there is no browser vibration to be had.
bool Vibrate(std::int64_t milliseconds);
/// Stops a vibration started by Vibrate.
void CancelVibration();

}  // namespace page
}  // namespace drill
