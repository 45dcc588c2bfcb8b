#pragma once
// Where the game's window comes from. The `drill` program itself draws no window, so that a headless run loads
// none of the window's libraries (SDL and everything it brings: about 80 shared libraries whose loading took
// most of a short run's time): a run that wants a window hands itself over to `drill-window`, the same game
// with the window backend linked in, installed beside it. `drill-window` opens its window in-process. Tests
// link the in-process window too.
#include <memory>
#include <string>

namespace drill {
class Backend;
class SdlWindow;
}  // namespace drill

namespace drill::app {

/// Name of the program that opens the window, beside `drill`.
inline constexpr const char* kWindowProgramName = "drill-window";

/// A window run's backend, and the window it draws in (for the frame times).
struct WindowBackend {
    std::unique_ptr<Backend> backend;
    const SdlWindow* window = nullptr;

    explicit operator bool() const { return backend != nullptr; }
};

/// In a program that draws no window: replaces this process with the window program beside it, with the same
/// arguments. Returns only when it cannot (the reason goes to OpenWindowBackend's error), or at once in a
/// program that draws its window itself.
void HandOffToWindowProgram(char** argv);

/// Milliseconds the window's last frame spent drawing and presenting.
struct WindowFrameWork {
    double drawMs = 0.0;
    double presentMs = 0.0;
};
/// The last frame's drawing and presenting of `window` (may be null: no window, all zero). Only the window's
/// opener reads the window itself, so that the program without one needs none of its code.
[[nodiscard]] WindowFrameWork LastFrameWork(const SdlWindow* window);

/// Opens the window. Without one (no display, or no window in this program) the backend is empty and `error`
/// says why.
[[nodiscard]] WindowBackend OpenWindowBackend(std::string& error);

}  // namespace drill::app
