#include "platform/backends/sdl/PanelArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace drill {
namespace {
using Rgba = std::array<float, 4>;  // premultiplied, 0..1

struct Box {
    float x, y, w, h;
};

/// How much of the pixel centred at (cx, cy) lies inside the rounded box: a distance to its outline, a pixel wide.
float Coverage(const Box& b, float radius, float cx, float cy) {
    const float qx = std::fabs(cx - (b.x + b.w / 2)) - (b.w / 2 - radius);
    const float qy = std::fabs(cy - (b.y + b.h / 2)) - (b.h / 2 - radius);
    const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    const float outside = std::sqrt(ox * ox + oy * oy);
    const float distance = outside + std::min(std::max(qx, qy), 0.f) - radius;
    return std::clamp(0.5f - distance, 0.f, 1.f);
}

class Canvas {
public:
    Canvas(int w, int h, SDL_Point origin) : w_(w), h_(h), origin_(origin), pixels_(static_cast<std::size_t>(w) * h) {}

    /// Lays a rounded box of one colour over what is there (the box in the element's pixels).
    void Fill(Box b, float radius, SDL_Color c, float alpha) {
        if (b.w <= 0.f || b.h <= 0.f || alpha <= 0.f) return;
        radius = std::clamp(radius, 0.f, std::min(b.w, b.h) / 2);
        b.x += static_cast<float>(origin_.x);
        b.y += static_cast<float>(origin_.y);
        const float r = c.r / 255.f, g = c.g / 255.f, bl = c.b / 255.f;
        const int x0 = std::max(0, static_cast<int>(std::floor(b.x))), x1 = std::min(w_, static_cast<int>(std::ceil(b.x + b.w)));
        const int y0 = std::max(0, static_cast<int>(std::floor(b.y))), y1 = std::min(h_, static_cast<int>(std::ceil(b.y + b.h)));
        const auto blend = [&](Rgba& p, float a) {
            p = {r * a + p[0] * (1 - a), g * a + p[1] * (1 - a), bl * a + p[2] * (1 - a), a + p[3] * (1 - a)};
        };
        // A pixel half a pixel or more inside the outline is covered whole, so each row's span of them is blended at
        // the box's own opacity without measuring each pixel: in the rows of the straight sides all but the last
        // half pixel at each end, in the rows of the corners (as far as they are covered whole) the part between
        // the corners. Only the pixels along the outline are measured.
        const float halfW = b.w / 2, halfH = b.h / 2, mx = b.x + halfW, my = b.y + halfH;
        for (int y = y0; y < y1; ++y) {
            const float cy = static_cast<float>(y) + 0.5f;
            int inner0 = x1, inner1 = x1;  // the row's span covered whole: [inner0, inner1)
            if (const float qy = std::fabs(cy - my) - (halfH - radius); qy <= radius - 0.5f) {
                const float reach = qy <= 0.f ? halfW - 0.5f : halfW - radius;  // |cx - mx| at most this
                inner0 = std::max(x0, static_cast<int>(std::ceil(mx - reach - 0.5f)));
                inner1 = std::min(x1, static_cast<int>(std::floor(mx + reach - 0.5f)) + 1);
                if (inner1 <= inner0) inner0 = inner1 = x1;
            }
            Rgba* row = &pixels_[static_cast<std::size_t>(y) * w_];
            const auto measured = [&](int from, int to) {
                for (int x = from; x < to; ++x) {
                    const float a = alpha * Coverage(b, radius, static_cast<float>(x) + 0.5f, cy);
                    if (a > 0.f) blend(row[x], a);
                }
            };
            measured(x0, inner0);
            for (int x = inner0; x < inner1; ++x) blend(row[x], alpha);
            measured(inner1, x1);
        }
    }

    [[nodiscard]] SDL_Surface* ToSurface() const {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_ARGB8888);
        if (s == nullptr) return nullptr;
        // rounded to the nearest step (the values are never negative); a covered pixel needs no division
        const auto byte = [](float v) { return static_cast<Uint32>(std::min(v, 1.f) * 255.f + 0.5f); };
        for (int y = 0; y < h_; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
            const Rgba* from = &pixels_[static_cast<std::size_t>(y) * w_];
            for (int x = 0; x < w_; ++x) {
                const Rgba& p = from[x];
                const float a = p[3];
                if (a <= 0.f) {
                    row[x] = 0u;
                } else if (a >= 1.f) {
                    row[x] = 0xFF000000u | byte(p[0]) << 16 | byte(p[1]) << 8 | byte(p[2]);
                } else {
                    const float k = 1.f / a;
                    row[x] = byte(a) << 24 | byte(p[0] * k) << 16 | byte(p[1] * k) << 8 | byte(p[2] * k);
                }
            }
        }
        return s;
    }

private:
    int w_, h_;
    SDL_Point origin_;
    std::vector<Rgba> pixels_;
};

// Panels kept at once, and pixels in them, before those not drawn in the last frames are let go.
constexpr std::size_t kKeptPanels = 64;
constexpr long kKeptPixels = 2L * 1024 * 1024;
// Larger looks are not made (a box far wider than any window).
constexpr int kLargest = 4096;
}  // namespace

SDL_Color Darker(SDL_Color c, float f) {
    return {static_cast<Uint8>(static_cast<float>(c.r) * f), static_cast<Uint8>(static_cast<float>(c.g) * f),
            static_cast<Uint8>(static_cast<float>(c.b) * f), c.a};
}

SDL_Rect PanelBox(const PanelLook& look) {
    if (!look.shadow || look.color.a == 0) return {0, 0, look.w, look.h};
    const int left = static_cast<int>(std::ceil(4.f * look.unit));
    return {-left, 0, look.w + 2 * left, look.h + static_cast<int>(std::ceil(16.f * look.unit))};
}

SDL_Surface* PaintPanel(const PanelLook& look) {
    if (look.w <= 0 || look.h <= 0 || look.w > kLargest || look.h > kLargest) return nullptr;
    const auto w = static_cast<float>(look.w), h = static_cast<float>(look.h), u = look.unit;
    const float radius = std::clamp(look.radius, 0.f, std::min(w, h) / 2);
    const float opacity = look.color.a / 255.f;
    const SDL_Rect box = PanelBox(look);
    Canvas canvas(box.w, box.h, {-box.x, -box.y});
    // The shadow: only the band along the bottom, a faint wider rim around a darker core, a little below.
    if (box.w != look.w) {
        const float down = 12.f * u, grow = 4.f * u;
        const float band = std::min(h, std::max(2.f * radius, down) + down);
        const Box core{0.f, h + down - band, w, band};
        canvas.Fill({core.x - grow, core.y, core.w + 2 * grow, core.h + grow}, radius + grow, {0, 0, 0, 255}, 0.10f * opacity);
        canvas.Fill(core, radius, {0, 0, 0, 255}, 0.16f * opacity);
    }
    const Box filled{0.f, static_cast<float>(look.top), w, h - static_cast<float>(look.top)};
    if (look.edge > 0.f && !look.pressed) {
        canvas.Fill(filled, radius, Darker(look.color, 0.82f), opacity);
        canvas.Fill({filled.x, filled.y, filled.w, std::max(0.f, filled.h - look.edge)}, radius, look.color, opacity);
        // one highlight along the top
        canvas.Fill({filled.x + radius * 0.6f, filled.y + 3.f * u, filled.w - radius * 1.2f, 10.f * u}, 5.f * u,
                    {255, 255, 255, 255}, 0.25f * opacity);
    } else if (look.edge > 0.f) {
        canvas.Fill({filled.x, filled.y + look.edge, filled.w, std::max(0.f, filled.h - look.edge)}, radius,
                    Darker(look.color, 0.92f), opacity);
    } else {
        canvas.Fill(filled, radius, look.color, opacity);
    }
    return canvas.ToSurface();
}

PanelArt::~PanelArt() {
    for (auto& [look, entry] : panels_)
        if (entry.panel.texture != nullptr) SDL_DestroyTexture(entry.panel.texture);
}

bool PanelArt::Take(const RasterQueue::Done& done) {
    const auto it = asked_.find(done.id);
    if (it == asked_.end()) return false;
    const PanelLook look = it->second;
    asked_.erase(it);
    pending_.erase(look);
    if (done.surface != nullptr) Adopt(look, done.surface);
    return true;
}

void PanelArt::Adopt(const PanelLook& look, SDL_Surface* surface) {
    if (panels_.contains(look)) {
        SDL_FreeSurface(surface);
        return;
    }
    // A gauge that moves makes a look per row (a popup that scales asks for its resting looks only): keep only
    // those still drawn.
    if (panels_.size() >= kKeptPanels || pixels_ >= kKeptPixels)
        std::erase_if(panels_, [this](auto& item) {
            if (item.second.lastUsed + 2 >= frame_) return false;
            if (item.second.panel.texture != nullptr) SDL_DestroyTexture(item.second.panel.texture);
            pixels_ -= static_cast<long>(item.second.panel.box.w) * item.second.panel.box.h;
            return true;
        });
    Entry entry;
    entry.lastUsed = frame_;
    entry.panel = {nullptr, PanelBox(look), look.w, look.h};
    if (surface != nullptr) {
        entry.panel.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
        if (entry.panel.texture != nullptr) SDL_SetTextureBlendMode(entry.panel.texture, SDL_BLENDMODE_BLEND);
        pixels_ += static_cast<long>(entry.panel.box.w) * entry.panel.box.h;
    }
    panels_.emplace(look, entry);
}

const PanelArt::Panel* PanelArt::Nearest(const PanelLook& look) const {
    const Panel* best = nullptr;
    int bestDistance = 0;
    for (const auto& [made, entry] : panels_) {
        const bool sameKind = made.color.r == look.color.r && made.color.g == look.color.g && made.color.b == look.color.b &&
                              made.color.a == look.color.a && made.pressed == look.pressed && made.shadow == look.shadow &&
                              (made.edge > 0.f) == (look.edge > 0.f) && (made.top > 0) == (look.top > 0);
        if (!sameKind || entry.panel.texture == nullptr) continue;
        const int distance = std::abs(made.w - look.w) + std::abs(made.h - look.h) + std::abs(made.top - look.top);
        if (best == nullptr || distance < bestDistance) {
            best = &entry.panel;
            bestDistance = distance;
        }
    }
    return best;
}

const PanelArt::Panel* PanelArt::Get(const PanelLook& look) {
    if (auto it = panels_.find(look); it != panels_.end()) {
        it->second.lastUsed = frame_;
        return it->second.panel.texture != nullptr ? &it->second.panel : nullptr;
    }
    if (now_) {
        Adopt(look, PaintPanel(look));
        return Get(look);
    }
    ++missed_;
    if (const auto it = pending_.find(look); it != pending_.end()) {
        queue_.Ask(it->second);
    } else {
        const RasterQueue::Id id = queue_.NextId();
        pending_.emplace(look, id);
        asked_.emplace(id, look);
        queue_.Push(id, [look] { return PaintPanel(look); });
    }
    return Nearest(look);
}

}  // namespace drill
