#include "platform/backends/sdl/BrowserPage.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "platform/backends/Backend.h"
#include "platform/core/Log.h"
#include "platform/device/AtomicFile.h"

namespace drill::page {
namespace {

BackendInput* g_input = nullptr;
std::function<bool()> g_frame;

void OneFrame() {
    if (!g_frame()) emscripten_cancel_main_loop();
}

// Each save is written through to the page's storage (web/page.js keeps one write in flight at a time).
void WrittenToDisk() {
    EM_ASM({
        if (Module.drillSaved) Module.drillSaved();
    });
}

}  // namespace

bool InBrowser() { return true; }

void WindowSize(int& w, int& h) {
    w = EM_ASM_INT({ return window.innerWidth | 0; });
    h = EM_ASM_INT({ return window.innerHeight | 0; });
}

void RunFrames(const std::function<bool()>& frame) {
    g_frame = frame;
    // The run's objects live on the stack of the calls that led here, and the frames work on them. Starting the
    // page's loop leaves this call by a JavaScript exception that never returns, and on its way out each C++
    // exception wrapper puts the stack pointer back to where that caller stood, so the next call into the game
    // would write over the run's objects. So the stack pointer is set again to here as soon as the start-up call
    // has ended (before any frame, timer or event can run code of the game), and stays below them for good.
    EM_ASM({
        var keep = stackSave();
        Module.postRun = Module.postRun || [];
        Module.postRun.push(function() { stackRestore(keep); });
    });
    emscripten_set_main_loop(OneFrame, 0, 1);
}

void Listen(BackendInput& input) {
    g_input = &input;
    AtomicFile::SetWrittenHook(WrittenToDisk);
    if (const char* why = std::getenv("DRILL_NO_STORAGE"); why != nullptr && *why != '\0')
        Debug::LogWarning(std::string("The browser keeps no saves here (") + why + "): progress lasts until the page closes");
}

void NotePointer(const char* what, float x, float y) {
    EM_ASM({ console.debug('[pointer] ' + UTF8ToString($0) + ' ' + Math.round($1) + ' ' + Math.round($2)); }, what, x, y);
}

bool Vibrate(std::int64_t milliseconds) {
    return EM_ASM_INT({
               if (!navigator.vibrate) return 0;
               navigator.vibrate($0);
               return 1;
           }, static_cast<int>(milliseconds)) != 0;
}

void CancelVibration() {
    EM_ASM({
        if (navigator.vibrate) navigator.vibrate(0);
    });
}

}  // namespace drill::page

// The page calls this when it is hidden (visibilitychange, pagehide) and shown again: a hidden page runs no more
// frames, so the pause (and its save) happens here, between two frames, as a pause from the window's events would.
extern "C" EMSCRIPTEN_KEEPALIVE void drill_page_hidden(int hidden) {
    if (drill::page::g_input != nullptr) drill::page::g_input->Pause(hidden != 0);
}
