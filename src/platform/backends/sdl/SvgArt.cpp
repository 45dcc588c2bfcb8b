#include "platform/backends/sdl/SvgArt.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>

#include "platform/core/Log.h"
#include "platform/backends/sdl/AssetsFolder.h"

namespace drill {
namespace {
/// Whether every pixel of an ARGB8888 surface is opaque: such a picture is copied without blending.
bool Opaque(const SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        if (!std::all_of(row, row + s->w, [](Uint32 p) { return (p >> 24) == 0xFF; })) return false;
    }
    return true;
}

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

SvgArt::SvgArt(SDL_Renderer* renderer, std::string folder)
    : renderer_(renderer), opaqueFormat_(OpaqueFormat(renderer)), folder_(std::move(folder)) {}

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

void SvgArt::BeginFrame(double budgetMs) {
    budgetMs_ = budgetMs;
    frameMs_ = 0.0;
}

SDL_Surface* SvgArt::Rasterise(const std::string& name, int w, int h) {
    const File& file = Read(name);
    if (!file.ok) return nullptr;
    const Uint64 start = SDL_GetPerformanceCounter();
    const std::string text = file.head + " width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
                             "\" preserveAspectRatio=\"none\"" + file.tail;
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* raster = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    SDL_Surface* surface = raster != nullptr ? SDL_ConvertSurfaceFormat(raster, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(raster);
    const double spent = 1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - start) /
                         static_cast<double>(SDL_GetPerformanceFrequency());
    rasterMs_ += spent;
    frameMs_ += spent;
    return surface;
}

SDL_Texture* SvgArt::MakeTexture(SDL_Surface* surface, bool opaque) {
    // The renderer takes a surface's own format where it can: converted first, the texture is in that format.
    SDL_Surface* converted = opaque ? SDL_ConvertSurfaceFormat(surface, opaqueFormat_, 0) : nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, converted != nullptr ? converted : surface);
    SDL_FreeSurface(converted);
    if (texture != nullptr) SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return texture;
}

SDL_Texture* SvgArt::MakeTinted(Entry& entry, const std::string& name, int w, int h, Uint32 rgb) {
    if (entry.source == nullptr) {  // the raster was not kept: made again, once
        if (OverBudget()) return nullptr;
        entry.source = Rasterise(name, w, h);
        if (entry.source == nullptr) return nullptr;
        pixels_ += static_cast<long>(w) * h;
    }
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
    const auto key = std::make_tuple(name, w, h);
    deferred_ = false;
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        if (OverBudget()) {
            deferred_ = true;
            return {};
        }
        if (pixels_ + static_cast<long>(w) * h > kMaxPixels) Clear();
        Entry entry;
        if (SDL_Surface* surface = Rasterise(name, w, h)) {
            entry.opaque = Opaque(surface);
            entry.texture = MakeTexture(surface, entry.opaque);
            // kept for the colours of it that will be asked for
            if (rgb != kWhite && static_cast<long>(w) * h >= kTintedPixels) entry.source = surface;
            else SDL_FreeSurface(surface);
        }
        pixels_ += static_cast<long>(w) * h * (entry.source != nullptr ? 2 : 1);
        it = textures_.emplace(key, entry).first;
    }
    Entry& entry = it->second;
    if (entry.texture == nullptr || rgb == kWhite || static_cast<long>(w) * h < kTintedPixels)
        return {entry.texture, entry.opaque, rgb == kWhite};
    for (const Tinted& t : entry.tinted)
        if (t.texture != nullptr && t.rgb == rgb) return {t.texture, entry.opaque, true};
    if (SDL_Texture* texture = MakeTinted(entry, name, w, h, rgb)) return {texture, entry.opaque, true};
    return {entry.texture, entry.opaque, false};  // no time left this frame: modulated as it is copied
}

}  // namespace drill
