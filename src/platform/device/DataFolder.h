#pragma once
// The persistent data folder: saved records, preferences, install identifier, analytics log.
#include <filesystem>

namespace drill {

/// Where the game keeps what must survive a restart: $XDG_DATA_HOME/drill, else $HOME/.local/share/drill,
/// or the folder given by SetOverride (--data-dir). The folder is created when it is first asked for.
class DataFolder {
public:
    DataFolder() = delete;

    /// The folder in force, created (with its parents) if it does not exist yet. A folder that cannot be
    /// created is reported once as an error; the path is still returned and later writes there fail.
    [[nodiscard]] static std::filesystem::path Path();
    /// Uses `folder` from now on instead of the default; an empty path goes back to the default.
    static void SetOverride(const std::filesystem::path& folder);
    /// The folder chosen from the environment, ignoring any override; not created.
    [[nodiscard]] static std::filesystem::path DefaultPath();
};

}  // namespace drill
