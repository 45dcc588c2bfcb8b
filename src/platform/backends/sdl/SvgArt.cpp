#include "platform/backends/sdl/SvgArt.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <vector>

#include "platform/core/Log.h"
#include "platform/backends/sdl/AssetsFolder.h"

namespace drill {
namespace {
/// The window's format for opaque pictures, where it is a plain 32-bit one; RGB888 otherwise.
Uint32 OpaqueFormat(SDL_Renderer* renderer) {
    SDL_Window* window = renderer != nullptr ? SDL_RenderGetWindow(renderer) : nullptr;
    const Uint32 format = window != nullptr ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
    if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_BGR888) return format;
    return SDL_PIXELFORMAT_RGB888;
}

/// `source` (ARGB8888) with its colour channels multiplied by `rgb`, as the renderer's colour modulation does.
SDL_Surface* Modulated(SDL_Surface* source, Uint32 rgb) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, source->w, source->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out == nullptr) return nullptr;
    const Uint32 mr = (rgb >> 16) & 0xFF, mg = (rgb >> 8) & 0xFF, mb = rgb & 0xFF;
    for (int y = 0; y < source->h; ++y) {
        const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source->pixels) + y * source->pitch);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        std::transform(in, in + source->w, to, [=](Uint32 p) {
            const Uint32 r = ((p >> 16) & 0xFF) * mr / 255, g = ((p >> 8) & 0xFF) * mg / 255, b = (p & 0xFF) * mb / 255;
            return (p & 0xFF000000u) | (r << 16) | (g << 8) | b;
        });
    }
    return out;
}

// The cache holds at least this many pixels (about 16 MB), and otherwise what this many frames of the window's
// size hold: enough for every picture a frame draws (the sky covers the frame, the ground about as much again,
// and its tinted layers, stones, the rig and icons come on top) and for the sizes a zoom passes through.
constexpr long kMinPixels = 4L * 1024 * 1024;
constexpr long kFramesKept = 4;
// A picture drawn in a colour gets a raster in that colour from this many pixels on; a smaller one costs less to
// copy colour-modulated than a raster of its own would cost to make and keep.
constexpr long kTintedPixels = 96L * 96L;

long Pixels(int w, int h) { return static_cast<long>(w) * h; }
}  // namespace

SDL_Surface* MakePictureSurface(const std::string& text, int w, int h, Uint32 rgb, Uint32 opaqueFormat) {
    SDL_Surface* surface = RasteriseSvg(text, w, h);
    if (surface == nullptr) return nullptr;
    if ((rgb & SvgArt::kWhite) != SvgArt::kWhite) {
        SDL_Surface* coloured = Modulated(surface, rgb);
        SDL_FreeSurface(surface);
        surface = coloured;
        if (surface == nullptr) return nullptr;
    }
    // The renderer keeps a surface's own format where it can: converted here, the upload is a plain copy.
    if (IsOpaque(surface)) {
        if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, opaqueFormat, 0)) {
            SDL_FreeSurface(surface);
            surface = converted;
        }
    }
    return surface;
}

SvgArt::SvgArt(SDL_Renderer* renderer, std::string folder, RasterQueue& maker)
    : renderer_(renderer), opaqueFormat_(OpaqueFormat(renderer)), folder_(std::move(folder)), queue_(maker) {}

SvgArt::~SvgArt() {
    Clear();
    for (const Ready& r : ready_) SDL_FreeSurface(r.surface);
}

void SvgArt::Clear() {
    for (auto& [key, entry] : textures_)
        if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
    textures_.clear();
    pixels_ = 0;
}

std::string SvgArt::DefaultFolder() { return AssetsFolder(); }

long SvgArt::pixelBudget() const { return std::max(kMinPixels, kFramesKept * framePixels_); }

const SvgArt::File& SvgArt::Read(const std::string& name) {
    if (auto it = files_.find(name); it != files_.end()) return *it->second;
    File file;
    std::ifstream in(folder_ + "/" + name + ".svg", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    static const std::regex viewBox(R"re(viewBox="\s*[-0-9.]+\s+[-0-9.]+\s+([0-9.]+)\s+([0-9.]+)\s*")re");
    // The root tag's own size and proportions are replaced at each rasterising by the size drawn, stretched to
    // fill it (as the copy would stretch it anyway): the raster then covers its box to the last pixel.
    static const std::regex ownSize(R"re(\s(width|height|preserveAspectRatio)="[^"]*")re");
    const std::size_t root = text.find("<svg");
    const std::size_t rootEnd = root != std::string::npos ? text.find('>', root) : std::string::npos;
    std::smatch m;
    if (rootEnd != std::string::npos && std::regex_search(text, m, viewBox)) {
        const float w = std::stof(m[1].str()), h = std::stof(m[2].str());
        if (w > 0.f && h > 0.f) file.aspect = w / h;
        const std::size_t close = text[rootEnd - 1] == '/' ? rootEnd - 1 : rootEnd;
        file.head = std::regex_replace(text.substr(0, close), ownSize, "");
        file.tail = text.substr(close);
        file.ok = true;
    } else {
        Debug::LogWarning("Picture missing or without a viewBox: " + folder_ + "/" + name + ".svg");
    }
    return *files_.emplace(name, std::make_shared<const File>(std::move(file))).first->second;
}

float SvgArt::Aspect(const std::string& name) { return Read(name).aspect; }

void SvgArt::BeginFrame(bool now, long framePixels) {
    now_ = now;
    ++frame_;
    framePixels_ = framePixels;
    missed_ = 0;
    Upload();
}

bool SvgArt::Take(const RasterQueue::Done& done) {
    const auto it = asked_.find(done.id);
    if (it == asked_.end()) return false;
    rasterMs_ += done.milliseconds;
    const Key key = it->second;
    asked_.erase(it);
    pending_.erase(key);
    // dropped (no frame wanted it any more), or to be uploaded
    if (done.surface != nullptr) ready_.push_back({key, done.surface, done.opaque});
    return true;
}

void SvgArt::Upload() {
    long spent = 0;
    while (!ready_.empty()) {
        const Ready next = ready_.front();
        const long pixels = Pixels(next.surface->w, next.surface->h);
        if (!now_ && spent > 0 && spent + pixels > kUploadPixels) break;  // the rest in the next frames
        ready_.pop_front();
        Adopt(next.key, next.surface, next.opaque);
        spent += pixels;
    }
}

void SvgArt::Ask(const Key& key) {
    if (const auto it = pending_.find(key); it != pending_.end()) {
        queue_.Ask(it->second);
        return;
    }
    // finished and waiting for its upload: nothing more to ask
    for (const Ready& r : ready_)
        if (r.key == key) return;
    const RasterQueue::Id id = queue_.NextId();
    pending_.emplace(key, id);
    asked_.emplace(id, key);
    const int w = std::get<1>(key), h = std::get<2>(key);
    // the file's text is sized on the maker too: asking costs the frame next to nothing, however large the file
    queue_.Push(id, [file = files_.at(std::get<0>(key)), w, h, rgb = std::get<3>(key), format = opaqueFormat_] {
        return MakePictureSurface(Sized(*file, w, h), w, h, rgb, format);
    });
}

std::string SvgArt::Sized(const File& file, int w, int h) {
    return file.head + " width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
           "\" preserveAspectRatio=\"none\"" + file.tail;
}

void SvgArt::MakeRoom(long room) {
    if (pixels_ + room <= pixelBudget()) return;
    std::vector<std::pair<unsigned long, Key>> old;  // not drawn in this frame or the last
    for (const auto& [key, entry] : textures_)
        if (entry.lastUsed + 1 < frame_) old.emplace_back(entry.lastUsed, key);
    std::sort(old.begin(), old.end());
    for (const auto& [used, key] : old) {
        if (pixels_ + room <= pixelBudget()) break;
        const auto it = textures_.find(key);
        if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
        pixels_ -= Pixels(std::get<1>(key), std::get<2>(key));
        textures_.erase(it);
    }
}

void SvgArt::Adopt(const Key& key, SDL_Surface* surface, bool opaque) {
    if (textures_.contains(key)) {  // made meanwhile (a screenshot)
        SDL_FreeSurface(surface);
        return;
    }
    const long pixels = Pixels(std::get<1>(key), std::get<2>(key));
    MakeRoom(pixels);
    Entry entry;
    entry.opaque = opaque;
    entry.lastUsed = frame_;
    if (surface != nullptr) {
        entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        if (entry.texture != nullptr)
            SDL_SetTextureBlendMode(entry.texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    SDL_FreeSurface(surface);
    pixels_ += pixels;
    textures_.emplace(key, entry);
}

SvgArt::Picture SvgArt::Nearest(const std::string& name, int w, int h, Uint32 rgb) {
    Entry* best = nullptr;
    Uint32 bestRgb = kWhite;
    long bestDistance = 0;
    for (auto it = textures_.lower_bound(Key{name, 0, 0, 0}); it != textures_.end() && std::get<0>(it->first) == name;
         ++it) {
        if (it->second.texture == nullptr) continue;
        // another colour of it only where there is none in this colour: better than the ground missing
        const Uint32 made = std::get<3>(it->first);
        const long distance = std::labs(std::get<1>(it->first) - w) + std::labs(std::get<2>(it->first) - h) +
                              (made == rgb ? 0L : 1L << 24);
        if (best == nullptr || distance < bestDistance) {
            best = &it->second;
            bestRgb = made;
            bestDistance = distance;
        }
    }
    if (best == nullptr) return {};
    best->lastUsed = frame_;  // it stands in: kept while it does
    return {best->texture, best->opaque, bestRgb != kWhite || rgb == kWhite};
}

bool SvgArt::Opaque(const std::string& name, int w, int h, Uint32 rgb) const {
    rgb &= kWhite;
    const bool colours = rgb != kWhite && Pixels(w, h) >= kTintedPixels;
    const auto it = textures_.find(Key{name, w, h, colours ? rgb : kWhite});
    return it != textures_.end() && it->second.texture != nullptr && it->second.opaque;
}

SvgArt::Picture SvgArt::Get(const std::string& name, int w, int h, Uint32 rgb) {
    // Rasterised at the exact size it is drawn, so that the renderer copies it pixel for pixel; a picture whose
    // size changes (a popup scaling in) is rasterised for each size, and the cache bounds how many are kept.
    w = std::clamp(w, 1, 4096);
    h = std::clamp(h, 1, 4096);
    rgb &= kWhite;
    const bool colours = rgb != kWhite && Pixels(w, h) >= kTintedPixels;
    const Key key{name, w, h, colours ? rgb : kWhite};
    deferred_ = false;
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        const File& file = Read(name);
        if (!file.ok) return {};
        if (!now_) {
            Ask(key);
            deferred_ = true;
            ++missed_;
            return Nearest(name, w, h, std::get<3>(key));
        }
        const Uint64 start = SDL_GetPerformanceCounter();
        SDL_Surface* surface = MakePictureSurface(Sized(file, w, h), w, h, std::get<3>(key), opaqueFormat_);
        rasterMs_ += 1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - start) /
                     static_cast<double>(SDL_GetPerformanceFrequency());
        Adopt(key, surface, surface != nullptr && !SDL_ISPIXELFORMAT_ALPHA(surface->format->format));
        it = textures_.find(key);
        if (it == textures_.end()) return {};
    }
    Entry& entry = it->second;
    entry.lastUsed = frame_;
    return {entry.texture, entry.opaque, colours || rgb == kWhite};
}

}  // namespace drill
