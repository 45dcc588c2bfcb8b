#pragma once
// The vibrator on the desktop: the rumble of the first game controller plugged in, found again when controllers
// come and go. Without a controller a request does nothing (the vibrator still records it). Frame-loop thread
// only; needs SDL initialised.
#include <cstdint>

#include "platform/sdk/Vibrator.h"

struct _SDL_GameController;

namespace drill {

class SdlRumble final : public VibrationOutput {
public:
    SdlRumble() = default;
    ~SdlRumble() override;
    SdlRumble(const SdlRumble&) = delete;
    SdlRumble& operator=(const SdlRumble&) = delete;

    /// Starts following the vibrator's requests, until Close.
    void Open();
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
