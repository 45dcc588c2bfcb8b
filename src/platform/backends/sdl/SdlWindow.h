#pragma once
// The desktop backend: a portrait window that draws the engine's sprites, lines, effects and interface, and turns
// the mouse into the pointer (the mouse is the finger); SdlDraw does the drawing. Sound is not played by this
// backend yet.
#include <atomic>
#include <memory>
#include <string>

#include "platform/Engine.h"

namespace drill {

class SdlWindow final : public FrameRenderer {
public:
    SdlWindow();
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// Opens the window (540 x 960, resizable, scaled). False with `error` set when there is no display.
    bool Open(std::string& error);
    /// Delivers the window's events: mouse to the pointer, closing as quit, minimising and restoring as pause.
    void PumpEvents(Engine& engine, std::atomic<bool>& quit);
    /// Draws the frame (called by the engine's Step) and presents it.
    void Draw() override;
    /// Saves the last drawn frame as a PNG file. False with `error` set on failure.
    bool SaveScreenshot(const std::string& path, std::string& error);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace drill
