#pragma once
// Makes pictures (rasterised SVG, painted interface panels) on a thread of its own, so that a frame never waits
// for a new one: the frame asks, draws what it has meanwhile, and takes the finished surfaces at the start of a
// later frame (only the upload into a texture is left to the frame's thread, as SDL requires). Where no thread
// can be made (a browser page), each frame makes a few milliseconds of them instead. A picture that no frame has
// asked for since the one before is dropped unmade: the sizes a popup passes through while it scales are not all
// made.
#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace drill {

/// An SVG text rasterised at exactly `w` x `h` pixels into an ARGB8888 surface (the caller frees it); nullptr
/// when the text is not a picture. Any thread.
SDL_Surface* RasteriseSvg(const std::string& text, int w, int h);
/// Whether every pixel of an ARGB8888 surface is opaque.
bool IsOpaque(const SDL_Surface* surface);

class RasterQueue {
public:
    using Id = std::uint64_t;
    struct Done {
        Id id = 0;
        SDL_Surface* surface = nullptr;  // the caller's; nullptr when not made (or dropped)
        bool opaque = false;             // a format without alpha, or every pixel opaque
        double milliseconds = 0.0;       // spent making it
    };

    RasterQueue() = default;
    ~RasterQueue();
    RasterQueue(const RasterQueue&) = delete;
    RasterQueue& operator=(const RasterQueue&) = delete;

    /// A number for a new picture, unique in this queue.
    Id NextId() { return ++lastId_; }
    /// Starts a frame: what was not asked for in the last frame and is still waiting is dropped.
    void BeginFrame();
    /// Queues a picture made by `make` (on the worker); the worker starts with the first one.
    void Push(Id id, std::function<SDL_Surface*()> make);
    /// Keeps a queued picture wanted in this frame.
    void Ask(Id id);
    /// The pictures finished (or dropped) since the last call, oldest first.
    std::vector<Done> TakeDone();
    /// Waits until nothing is queued or being made (for tests: the frame never waits).
    void WaitIdle();

private:
    struct Job {
        Id id;
        std::function<SDL_Surface*()> make;
        std::uint64_t asked;  // the last frame that asked for it
    };
    /// Makes the queued pictures; on the worker (`threaded`) until stopped, otherwise until the queue is empty or
    /// `budgetMs` is spent (0: no limit; at least one picture is made either way).
    void Work(bool threaded, double budgetMs = 0.0);
    /// A threadless queue's time for pictures in each frame.
    static constexpr double kThreadlessMsPerFrame = 4.0;

    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::vector<Done> done_;
    bool busy_ = false;  // a picture is being made
    std::uint64_t frame_ = 0;
    Id lastId_ = 0;  // frame thread only
    bool stop_ = false;
    // An SDL thread rather than a std::thread: SDL keeps per-thread state (its error text) that it frees only for
    // threads it made.
    SDL_Thread* worker_ = nullptr;
    bool threadless_ = false;  // no thread could be made: BeginFrame makes the pictures (frame thread only)
};

}  // namespace drill
