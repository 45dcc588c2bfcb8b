/*
 * Looks the folder up anew on each call; an empty DRILL_ASSETS counts as unset.
 */
#include "platform/backends/sdl/AssetsFolder.h"

#include <cstdlib>

namespace drill {

std::string AssetsFolder() {
    if (const char* env = std::getenv("DRILL_ASSETS"); env != nullptr && *env != '\0') return env;
    return DRILL_ASSETS_DIR;
}

}  // namespace drill
