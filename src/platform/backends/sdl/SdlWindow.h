#pragma once
// The desktop backend: a portrait window that draws the engine's sprites, lines, effects and interface, and turns
// the mouse into the pointer (the mouse is the finger); SdlDraw does the drawing, SdlAudio the sound and
// SdlRumble the vibration.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backends/Backend.h"
#include "platform/backends/sdl/SdlAudio.h"
#include "platform/backends/sdl/SdlRumble.h"
#include "platform/core/FrameInterfaces.h"

struct SDL_Surface;

namespace drill {

struct DrawnText;

class SdlWindow final : public Backend, public FrameRenderer {
public:
    SdlWindow();
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// Opens the window, resizable, of `width` x `height` real pixels; 0 for the size DRILL_WINDOW_SIZE names
    /// ("1080x1920"), or else 540 x 960. The frame is laid out at 540 x 960 and scaled to the window. False with
    /// `error` set when there is no display.
    bool Open(std::string& error, int width = 0, int height = 0);

    // --- the backend contract ---
    [[nodiscard]] std::string_view name() const override { return "window"; }
    /// Delivers the window's events: mouse to the pointer, closing as quit, minimising and restoring as pause.
    void PumpInput(BackendInput& input) override;
    /// The real time since the previous frame.
    float NextFrameTime() override;
    /// A loop on the desktop; the page's animation frames in a browser.
    void RunFrames(const std::function<bool()>& frame) override;
    [[nodiscard]] FrameRenderer* renderer() override { return this; }
    /// Waits for the rest of the frame's 16 ms, so the window runs at about 60 frames a second.
    void EndFrame() override;
    bool SaveScreenshot(const std::string& path, std::string& error) override;
    /// Starts the mixer without waiting for the sound device, which opens on the loader thread (silently on SDL's
    /// dummy driver, after one warning, when there is none).
    void OpenAudio() override { audio_.Open(); }
    /// Waits until the sound device opened by OpenAudio is ready (SdlAudio::WaitUntilReady). For tests.
    void WaitUntilAudioReady() { audio_.WaitUntilReady(); }
    [[nodiscard]] VibrationOutput& rumble() override { return rumble_; }

    /// Draws the frame (called by the engine's Step) and presents it.
    void Draw() override;
    /// Saves the last drawn frame as a PNG file. False with `error` set on failure.
    bool WriteScreenshot(const std::string& path, std::string& error);
    /// Draws the frame again (`complete`: with every picture made in it, as a screenshot does; otherwise as a
    /// frame of play draws it) and returns its pixels in ARGB8888 (the caller frees them); nullptr with `error`
    /// set on failure.
    SDL_Surface* Capture(bool complete, std::string& error);
    /// The pictures the last frame drew by a stand-in or not at all, not being ready (0: drawn whole).
    [[nodiscard]] int missedPictures() const;
    /// The same without the labels: the pictures and painted looks alone.
    [[nodiscard]] int missedArt() const;
    /// The labels the last frame did not draw whole (0 while a font is installed).
    [[nodiscard]] int missedTexts() const;
    /// The lines of text the last frame rendered for labels it drew, not made ahead or in an earlier frame.
    [[nodiscard]] std::vector<std::string> textsMadeInFrame() const;
    /// The rows of a dim's wash the last frame wrote for a dim it drew, not made ahead (0 once they are).
    [[nodiscard]] int washRowsMadeInFrame() const;
    /// Waits until every picture and look asked for so far is made (for tests; a frame never waits).
    void WaitForPictures();

    /// Milliseconds the last frame spent drawing and presenting.
    struct FrameWork {
        double drawMs = 0.0;
        double presentMs = 0.0;
    };
    [[nodiscard]] FrameWork lastFrameWork() const { return work_; }
    /// Where the last frame's labels were drawn, against their boxes.
    [[nodiscard]] const std::vector<DrawnText>& drawnTexts() const;
    /// The renderer SDL gave the window ("software", "opengl", ...).
    [[nodiscard]] std::string rendererName() const;

private:
    struct Impl;
    std::chrono::steady_clock::time_point lastFrame_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point frameStart_ = lastFrame_;
    std::unique_ptr<Impl> impl_;
    SdlAudio audio_;
    SdlRumble rumble_;
    FrameWork work_;
    std::optional<std::int64_t> finger_;  // the finger that is the pointer, while it is down
    bool listening_ = false;              // the page's lifecycle reaches the run's input
};

}  // namespace drill
