#pragma once
// Where a backend delivers its events, apart from the backend itself so that the run loop that receives them
// need not include it.

namespace drill {

struct PointerInput;
enum class Key;

/// Where a backend delivers what happened since its last pump. The run loop implements it.
class BackendInput {
public:
    virtual ~BackendInput() = default;
    /// A pointer event, already translated into the engine's screen pixels (origin bottom-left, y up). It
    /// reaches the interface's event system in the next frame's input phase.
    virtual void Pointer(const PointerInput& input) = 0;
    /// A key press (not its repeats). It reaches the interface's event system in the next frame's input phase.
    virtual void KeyDown(Key key) = 0;
    /// The app was paused (true: the window was minimised) or resumed (false: restored).
    virtual void Pause(bool paused) = 0;
    /// The player asked to quit (the window was closed). The frame being prepared still runs.
    virtual void Quit() = 0;
};

}  // namespace drill
