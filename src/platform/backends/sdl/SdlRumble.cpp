/*
 * Sends a vibration to the page if it takes it, otherwise to a game controller opened at the first
 * such request and kept until unplugged or closed.
 */
#include "platform/backends/sdl/SdlRumble.h"

#include <SDL.h>

#include <algorithm>

#include "platform/backends/sdl/BrowserPage.h"

namespace drill {
namespace {
// A drill's hum: more of the high-frequency motor than of the low one.
constexpr Uint16 kLowMotor = 0x5000;
constexpr Uint16 kHighMotor = 0xB000;
}  // namespace

SdlRumble::~SdlRumble() { Close(); }

bool SdlRumble::Open() {
    // SDL counts subsystem starts, so `open_` pairs one start with one quit; a failed start is
    // tried again at the next call.
    if (!open_) open_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    return open_;
}

void SdlRumble::Close() {
    if (!open_) return;
    if (controller_ != nullptr) SDL_GameControllerClose(controller_);
    controller_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    open_ = false;
}

_SDL_GameController* SdlRumble::Controller() {
    if (!Open()) return nullptr;  // no controller support: nothing to rumble
    if (controller_ != nullptr && SDL_GameControllerGetAttached(controller_) == SDL_TRUE) return controller_;
    // An unplugged controller leaves a non-null handle, which must be closed before another is
    // looked for.
    if (controller_ != nullptr) SDL_GameControllerClose(controller_);
    controller_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks() && controller_ == nullptr; ++i)
        if (SDL_IsGameController(i) == SDL_TRUE) controller_ = SDL_GameControllerOpen(i);
    return controller_;
}

void SdlRumble::Vibrate(std::int64_t milliseconds) {
    // A request of 0 or less becomes 1 ms, and 90000 becomes 60000.
    if (page::Vibrate(std::clamp<std::int64_t>(milliseconds, 1, 60000))) return;  // a phone's own vibration
    if (SDL_GameController* pad = Controller())
        SDL_GameControllerRumble(pad, kLowMotor, kHighMotor, static_cast<Uint32>(std::clamp<std::int64_t>(milliseconds, 1, 60000)));
}

void SdlRumble::Cancel() {
    page::CancelVibration();
    // Zero strengths stop the rumble; `Controller()` would open a controller just to silence it.
    if (controller_ != nullptr) SDL_GameControllerRumble(controller_, 0, 0, 0);
}

}  // namespace drill
