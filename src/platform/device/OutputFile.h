#pragma once
// Files a run writes because the player asked for them (the trace, a recording, frame times, a screenshot).
// None of them may ever land on a file the game keeps in its data folder: a path that reaches a saved record
// would destroy the player's progress.
#include <cstdio>
#include <string>
#include <string_view>

namespace drill {

/// Tells whether a file name of the data folder is one the game keeps there (a saved record, its copies, the
/// preferences...). The game supplies it: the engine does not know the names.
using KeptFileName = bool (*)(std::string_view fileName);

/// Opens `path` for writing and empties it, unless it is one of the data folder's kept files, compared by
/// identity so that no other spelling of the path and no symbolic or hard link gets past. A file this call
/// created there under a kept name is removed again. A FIFO is taken only when a process reads it (a pipe into
/// another program); one that no process reads is refused at once rather than waited on. On failure returns nullptr and sets `error`, which starts
/// with `what` ("the trace file") and the path.
[[nodiscard]] std::FILE* OpenOutputFile(const std::string& path, std::string_view what, KeptFileName kept,
                                        std::string& error);

/// True when writing `path` would write one of the data folder's kept files: an existing file by identity, a
/// new one by its folder and name. For outputs written by a library that takes a path (a PNG screenshot).
[[nodiscard]] bool IsKeptDataFile(const std::string& path, KeptFileName kept);

}  // namespace drill
