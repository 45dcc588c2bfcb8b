#pragma once
// One run of the game from boot to quit.
#include <atomic>

#include "CommandLine.h"

namespace drill {
struct RunLimits;
}

namespace drill::app {

/// How long a run lasts: the limits given on the command line; without any, a window run lasts until the window
/// is closed, a run with a script until its end, and any other headless run 60 s (600 s with the bot).
[[nodiscard]] RunLimits LimitsFor(const Options& options, bool windowed);

/// Boots INIT, runs frames until a limit or `quit`, then tells the game it is quitting. Returns the exit code.
int RunGame(const Options& options, const std::atomic<bool>& quit);

}  // namespace drill::app
