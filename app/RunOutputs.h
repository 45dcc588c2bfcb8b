#pragma once
// The files a run writes at the player's request (the trace, a recording, frame times, a screenshot), checked
// together before the run: each on a path of its own, and the screenshot where a picture can be written.
#include <string>

#include "CommandLine.h"

namespace drill::app {

/// False, with `error` set, when two outputs (or an output and the replayed recording or the script) are the
/// same file, however the paths spell it, or when the screenshot's path is a file the game keeps, anything but
/// a regular file (a folder, a FIFO, a device), or in a folder that does not exist.
[[nodiscard]] bool CheckOutputPaths(const Options& options, std::string& error);

}  // namespace drill::app
