#pragma once
// What a backend supplies to the run loop. Each backend is one folder beside this file that fills it in:
// `headless/` (fixed frame steps, no window) and `sdl/` (the desktop window). The run loop (RunLoop.h) is the
// only caller. A call that a backend cannot honour logs one warning, the first time it is made, and the run
// goes on without it.
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "platform/backends/BackendInput.h"
#include "platform/sdk/VibrationOutput.h"

namespace drill {

class FrameRenderer;

class Backend {
public:
    Backend() = default;
    virtual ~Backend() = default;
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    /// Names the backend in messages ("headless", "window").
    [[nodiscard]] virtual std::string_view name() const = 0;

    // --- input and pausing ---
    /// Delivers the input and the window events (pause, resume, quit) that arrived since the last call.
    /// Called once before each frame.
    virtual void PumpInput(BackendInput& input) = 0;

    // --- driving the frames ---
    /// Runs `frame` until it returns false. Usually a plain loop; a browser page runs one frame per animation
    /// frame of the page instead, and this never returns there (the page's life is the run's).
    virtual void RunFrames(const std::function<bool()>& frame);

    // --- the clock ---
    /// The frame time of the frame about to run, in seconds: a fixed step, or the real time since the previous
    /// frame. Usually 1/60. The engine clamps it to 0.1 s.
    virtual float NextFrameTime() = 0;

    // --- presenting ---
    /// What draws and presents each frame in the engine's draw phase; nullptr when nothing is drawn.
    [[nodiscard]] virtual FrameRenderer* renderer() { return nullptr; }
    /// Called after each frame, for pacing (a window waits for the rest of its 1/60 s).
    virtual void EndFrame() {}

    // --- screenshots ---
    /// Saves the last frame as a PNG file. False, with `error` set, when the file could not be written; a
    /// backend that draws nothing warns once and saves none (that is no failure).
    virtual bool SaveScreenshot(const std::string& path, std::string& error);

    // --- audio output and rumble ---
    /// Starts playing what the audio players start. Whether or not a backend plays anything, the players keep
    /// their timing and every play is recorded by AudioOutput.
    virtual void OpenAudio();
    /// What the vibrator drives (game-controller rumble). Every request is recorded by the Vibrator either way.
    [[nodiscard]] virtual VibrationOutput& rumble() { return missingRumble_; }

protected:
    /// Logs "<name> backend: <what>" as a warning, once per `what` for this backend.
    void Unsupported(std::string_view what);

private:
    class MissingRumble final : public VibrationOutput {
    public:
        explicit MissingRumble(Backend& owner) : owner_(owner) {}
        void Vibrate(std::int64_t milliseconds) override;
        void Cancel() override {}

    private:
        Backend& owner_;
    };

    MissingRumble missingRumble_{*this};
    std::set<std::string, std::less<>> warned_;
};

}  // namespace drill
