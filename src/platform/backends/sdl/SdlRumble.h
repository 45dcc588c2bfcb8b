#pragma once
// The vibrator on the desktop: the rumble of the first game controller plugged in, found again when controllers
// come and go. Without a controller a request does nothing (the vibrator still records it). Frame-loop thread
// only; needs SDL initialised. The window hands it to the run loop as its rumble.
#include <cstdint>

#include "platform/sdk/VibrationOutput.h"

struct _SDL_GameController;

namespace drill {

class SdlRumble final : public VibrationOutput {
public:
    SdlRumble() = default;
    ~SdlRumble() override;
    SdlRumble(const SdlRumble&) = delete;
    SdlRumble& operator=(const SdlRumble&) = delete;

    /// Opens SDL's game-controller support (done by the first request otherwise); false when there is none.
    bool Open();
    /// Lets the controller go and closes SDL's game-controller support.
    void Close();

    void Vibrate(std::int64_t milliseconds) override;
    void Cancel() override;

private:
    /// The controller to rumble, opened when first needed; nullptr when none is plugged in.
    _SDL_GameController* Controller();

    bool open_ = false;
    _SDL_GameController* controller_ = nullptr;
};

}  // namespace drill
