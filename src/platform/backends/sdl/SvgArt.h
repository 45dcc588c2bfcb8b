#pragma once
// The game's pictures: SVG files under the assets folder, rasterised by SDL2_image at the size they are drawn
// in real pixels, so they stay sharp at any window size or pixel density. Textures are cached by picture and
// pixel size; a file is read once.
#include <SDL.h>

#include <map>
#include <string>
#include <tuple>

namespace drill {

class SvgArt {
public:
    /// Pictures are read from `folder` (assets/ of the source tree unless DRILL_ASSETS names another).
    SvgArt(SDL_Renderer* renderer, std::string folder);
    ~SvgArt();
    SvgArt(const SvgArt&) = delete;
    SvgArt& operator=(const SvgArt&) = delete;

    /// The folder pictures are read from by default.
    [[nodiscard]] static std::string DefaultFolder();

    /// Starts a frame: up to `budgetMs` milliseconds of rasterising in it (a negative budget has no limit).
    void BeginFrame(double budgetMs);
    /// The picture `name` (assets/<name>.svg) rasterised at `w` x `h` real pixels; nullptr (and one warning) when
    /// the file is missing or broken, and nullptr with `deferred()` when this frame's rasterising time is spent:
    /// the picture is made in a later frame, so that a scene full of new pictures does not stall one frame.
    SDL_Texture* Get(const std::string& name, int w, int h);
    /// Whether the last Get put its picture off to a later frame.
    [[nodiscard]] bool deferred() const { return deferred_; }
    /// The picture's own proportions (width / height), 1 when unknown.
    float Aspect(const std::string& name);
    /// Milliseconds spent rasterising so far.
    [[nodiscard]] double rasterMilliseconds() const { return rasterMs_; }

private:
    struct File {
        std::string text;
        float aspect = 1.f;
        bool ok = false;
    };
    const File& Read(const std::string& name);

    SDL_Renderer* renderer_;
    std::string folder_;
    std::map<std::string, File> files_;
    std::map<std::tuple<std::string, int, int>, SDL_Texture*> textures_;
    double rasterMs_ = 0.0;
    double frameMs_ = 0.0;     // spent rasterising in this frame
    double budgetMs_ = -1.0;   // may be spent in this frame; negative: no limit
    bool deferred_ = false;
    long pixels_ = 0;  // in the cached textures
};

}  // namespace drill
