#include "platform/backends/sdl/RasterQueue.h"

#include <SDL_image.h>

#include <algorithm>
#include <utility>

namespace drill {

SDL_Surface* RasteriseSvg(const std::string& text, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* raster = rw != nullptr ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw != nullptr) SDL_RWclose(rw);
    SDL_Surface* surface = raster != nullptr ? SDL_ConvertSurfaceFormat(raster, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(raster);
    return surface;
}

bool IsOpaque(const SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        if (!std::all_of(row, row + s->w, [](Uint32 p) { return (p >> 24) == 0xFF; })) return false;
    }
    return true;
}

RasterQueue::~RasterQueue() {
    {
        const std::lock_guard guard(lock_);
        stop_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (worker_ != nullptr) SDL_WaitThread(worker_, nullptr);
    for (const Done& d : done_) SDL_FreeSurface(d.surface);
}

void RasterQueue::BeginFrame() {
    {
        const std::lock_guard guard(lock_);
        ++frame_;
        std::erase_if(jobs_, [this](const Job& job) {
            if (job.asked + 1 >= frame_) return false;
            done_.push_back({job.id, nullptr, false, 0.0});
            return true;
        });
    }
    wake_.notify_all();
    // Without a thread (a browser page) the frame makes what is queued, a few milliseconds of it a frame: the rest
    // waits for the next frames, and stand-ins show meanwhile, as they do while the thread works.
    if (threadless_) Work(false, kThreadlessMsPerFrame);
}

void RasterQueue::Push(Id id, std::function<SDL_Surface*()> make) {
    {
        const std::lock_guard guard(lock_);
        jobs_.push_back({id, std::move(make), frame_});
    }
    wake_.notify_all();  // the worker, and never only a test waiting for it to be idle
    if (worker_ == nullptr && !threadless_) {
        worker_ = SDL_CreateThread(
            [](void* self) {
                static_cast<RasterQueue*>(self)->Work(true);
                return 0;
            },
            "picture maker", this);
        threadless_ = worker_ == nullptr;  // no thread to be had: the frames make the pictures (BeginFrame)
    }
}

void RasterQueue::Ask(Id id) {
    const std::lock_guard guard(lock_);
    for (Job& job : jobs_)
        if (job.id == id) job.asked = frame_;
}

void RasterQueue::WaitIdle() {
    if (threadless_) Work(false, 0.0);
    std::unique_lock guard(lock_);
    wake_.wait(guard, [this] { return stop_ || (jobs_.empty() && !busy_); });
}

std::vector<RasterQueue::Done> RasterQueue::TakeDone() {
    const std::lock_guard guard(lock_);
    return std::exchange(done_, {});
}

void RasterQueue::Work(bool threaded, double budgetMs) {
    std::unique_lock guard(lock_);
    const Uint64 began = SDL_GetPerformanceCounter();
    const auto spentMs = [began] {
        return 1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - began) /
               static_cast<double>(SDL_GetPerformanceFrequency());
    };
    for (;;) {
        // without a thread this runs on the caller's and returns once the queue is empty or its time is spent
        if (threaded) wake_.wait(guard, [this] { return stop_ || !jobs_.empty(); });
        if (stop_ || jobs_.empty()) return;
        if (!threaded && budgetMs > 0.0 && spentMs() >= budgetMs) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        guard.unlock();
        const Uint64 start = SDL_GetPerformanceCounter();
        Done done{job.id, job.make(), false, 0.0};
        // a surface converted to a format without alpha was found opaque by its maker
        done.opaque = done.surface != nullptr &&
                      (!SDL_ISPIXELFORMAT_ALPHA(done.surface->format->format) || IsOpaque(done.surface));
        done.milliseconds = 1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - start) /
                            static_cast<double>(SDL_GetPerformanceFrequency());
        guard.lock();
        done_.push_back(done);
        busy_ = false;
        wake_.notify_all();
    }
}

}  // namespace drill
