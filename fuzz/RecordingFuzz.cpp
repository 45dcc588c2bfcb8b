// The recording reader (`--replay FILE`): any text gives a recording or an error, never a crash or a hang; a
// recording it accepts names only plain data files and holds no more frames than the limit.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/backends/Recording.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto recording = drill::Recording::Parse(text, error);
    if (!recording) {
        if (error.empty()) __builtin_trap();  // a refused file always says why
        return 0;
    }
    std::uint64_t frames = 0;
    for (const drill::RecordedFrame& f : recording->frames) frames += f.count;
    if (frames > drill::Recording::kMaxFrames) __builtin_trap();
    for (const auto& [name, contents] : recording->files)
        if (!drill::IsRecordableFileName(name)) __builtin_trap();
    return 0;
}
