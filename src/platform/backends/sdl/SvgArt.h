#pragma once
// The game's pictures: SVG files under the assets folder, rasterised by SDL2_image at the size they are drawn
// in real pixels, so they stay sharp at any window size or pixel density. Textures are cached by picture and
// pixel size; a file is read once.
//
// Textures are kept in the formats the software renderer copies fastest: an opaque picture in the window's own
// format (a plain row copy), a translucent one as ARGB8888 (blended without reordering channels). A large
// picture drawn in a colour (the tinted ground layers) gets a copy of its own in that colour: the software
// renderer copies a colour-modulated texture through its slowest path, several times slower than a plain one.
#include <SDL.h>

#include <array>
#include <map>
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

    /// Starts a frame. `now`: every picture asked for in this frame is made in it (a screenshot); otherwise new
    /// pictures are made on the maker's thread.
    void BeginFrame(bool now) { now_ = now; }
    /// Keeps a picture the maker finished (or dropped), if it is one of these; false when it is not.
    bool Take(const RasterQueue::Done& done);
    /// The picture `name` (assets/<name>.svg) rasterised at `w` x `h` real pixels, in the colour `rgb` (0xRRGGBB)
    /// where that pays: see `Picture::tinted`. No texture (and one warning) when the file is missing or broken.
    /// A picture not made yet is asked of the raster thread (`deferred()`), and meanwhile the nearest size made
    /// of it stands in, scaled by the copy (no texture when there is none).
    Picture Get(const std::string& name, int w, int h, Uint32 rgb = kWhite);
    /// Whether the last Get put its picture off to a later frame.
    [[nodiscard]] bool deferred() const { return deferred_; }
    /// The picture's own proportions (width / height), 1 when unknown.
    float Aspect(const std::string& name);
    /// Milliseconds spent rasterising so far (on the raster thread as well).
    [[nodiscard]] double rasterMilliseconds() const { return rasterMs_; }

    static constexpr Uint32 kWhite = 0xFFFFFF;

private:
    struct File {
        std::string head;  // the text up to the end of the root tag's attributes, its own size taken out
        std::string tail;  // the rest, from the root tag's ">" on
        float aspect = 1.f;
        bool ok = false;
    };
    struct Tinted {
        Uint32 rgb = kWhite;
        SDL_Texture* texture = nullptr;
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
        SDL_Surface* source = nullptr;  // the raster, ARGB8888, kept once a colour of it was asked for
        std::array<Tinted, 2> tinted{};  // the latest colours made of it
        int nextTinted = 0;
    };
    using Key = std::tuple<std::string, int, int>;
    const File& Read(const std::string& name);
    /// The file's text sized to `w` x `h`.
    static std::string Sized(const File& file, int w, int h);
    /// Asks the raster thread for a picture (once; again in every frame that still wants it).
    void Ask(const Key& key, const File& file);
    /// Keeps a finished raster: a new entry, or the kept source of an entry that lost it.
    void Adopt(const Key& key, SDL_Surface* surface, bool opaque);
    /// The picture's nearest size already made, for a size not made yet.
    Picture Nearest(const std::string& name, int w, int h, Uint32 rgb) const;
    /// A texture of `surface` in the fastest format for it.
    SDL_Texture* MakeTexture(SDL_Surface* surface, bool opaque);
    SDL_Texture* MakeTinted(Entry& entry, int w, int h, Uint32 rgb);
    void Clear();

    SDL_Renderer* renderer_;
    Uint32 opaqueFormat_;  // the window's pixel format where it is a 32-bit one
    std::string folder_;
    std::map<std::string, File> files_;
    std::map<Key, Entry> textures_;
    std::map<Key, RasterQueue::Id> pending_;  // asked of the raster thread
    std::map<RasterQueue::Id, Key> asked_;    // the same, by the queue's number
    std::set<Key> keepSource_;  // asked again to keep their source for a colour
    RasterQueue& queue_;
    double rasterMs_ = 0.0;
    bool now_ = false;          // this frame makes what it asks for
    bool deferred_ = false;
    long pixels_ = 0;  // in the cached textures and surfaces
};

}  // namespace drill
