#include "platform/backends/sdl/SvgArt.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>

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

// Pixels of drawn pictures kept at once (about 16 MB, a scene's pictures several times over); past it the cache
// starts afresh, as after many resizes.
constexpr long kMaxPixels = 4L * 1024 * 1024;
// A picture drawn in a colour gets a texture in that colour from this many pixels on; a smaller one costs less to
// copy colour-modulated than a copy of its own would cost to keep.
constexpr long kTintedPixels = 96L * 96L;
}  // namespace

SvgArt::SvgArt(SDL_Renderer* renderer, std::string folder, RasterQueue& maker)
    : renderer_(renderer), opaqueFormat_(OpaqueFormat(renderer)), folder_(std::move(folder)), queue_(maker) {}

SvgArt::~SvgArt() { Clear(); }

void SvgArt::Clear() {
    for (auto& [key, entry] : textures_) {
        if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
        for (const Tinted& t : entry.tinted)
            if (t.texture != nullptr) SDL_DestroyTexture(t.texture);
        SDL_FreeSurface(entry.source);
    }
    textures_.clear();
    pixels_ = 0;
}

std::string SvgArt::DefaultFolder() { return AssetsFolder(); }

const SvgArt::File& SvgArt::Read(const std::string& name) {
    if (auto it = files_.find(name); it != files_.end()) return it->second;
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
    return files_.emplace(name, std::move(file)).first->second;
}

float SvgArt::Aspect(const std::string& name) { return Read(name).aspect; }

bool SvgArt::Take(const RasterQueue::Done& done) {
    const auto it = asked_.find(done.id);
    if (it == asked_.end()) return false;
    rasterMs_ += done.milliseconds;
    const Key key = it->second;
    asked_.erase(it);
    pending_.erase(key);
    if (done.surface != nullptr) Adopt(key, done.surface, done.opaque);
    else keepSource_.erase(key);  // dropped: no frame wants it any more
    return true;
}

void SvgArt::Ask(const Key& key, const File& file) {
    if (const auto it = pending_.find(key); it != pending_.end()) {
        queue_.Ask(it->second);
        return;
    }
    const RasterQueue::Id id = queue_.NextId();
    pending_.emplace(key, id);
    asked_.emplace(id, key);
    const int w = std::get<1>(key), h = std::get<2>(key);
    queue_.Push(id, [text = Sized(file, w, h), w, h] { return RasteriseSvg(text, w, h); });
}

std::string SvgArt::Sized(const File& file, int w, int h) {
    return file.head + " width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
           "\" preserveAspectRatio=\"none\"" + file.tail;
}

void SvgArt::Adopt(const Key& key, SDL_Surface* surface, bool opaque) {
    const long pixels = static_cast<long>(std::get<1>(key)) * std::get<2>(key);
    if (auto it = textures_.find(key); it != textures_.end()) {  // made meanwhile (a screenshot), or asked again
        if (it->second.source == nullptr && keepSource_.erase(key) > 0 && surface != nullptr) {
            it->second.source = surface;
            pixels_ += pixels;
        } else {
            SDL_FreeSurface(surface);
        }
        return;
    }
    if (pixels_ + pixels > kMaxPixels) Clear();
    Entry entry;
    entry.opaque = opaque;
    if (surface != nullptr) entry.texture = MakeTexture(surface, opaque);
    // kept for the colours of it that will be asked for
    if (keepSource_.erase(key) > 0 && surface != nullptr) entry.source = surface;
    else SDL_FreeSurface(surface);
    pixels_ += pixels * (entry.source != nullptr ? 2 : 1);
    textures_.emplace(key, entry);
}

SvgArt::Picture SvgArt::Nearest(const std::string& name, int w, int h, Uint32 rgb) const {
    const Entry* best = nullptr;
    long bestDistance = 0;
    for (auto it = textures_.lower_bound(Key{name, 0, 0}); it != textures_.end() && std::get<0>(it->first) == name; ++it) {
        if (it->second.texture == nullptr) continue;
        const long distance = std::labs(std::get<1>(it->first) - w) + std::labs(std::get<2>(it->first) - h);
        if (best == nullptr || distance < bestDistance) {
            best = &it->second;
            bestDistance = distance;
        }
    }
    if (best == nullptr) return {};
    for (const Tinted& t : best->tinted)
        if (t.texture != nullptr && t.rgb == rgb) return {t.texture, best->opaque, true};
    return {best->texture, best->opaque, rgb == kWhite};
}

SDL_Texture* SvgArt::MakeTexture(SDL_Surface* surface, bool opaque) {
    // The renderer takes a surface's own format where it can: converted first, the texture is in that format.
    SDL_Surface* converted = opaque ? SDL_ConvertSurfaceFormat(surface, opaqueFormat_, 0) : nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, converted != nullptr ? converted : surface);
    SDL_FreeSurface(converted);
    if (texture != nullptr) SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return texture;
}

SDL_Texture* SvgArt::MakeTinted(Entry& entry, int w, int h, Uint32 rgb) {
    if (entry.source == nullptr) return nullptr;
    SDL_Surface* coloured = Modulated(entry.source, rgb);
    if (coloured == nullptr) return nullptr;
    SDL_Texture* texture = MakeTexture(coloured, entry.opaque);
    SDL_FreeSurface(coloured);
    Tinted& slot = entry.tinted[static_cast<std::size_t>(entry.nextTinted)];
    entry.nextTinted = (entry.nextTinted + 1) % static_cast<int>(entry.tinted.size());
    if (slot.texture != nullptr) SDL_DestroyTexture(slot.texture);
    else pixels_ += static_cast<long>(w) * h;
    slot = {rgb, texture};
    return texture;
}

SvgArt::Picture SvgArt::Get(const std::string& name, int w, int h, Uint32 rgb) {
    // Rasterised at the exact size it is drawn, so that the renderer copies it pixel for pixel; a picture whose
    // size changes (a popup scaling in) is rasterised for each size, and the cache bounds how many are kept.
    w = std::clamp(w, 1, 4096);
    h = std::clamp(h, 1, 4096);
    rgb &= kWhite;
    const bool colours = rgb != kWhite && static_cast<long>(w) * h >= kTintedPixels;
    Key key{name, w, h};
    deferred_ = false;
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        const File& file = Read(name);
        if (!file.ok) return {};
        if (colours) keepSource_.insert(key);
        if (!now_) {
            Ask(key, file);
            deferred_ = true;
            return Nearest(name, w, h, rgb);
        }
        const Uint64 start = SDL_GetPerformanceCounter();
        SDL_Surface* surface = RasteriseSvg(Sized(file, w, h), w, h);
        rasterMs_ += 1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - start) /
                     static_cast<double>(SDL_GetPerformanceFrequency());
        Adopt(key, surface, surface != nullptr && IsOpaque(surface));
        it = textures_.find(key);
        if (it == textures_.end()) return {};
    }
    Entry& entry = it->second;
    if (entry.texture == nullptr || !colours) return {entry.texture, entry.opaque, rgb == kWhite};
    for (const Tinted& t : entry.tinted)
        if (t.texture != nullptr && t.rgb == rgb) return {t.texture, entry.opaque, true};
    // The raster was not kept when it was made: made again to be kept (now for a screenshot), and modulated as
    // it is copied meanwhile.
    if (entry.source == nullptr && now_) {
        entry.source = RasteriseSvg(Sized(Read(name), w, h), w, h);
        if (entry.source != nullptr) pixels_ += static_cast<long>(w) * h;
    }
    if (SDL_Texture* texture = MakeTinted(entry, w, h, rgb)) return {texture, entry.opaque, true};
    if (entry.source == nullptr) {
        keepSource_.insert(key);
        Ask(key, Read(name));
    }
    return {entry.texture, entry.opaque, false};
}

}  // namespace drill
