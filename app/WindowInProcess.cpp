// The window opened in this process: `drill-window`, and the tests that run a window.
#include "WindowProgram.h"

#include "platform/backends/sdl/SdlWindow.h"

namespace drill::app {

void HandOffToWindowProgram(char**) {}

WindowFrameWork LastFrameWork(const SdlWindow* window) {
    if (window == nullptr) return {};
    const SdlWindow::FrameWork work = window->lastFrameWork();
    return {work.drawMs, work.presentMs};
}

WindowBackend OpenWindowBackend(std::string& error) {
    auto window = std::make_unique<SdlWindow>();
    if (!window->Open(error)) return {};
    const SdlWindow* shown = window.get();
    return {std::move(window), shown};
}

}  // namespace drill::app
