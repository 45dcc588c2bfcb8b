#pragma once
// The two interfaces the engine calls in every frame, input delivery and drawing, apart from the engine so that
// the event system and the backends that implement them need not include it.

namespace drill {

/// Receives the pointer events of a frame (the interface toolkit installs one).
class InputDispatcher {
public:
    virtual ~InputDispatcher() = default;
    virtual void DispatchInput() = 0;
};

/// Draws a frame (the desktop backend installs one; headless runs draw nothing).
class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    virtual void Draw() = 0;
};

}  // namespace drill
