/*
 * Default behaviour for a backend that lacks a feature: warn through Unsupported and carry on,
 * beside the plain frame loop.
 */
#include "platform/backends/Backend.h"

#include "platform/core/Log.h"

namespace drill {

void Backend::RunFrames(const std::function<bool()>& frame) {
    while (frame()) {
    }
}

bool Backend::SaveScreenshot(const std::string& path, std::string& error) {
    (void)path;
    (void)error;
    Unsupported("no screenshots; --screenshot is ignored");
    return true;
}

void Backend::OpenAudio() { Unsupported("no sound output; clips keep their timing but are not heard"); }

void Backend::MissingRumble::Vibrate(std::int64_t milliseconds) {
    (void)milliseconds;
    owner_.Unsupported("no rumble; vibrations are recorded only");
}

void Backend::Unsupported(std::string_view what) {
    // Keyed by the message text, so repeated rumble requests warn once, while a different message
    // still gets its own warning.
    if (warned_.contains(what)) return;
    warned_.emplace(what);
    Debug::LogWarning(std::string(name()) + " backend: " + std::string(what));
}

}  // namespace drill
