#pragma once
// The game's pictures: SVG files under the assets folder, rasterised by SDL2_image at the size they are drawn
// in real pixels, so they stay sharp at any window size or pixel density. Textures are cached by picture, pixel
// size and colour; a file is read once.
//
// Textures are kept in the formats the software renderer copies fastest: an opaque picture in the window's own
// format (a plain row copy), a translucent one as ARGB8888 (blended without reordering channels). A large
// picture drawn in a colour (the tinted ground layers) gets a raster of its own in that colour: the software
// renderer copies a colour-modulated texture through its slowest path, several times slower than a plain one.
//
// Everything but the upload is done on the maker's thread: rasterising, colouring and converting to the
// texture's format. Finished rasters are uploaded a few a frame, within a budget of pixels, so that a new
// window size or a new scene does not stall one frame with all its pictures; meanwhile the nearest size made
// stands in. The cache holds what a frame at the window's size needs several times over, and never lets go of
// a picture drawn in the current or the last frame.
#include <SDL.h>

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "platform/backends/sdl/RasterQueue.h"

namespace drill {

class SvgArt {
public:
    /// Pictures are read from `folder` (assets/ of the source tree unless DRILL_ASSETS names another) and
    /// made by `maker`'s thread; both the renderer and the maker must outlive this object.
    SvgArt(SDL_Renderer* renderer, std::string folder, RasterQueue& maker);
    ~SvgArt();
    SvgArt(const SvgArt&) = delete;
    SvgArt& operator=(const SvgArt&) = delete;

    /// The folder pictures are read from by default.
    [[nodiscard]] static std::string DefaultFolder();

    /// A picture ready to copy. `tinted`: its texture already has the colour asked for (copy it unmodulated).
    struct Picture {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
        bool tinted = false;
    };

    /// Starts a frame of `framePixels` real pixels (the window's output size; 0 for the cache's least size). `now`: every picture asked for in
    /// this frame is made and uploaded in it (a screenshot); otherwise new pictures are made on the maker's
    /// thread and finished ones uploaded within the frame's budget.
    void BeginFrame(bool now, long framePixels = 0);
    /// Keeps a picture the maker finished (or dropped), if it is one of these, for an upload; false when it is
    /// not one of these.
    bool Take(const RasterQueue::Done& done);
    /// The picture `name` (assets/<name>.svg) rasterised at `w` x `h` real pixels, in the colour `rgb` (0xRRGGBB)
    /// where that pays: see `Picture::tinted`. No texture (and one warning) when the file is missing or broken.
    /// A picture not made yet is asked of the raster thread (`deferred()`), and meanwhile the nearest size made
    /// of it stands in, scaled by the copy (no texture when there is none).
    Picture Get(const std::string& name, int w, int h, Uint32 rgb = kWhite);
    /// Whether the picture is made at this size (in this colour, where it gets one) and opaque; nothing is asked.
    [[nodiscard]] bool Opaque(const std::string& name, int w, int h, Uint32 rgb = kWhite) const;
    /// Whether the last Get put its picture off to a later frame.
    [[nodiscard]] bool deferred() const { return deferred_; }
    /// The pictures asked for in this frame that were not ready at their own size: a stand-in was drawn, or
    /// nothing.
    [[nodiscard]] int missed() const { return missed_; }
    /// The picture's own proportions (width / height), 1 when unknown.
    float Aspect(const std::string& name);
    /// Milliseconds spent rasterising so far (on the raster thread as well).
    [[nodiscard]] double rasterMilliseconds() const { return rasterMs_; }
    /// Real pixels in the kept textures, and the most they may hold before pictures not drawn lately go.
    [[nodiscard]] long keptPixels() const { return pixels_; }
    [[nodiscard]] long pixelBudget() const;

    static constexpr Uint32 kWhite = 0xFFFFFF;
    /// Pixels uploaded in one frame at most (a larger picture goes up alone in a frame of its own).
    static constexpr long kUploadPixels = 1L << 20;

private:
    struct File {
        std::string head;  // the text up to the end of the root tag's attributes, its own size taken out
        std::string tail;  // the rest, from the root tag's ">" on
        float aspect = 1.f;
        bool ok = false;
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
        unsigned long lastUsed = 0;  // the last frame that drew it
    };
    // name, width, height, colour (white for a picture modulated as it is copied)
    using Key = std::tuple<std::string, int, int, Uint32>;
    struct Ready {
        Key key;
        SDL_Surface* surface;
        bool opaque;
    };
    const File& Read(const std::string& name);
    /// The file's text sized to `w` x `h`.
    static std::string Sized(const File& file, int w, int h);
    /// Asks the raster thread for a picture (once; again in every frame that still wants it).
    void Ask(const Key& key);
    /// Uploads a finished raster, first letting go of pictures not drawn lately when the cache is full.
    void Adopt(const Key& key, SDL_Surface* surface, bool opaque);
    /// Uploads finished rasters, oldest first, within the frame's budget (all of them for a screenshot).
    void Upload();
    /// Lets go of pictures not drawn in this frame or the last, least lately drawn first, until `room` more
    /// pixels fit in the budget.
    void MakeRoom(long room);
    /// The picture's nearest size already made, for a size not made yet: in its colour where there is one.
    Picture Nearest(const std::string& name, int w, int h, Uint32 rgb);
    void Clear();

    SDL_Renderer* renderer_;
    Uint32 opaqueFormat_;  // the window's pixel format where it is a 32-bit one
    std::string folder_;
    std::map<std::string, std::shared_ptr<const File>> files_;  // shared with the maker's jobs
    std::map<Key, Entry> textures_;
    std::map<Key, RasterQueue::Id> pending_;  // asked of the raster thread
    std::map<RasterQueue::Id, Key> asked_;    // the same, by the queue's number
    std::deque<Ready> ready_;                  // finished, waiting for an upload
    RasterQueue& queue_;
    double rasterMs_ = 0.0;
    unsigned long frame_ = 0;
    long framePixels_ = 0;
    long pixels_ = 0;  // in the kept textures
    int missed_ = 0;
    bool now_ = false;  // this frame makes what it asks for
    bool deferred_ = false;
};

/// An SVG text rasterised at `w` x `h` and made ready to upload: multiplied by `rgb` (0xRRGGBB) unless it is
/// white, and where it is opaque converted to `opaqueFormat`. ARGB8888 otherwise; nullptr when the text is not a
/// picture. Any thread.
SDL_Surface* MakePictureSurface(const std::string& text, int w, int h, Uint32 rgb, Uint32 opaqueFormat);

}  // namespace drill
