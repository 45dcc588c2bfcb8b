// `drill` without a window of its own: a run that wants one becomes `drill-window`, found beside this program.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "WindowProgram.h"
#include "platform/backends/Backend.h"

namespace drill::app {
namespace {
std::string g_handOffFailure = "this program opens no window";
}

void HandOffToWindowProgram(char** argv) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        g_handOffFailure = "cannot find the window program: " + ec.message();
        return;
    }
    const std::string window = (self.parent_path() / kWindowProgramName).string();
    char* const program = const_cast<char*>(window.c_str());
    argv[0] = program;  // the window program's own name, as if started directly
    ::execv(program, argv);
    g_handOffFailure = "cannot start " + window + ": " + std::strerror(errno);
}

WindowFrameWork LastFrameWork(const SdlWindow*) { return {}; }  // this program has no window to ask

WindowBackend OpenWindowBackend(std::string& error) {
    error = g_handOffFailure;
    return {};
}

}  // namespace drill::app
