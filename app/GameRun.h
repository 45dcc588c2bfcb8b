#pragma once
// One run of the game from boot to quit.
#include <atomic>

#include "CommandLine.h"

namespace drill::app {

/// Boots INIT, runs frames until a limit or `quit`, then tells the game it is quitting. Returns the exit code.
int RunGame(const Options& options, const std::atomic<bool>& quit);

}  // namespace drill::app
