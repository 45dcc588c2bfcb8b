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
/// Whether every pixel is opaque: such a picture is copied without blending, much faster in software.
bool Opaque(SDL_Surface* s) {
    if (s->format->format != SDL_PIXELFORMAT_ABGR8888 && s->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    if (SDL_LockSurface(s) != 0) return false;
    bool opaque = true;
    const Uint32 amask = s->format->Amask;
    for (int y = 0; y < s->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & amask) != amask) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(s);
    return opaque;
}
// Pixels of drawn pictures kept at once (about 16 MB, a scene's pictures several times over); past it the cache
// starts afresh, as after many resizes.
constexpr long kMaxPixels = 4L * 1024 * 1024;
}  // namespace

SvgArt::SvgArt(SDL_Renderer* renderer, std::string folder) : renderer_(renderer), folder_(std::move(folder)) {}

SvgArt::~SvgArt() {
    for (auto& [key, texture] : textures_)
        if (texture != nullptr) SDL_DestroyTexture(texture);
}

std::string SvgArt::DefaultFolder() { return AssetsFolder(); }

const SvgArt::File& SvgArt::Read(const std::string& name) {
    if (auto it = files_.find(name); it != files_.end()) return it->second;
    File file;
    std::ifstream in(folder_ + "/" + name + ".svg", std::ios::binary);
    file.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    static const std::regex viewBox(R"re(viewBox="\s*[-0-9.]+\s+[-0-9.]+\s+([0-9.]+)\s+([0-9.]+)\s*")re");
    std::smatch m;
    if (std::regex_search(file.text, m, viewBox)) {
        const float w = std::stof(m[1].str()), h = std::stof(m[2].str());
        if (w > 0.f && h > 0.f) file.aspect = w / h;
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

SDL_Texture* SvgArt::Get(const std::string& name, int w, int h) {
    // Rasterised at the exact size it is drawn, so that the renderer copies it pixel for pixel; a picture whose
    // size changes (a popup scaling in) is rasterised for each size, and the cache bounds how many are kept.
    w = std::clamp(w, 1, 4096);
    h = std::clamp(h, 1, 4096);
    const auto key = std::make_tuple(name, w, h);
    deferred_ = false;
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    if (budgetMs_ >= 0.0 && frameMs_ >= budgetMs_) {
        deferred_ = true;
        return nullptr;
    }
    const File& file = Read(name);
    SDL_Texture* texture = nullptr;
    if (file.ok) {
        const Uint64 start = SDL_GetPerformanceCounter();
        SDL_RWops* rw = SDL_RWFromConstMem(file.text.data(), static_cast<int>(file.text.size()));
        SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, w, h);
        SDL_RWclose(rw);
        if (surface != nullptr) {
            const bool opaque = Opaque(surface);
            texture = SDL_CreateTextureFromSurface(renderer_, surface);
            SDL_FreeSurface(surface);
            if (texture != nullptr) SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        }
        const double spent = 1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - start) /
                             static_cast<double>(SDL_GetPerformanceFrequency());
        rasterMs_ += spent;
        frameMs_ += spent;
    }
    if (pixels_ + static_cast<long>(w) * h > kMaxPixels) {
        for (auto& [k, t] : textures_)
            if (t != nullptr) SDL_DestroyTexture(t);
        textures_.clear();
        pixels_ = 0;
    }
    pixels_ += static_cast<long>(w) * h;
    textures_.emplace(key, texture);
    return texture;
}

}  // namespace drill
