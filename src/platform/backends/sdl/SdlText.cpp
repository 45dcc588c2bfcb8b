#include "platform/backends/sdl/SdlText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "platform/core/Log.h"

namespace drill {
namespace {
// The rounded display face for titles, numbers and buttons, and a plain face for small labels; each falls
// back to the next file that exists.
constexpr const char* kDisplayFonts[] = {"/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
                                         "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
constexpr const char* kPlainFonts[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                       "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
// The letter size texts are measured at to estimate their width at any other size.
constexpr int kReferencePx = 64;

/// The first of the files that can be read, read whole; empty when none can.
std::vector<char> FirstReadable(const char* const* files, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t size = 0;
        if (void* data = SDL_LoadFile(files[i], &size)) {
            std::vector<char> bytes(static_cast<const char*>(data), static_cast<const char*>(data) + size);
            SDL_free(data);
            return bytes;
        }
    }
    return {};
}

double MillisecondsSince(Uint64 start) {
    return 1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - start) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}
}  // namespace

SdlText::SdlText(SDL_Renderer* renderer)
    : renderer_(renderer), ttfReady_(TTF_Init() == 0), displayFile_(FirstReadable(kDisplayFonts, std::size(kDisplayFonts))),
      plainFile_(FirstReadable(kPlainFonts, std::size(kPlainFonts))) {
    if (!ttfReady_) return;
    if (SDL_RWops* comfortaa = SDL_RWFromFile(kDisplayFonts[0], "rb")) SDL_RWclose(comfortaa);
    else Debug::LogWarning("The display font (fonts-comfortaa) is not installed: titles use a plain bold face");
}

SdlText::~SdlText() {
    if (madeDrawn_ + madeAhead_ > 0) {
        char longest[32], mean[32];
        std::snprintf(longest, sizeof longest, "%.2f", longestMs_);
        std::snprintf(mean, sizeof mean, "%.2f", madeDrawn_ > 0 ? drawnMs_ / static_cast<double>(madeDrawn_) : 0.0);
        Debug::Log("Labels: " + std::to_string(madeDrawn_ + madeAhead_) + " lines made, " +
                   std::to_string(madeAhead_) + " ahead of the frame that drew them first, " +
                   std::to_string(madeDrawn_) + " by it (in " + std::to_string(framesMaking_) +
                   " frames, " + mean + " ms a line on average, at most " + longest + " ms); at most " +
                   std::to_string(mostPixels_) + " pixels held");
    }
    for (auto& [key, line] : lines_) SDL_DestroyTexture(line.texture);
    for (auto& [key, font] : fonts_)
        if (font != nullptr) TTF_CloseFont(font);
    if (ttfReady_) TTF_Quit();
}

bool SdlText::HasFont() { return ttfReady_ && Font(TextFont::Display, 24) != nullptr; }

void SdlText::BeginFrame(float pixelScale, long windowPixels) {
    if (!madeInFrame_.empty()) ++framesMaking_;
    madeInFrame_.clear();
    pixelScale_ = pixelScale;
    windowPixels_ = windowPixels;
    ++frame_;
    aheadUntil_ = 0;
    // What neither a frame drew nor the making ahead asked for in a while goes, and a counter's passing numbers
    // as soon as no frame draws them.
    if (frame_ % kSweepEvery == 0) {
        std::erase_if(lines_, [this](auto& item) {
            const Line& line = item.second;
            const bool passing = !line.ahead && line.frames < kPassingFrames && line.lastUsed + 1 < frame_;
            if (!passing && line.lastUsed + kStaleFrames >= frame_) return false;
            pixels_ -= static_cast<long>(item.second.w) * item.second.h;
            SDL_DestroyTexture(item.second.texture);
            return true;
        });
        std::erase_if(layouts_, [this](const auto& item) { return item.second.lastUsed + kStaleFrames < frame_; });
    }
}

void SdlText::StartAhead(double milliseconds) {
    aheadUntil_ = SDL_GetPerformanceCounter() +
                  static_cast<Uint64>(milliseconds / 1000.0 * static_cast<double>(SDL_GetPerformanceFrequency()));
}

bool SdlText::AheadLeft() const { return SDL_GetPerformanceCounter() < aheadUntil_; }

TTF_Font* SdlText::Font(TextFont face, int px, bool outline) {
    px = std::clamp(px, 6, 256);
    const FontKey key{face, px, outline};
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // Each size opens from the file read once: its letters load from memory, not through file reads.
    const std::vector<char>& file = face == TextFont::Display ? displayFile_ : plainFile_;
    TTF_Font* font = ttfReady_ && !file.empty()
                         ? TTF_OpenFontRW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1, px)
                         : nullptr;
    if (font != nullptr && outline) TTF_SetFontOutline(font, std::max(1, px / 14));
    fonts_[key] = font;
    return font;
}

const TextLayout& SdlText::Layout(const std::string& text, TextFont face, Vec2 box, int largest) {
    const auto key = std::make_tuple(text, face, static_cast<int>(std::lround(box.x)),
                                     static_cast<int>(std::lround(box.y)), largest);
    if (auto it = layouts_.find(key); it != layouts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.layout;
    }
    if (layouts_.size() >= kMostLayouts) {  // the least lately used half goes, none used in this frame or the last
        std::vector<decltype(layouts_)::iterator> old;
        for (auto it = layouts_.begin(); it != layouts_.end(); ++it)
            if (it->second.lastUsed + 1 < frame_) old.push_back(it);
        std::sort(old.begin(), old.end(), [](auto a, auto b) { return a->second.lastUsed < b->second.lastUsed; });
        old.resize(std::min(old.size(), kMostLayouts / 2));
        for (auto it : old) layouts_.erase(it);
    }
    const auto pad = [](int px) { return 2 * std::max(1, px / 14); };  // room for an outline, so outlined and
                                                                          // plain labels fit alike
    const MeasureText measure = [this, face, pad](std::string_view line, int px) {
        int w = 0, h = 0;
        if (TTF_Font* font = Font(face, px)) TTF_SizeUTF8(font, std::string(line).c_str(), &w, &h);
        return Vec2{static_cast<float>(w + pad(px)), static_cast<float>(h)};
    };
    // A font measures a size it has not drawn yet at the cost of loading every letter's glyph at that size: the
    // sizes tried are estimated from one measure at the reference size (its glyphs loaded once), a little wide,
    // and only the size chosen is measured.
    const MeasureText estimate = [this, face, pad](std::string_view line, int px) {
        int w = 0, h = 0;
        if (TTF_Font* font = Font(face, kReferencePx)) TTF_SizeUTF8(font, std::string(line).c_str(), &w, &h);
        const float k = static_cast<float>(px) / static_cast<float>(kReferencePx);
        return Vec2{static_cast<float>(w) * k * 1.02f + static_cast<float>(pad(px)), static_cast<float>(h) * k};
    };
    // Widths grow about in proportion with the letter size: one estimate at the largest size tells where to start
    // looking.
    int start = largest;
    float wrapBelow = 0.75f;
    if (const Vec2 full = estimate(text, largest); full.x > box.x && full.x > 0.f) {
        const int estimated = static_cast<int>(static_cast<float>(largest) * box.x / full.x) + 1;
        const int floor = static_cast<int>(static_cast<float>(largest) * 0.75f);
        start = std::max(std::min(largest, estimated), floor);
        wrapBelow = std::min(1.f, static_cast<float>(floor) / static_cast<float>(start));
    }
    const TextFitRules rules{.largest = start, .wrapBelow = wrapBelow,
                             .smallest = std::max(6, static_cast<int>(9 * pixelScale_))};
    KeptLayout kept{FitTextChecked(text, box, rules, estimate, measure), frame_};
    if (Font(face, kReferencePx) == nullptr) kept.layout.lines.clear();  // no font: nothing to draw
    return layouts_.insert_or_assign(key, std::move(kept)).first->second.layout;
}

long SdlText::pixelBudget() const { return std::max(kMinPixels, windowPixels_); }

void SdlText::MakeRoom(long room) {
    if (pixels_ + room <= pixelBudget()) return;
    std::vector<decltype(lines_)::iterator> old;
    for (auto it = lines_.begin(); it != lines_.end(); ++it)
        if (it->second.lastUsed + 1 < frame_) old.push_back(it);
    std::sort(old.begin(), old.end(), [](auto a, auto b) { return a->second.lastUsed < b->second.lastUsed; });
    for (auto it : old) {
        if (pixels_ + room <= pixelBudget()) break;
        pixels_ -= static_cast<long>(it->second.w) * it->second.h;
        SDL_DestroyTexture(it->second.texture);
        lines_.erase(it);
    }
}

SdlText::Line* SdlText::Render(const std::string& line, TextFont face, int px, bool outline, SDL_Color rgb, Use use) {
    TTF_Font* font = Font(face, px, outline);
    if (font == nullptr || line.empty()) return nullptr;
    const Uint32 colour = (Uint32{rgb.r} << 16) | (Uint32{rgb.g} << 8) | rgb.b;
    auto key = std::make_tuple(line, FontKey{face, std::clamp(px, 6, 256), outline}, colour);
    if (auto it = lines_.find(key); it != lines_.end()) {
        Line& kept = it->second;
        if (kept.lastUsed != frame_) ++kept.frames;
        kept.lastUsed = frame_;
        kept.ahead = kept.ahead || use == Use::Ahead;
        return &kept;
    }
    const Uint64 start = SDL_GetPerformanceCounter();
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.c_str(), {rgb.r, rgb.g, rgb.b, 255});
    if (surface == nullptr) return nullptr;
    MakeRoom(static_cast<long>(surface->w) * surface->h);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    const Line made{texture, surface->w, surface->h, frame_, 1, use == Use::Ahead};
    SDL_FreeSurface(surface);
    if (texture == nullptr) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    pixels_ += static_cast<long>(made.w) * made.h;
    mostPixels_ = std::max(mostPixels_, pixels_);
    if (use == Use::Draw) {
        const double ms = MillisecondsSince(start);
        ++madeDrawn_;
        drawnMs_ += ms;
        longestMs_ = std::max(longestMs_, ms);
        madeInFrame_.push_back(line);
    } else {
        ++madeAhead_;
    }
    return &lines_.emplace(std::move(key), made).first->second;
}

}  // namespace drill
