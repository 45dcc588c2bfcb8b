// The script parser: any text gives a script or an error naming a line, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/ui/script/ScriptRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto script = drill::ScriptRunner::Parse(text, error);
    if (!script && error.empty()) __builtin_trap();  // a refused script always says why
    return 0;
}
