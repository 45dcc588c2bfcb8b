#include "platform/backends/sdl/SdlDraw.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Engine.h"
#include "platform/backends/sdl/RingShape.h"
#include "platform/core/FindObjects.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/draw/Animator.h"
#include "platform/draw/Camera.h"
#include "platform/draw/LineRenderer.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace drill {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;

SDL_Color ToSdl(Color c, float alpha = 1.f) {
    const auto channel = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a * alpha)};
}

Uint32 Rgb(SDL_Color c) { return (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | c.b; }

/// A fixed pseudo-random number in 0..1 for particle `i` and a salt: particles look scattered but every frame
/// draws the same particle in the same place for the same time.
float Hash(int i, int salt) {
    std::uint32_t h = static_cast<std::uint32_t>(i) * 2654435761u ^ static_cast<std::uint32_t>(salt) * 40503u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return static_cast<float>(h & 0xFFFFu) / 65535.f;
}

/// The nearest animator on the object or above it.
const Animator* AnimatorAbove(const GameObject& o) {
    for (const Transform* t = &o.transform(); t != nullptr; t = t->parent())
        if (const auto* a = t->gameObject().GetComponent<Animator>()) return a;
    return nullptr;
}

/// While the camera zooms, pictures are rasterised at sizes on a ladder of steps of about 19 % and scaled to
/// where they are drawn, instead of at a new size every frame.
int Ladder(float px) {
    if (px <= 8.f) return 8;
    return static_cast<int>(std::ceil(std::exp2(std::ceil(std::log2(px) * 4.f) / 4.f)));
}

struct Press {
    SDL_FPoint centre{};
    float scale = 1.f;
    float dy = 0.f;
};
}  // namespace

SdlDraw::SdlDraw(SDL_Renderer* renderer, int width, int height)
    : renderer_(renderer), width_(width), height_(height), art_(renderer, SvgArt::DefaultFolder(), maker_),
      panels_(renderer, maker_), text_(renderer) {}

SdlDraw::~SdlDraw() {
    for (Wash& wash : washes_)
        if (wash.texture != nullptr) SDL_DestroyTexture(wash.texture);
}

bool SdlDraw::HasFont() { return text_.HasFont(); }

SDL_FPoint SdlDraw::ToScreen(const Camera& cam, Vec3 world) const {
    const Vec3 s = cam.WorldToScreenPoint(world);
    return {s.x, static_cast<float>(height_) - s.y};  // the engine's screen has y up, the window y down
}

void SdlDraw::FillPolygon(const std::vector<SDL_FPoint>& points, SDL_Color color) {
    if (points.size() < 3 || color.a == 0 || prefetching_) return;
    vertices_.clear();
    for (std::size_t i = 1; i + 1 < points.size(); ++i)
        for (const SDL_FPoint& p : {points[0], points[i], points[i + 1]}) vertices_.push_back({p, color, {0.f, 0.f}});
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
}

bool SdlDraw::PlainBox(const Image& image) {
    return image.sprite.empty() && image.fillMethod != FillMethod::Radial && image.fillAmount >= 1.f &&
           image.cornerRadius <= 0.f && !image.shadow && image.edge <= 0.f;
}

bool SdlDraw::WideOnScreen(SDL_FRect r, SDL_FRect& on) const {
    const SDL_FRect screen{0.f, 0.f, static_cast<float>(width_), static_cast<float>(height_)};
    return SDL_IntersectFRect(&r, &screen, &on) && on.w * on.h >= 0.25f * screen.w * screen.h;
}

bool SdlDraw::FillWide(SDL_FRect r, SDL_Color color) {
    // The software renderer blends a filled rectangle one channel at a time; copying a texture of the colour
    // with its alpha blends two channels at once, about twice as fast. Worth it for the wide dims behind
    // popups and the sponsored break, which cover the whole screen.
    SDL_FRect on{};
    if (color.a == 255 || !WideOnScreen(r, on)) return false;
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0 || outW <= 0 || outH <= 0) return false;
    float sx = 1.f, sy = 1.f;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    // as many texture pixels as the renderer will cover, so that the copy is not scaled
    const int w = static_cast<int>(on.w * sx), h = static_cast<int>(on.h * sy);
    if (w <= 0 || h <= 0 || w > outW || h > outH) return false;
    const Uint32 rgb = Rgb(color);
    const int bandH = std::min(kWashRows, outH);
    Wash* wash = FindWash(rgb, outW, bandH);
    if (wash == nullptr) {
        wash = &washes_[nextWash_];
        nextWash_ = (nextWash_ + 1) % static_cast<int>(std::size(washes_));
        if (!StartWash(*wash, rgb, outW, bandH)) return false;
    }
    if (!FillWash(*wash, false)) return false;
    SDL_SetTextureAlphaMod(wash->texture, color.a);
    // copied down the area a band at a time, each band on exactly its rows, so that no row is blended twice or
    // left out where two bands meet
    const int x0 = static_cast<int>(std::lround(on.x * sx)), y0 = static_cast<int>(std::lround(on.y * sy));
    for (int y = 0; y < h; y += bandH) {
        const int rows = std::min(bandH, h - y);
        const SDL_Rect src{0, 0, w, rows};
        Copy(wash->texture, &src, Snapped({x0, y0 + y, w, rows}));
    }
    return true;
}

SdlDraw::Wash* SdlDraw::FindWash(Uint32 rgb, int w, int h) {
    Wash* found = nullptr;
    for (Wash& candidate : washes_)
        if (candidate.texture != nullptr && candidate.rgb == rgb && candidate.w == w && candidate.h == h) found = &candidate;
    return found;
}

bool SdlDraw::StartWash(Wash& wash, Uint32 rgb, int w, int h) {
    if (wash.texture == nullptr || wash.w != w || wash.h != h) {
        if (wash.texture != nullptr) SDL_DestroyTexture(wash.texture);
        wash = {SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w, h), 0, w, h, 0};
        if (wash.texture == nullptr) return false;
        SDL_SetTextureBlendMode(wash.texture, SDL_BLENDMODE_BLEND);
    }
    wash.rgb = rgb;
    wash.filled = 0;
    return true;
}

bool SdlDraw::FillWash(Wash& wash, bool ahead) {
    // Made ahead, it is written a few rows at a time within the frame's time for making ahead.
    constexpr int kRows = 64;
    while (wash.filled < wash.h) {
        if (ahead && !text_.AheadLeft()) return false;
        const SDL_Rect rows{0, wash.filled, wash.w, ahead ? std::min(kRows, wash.h - wash.filled) : wash.h - wash.filled};
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(wash.texture, &rows, &pixels, &pitch) != 0) return false;
        for (int y = 0; y < rows.h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch);
            std::fill(row, row + rows.w, wash.rgb);
        }
        SDL_UnlockTexture(wash.texture);
        wash.filled += rows.h;
        if (!ahead) washRowsInFrame_ += rows.h;
    }
    return true;
}

bool SdlDraw::MakeWashAhead(const GameObject& o, const Image& image, const RectTransform& rect, const Camera& cam) {
    if (!PlainBox(image) || image.color.a >= 1.f || image.color.a <= 0.f) return true;
    // as FillWide would take it
    SDL_FRect on{};
    if (!WideOnScreen(Place(o, rect, cam), on)) return true;
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0 || outW <= 0 || outH <= 0) return true;
    const Uint32 rgb = Rgb(ToSdl(image.color));
    const int bandH = std::min(kWashRows, outH);
    Wash* wash = FindWash(rgb, outW, bandH);
    if (wash == nullptr) {
        // a free one: never made, or made for another size of the window
        for (Wash& candidate : washes_)
            if (wash == nullptr && (candidate.texture == nullptr || candidate.w != outW || candidate.h != bandH))
                wash = &candidate;
        if (wash == nullptr || !StartWash(*wash, rgb, outW, bandH)) return true;
    }
    return FillWash(*wash, true);
}

void SdlDraw::Copy(SDL_Texture* texture, const SDL_Rect* src, SDL_FRect dst) {
    // The software renderer copies a picture that crosses the frame's edge through a temporary surface of its
    // whole size, three times the cost of a copy inside: the part on the frame is cut out here instead, in real
    // pixels, so that the cut reaches the frame's last pixel row and column.
    const SDL_FRect frame{0.f, 0.f, static_cast<float>(width_), static_cast<float>(height_)};
    SDL_FRect on{};
    if (prefetching_ || !SDL_IntersectFRect(&dst, &frame, &on)) return;
    if (on.w == dst.w && on.h == dst.h) {
        SDL_RenderCopyF(renderer_, texture, src, &dst);
        return;
    }
    SDL_Rect whole{0, 0, 0, 0};
    if (src == nullptr) {
        if (SDL_QueryTexture(texture, nullptr, nullptr, &whole.w, &whole.h) != 0) return;
        src = &whole;
    }
    // the real pixels the whole copy would cover (as the renderer places it: the place and the size each cut to
    // whole pixels), then those on the frame
    const float s = pixelScale_;
    const auto edge = [](float v) { return static_cast<int>(std::floor(v + 1e-3f)); };
    const int left = edge(dst.x * s), top = edge(dst.y * s);
    const int right = left + edge(dst.w * s), bottom = top + edge(dst.h * s);
    const int x0 = std::max(left, 0), y0 = std::max(top, 0);
    const int x1 = std::min(right, static_cast<int>(std::lround(frame.w * s)));
    const int y1 = std::min(bottom, static_cast<int>(std::lround(frame.h * s)));
    if (x1 <= x0 || y1 <= y0 || right <= left || bottom <= top) return;
    const float kx = static_cast<float>(src->w) / static_cast<float>(right - left);
    const float ky = static_cast<float>(src->h) / static_cast<float>(bottom - top);
    const auto sx0 = static_cast<int>(std::lround(static_cast<float>(x0 - left) * kx));
    const auto sy0 = static_cast<int>(std::lround(static_cast<float>(y0 - top) * ky));
    const auto sx1 = static_cast<int>(std::lround(static_cast<float>(x1 - left) * kx));
    const auto sy1 = static_cast<int>(std::lround(static_cast<float>(y1 - top) * ky));
    if (sx1 <= sx0 || sy1 <= sy0) return;
    const SDL_Rect cut{src->x + sx0, src->y + sy0, sx1 - sx0, sy1 - sy0};
    const SDL_FRect placed = Snapped({x0, y0, x1 - x0, y1 - y0});
    SDL_RenderCopyF(renderer_, texture, &cut, &placed);
}

void SdlDraw::CopyTurned(SDL_Texture* texture, const SDL_Rect* src, SDL_FRect dst, double angle, SDL_RendererFlip flip) {
    if (angle == 0.0 && flip == SDL_FLIP_NONE) {
        Copy(texture, src, dst);
        return;
    }
    if (prefetching_) return;
    // a turned copy is made through a temporary surface whatever its place: none for one off the frame
    const float reach = std::hypot(dst.w, dst.h) / 2, cx = dst.x + dst.w / 2, cy = dst.y + dst.h / 2;
    if (cx + reach < 0.f || cy + reach < 0.f || cx - reach > static_cast<float>(width_) ||
        cy - reach > static_cast<float>(height_))
        return;
    SDL_RenderCopyExF(renderer_, texture, src, &dst, angle, nullptr, flip);
}

SDL_FRect SdlDraw::Snapped(SDL_Rect real) const {
    // The software renderer scales a copy's place and size to real pixels and cuts the fractions off each: a
    // quarter of a pixel more lands on the pixels meant whatever the float error of the scaling.
    const float s = pixelScale_;
    return {(static_cast<float>(real.x) + 0.25f) / s, (static_cast<float>(real.y) + 0.25f) / s,
            (static_cast<float>(real.w) + 0.25f) / s, (static_cast<float>(real.h) + 0.25f) / s};
}

void SdlDraw::FillRect(float cx, float cy, float w, float h, SDL_Color color) {
    if (color.a == 0 || prefetching_) return;
    if (FillWide({cx - w / 2, cy - h / 2, w, h}, color)) return;
    // the renderer's own rectangle fill, much faster than triangles in software; an opaque one is not blended
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    if (color.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const SDL_FRect r{cx - w / 2, cy - h / 2, w, h};
    SDL_RenderFillRectF(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlDraw::FillRing(SDL_FPoint c, float outer, float inner, float fraction, SDL_Color color) {
    if (prefetching_) return;
    vertices_.clear();
    AppendRing(vertices_, c, outer, inner, fraction, color, 1.f / pixelScale_);
    if (!vertices_.empty())
        SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
}

SDL_Texture* SdlDraw::Prepared(const SvgArt::Picture& picture, SDL_Color tint) {
    SDL_Texture* texture = picture.texture;
    if (texture == nullptr) return nullptr;
    if (picture.tinted) SDL_SetTextureColorMod(texture, 255, 255, 255);
    else SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    // an opaque picture is copied without blending unless it fades
    if (picture.opaque) SDL_SetTextureBlendMode(texture, tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return texture;
}

bool SdlDraw::DrawPicture(const std::string& name, SDL_FRect dst, SDL_Color tint, double angle, SDL_RendererFlip flip) {
    if (dst.w < 0.5f || dst.h < 0.5f || tint.a == 0) return false;
    const int w = static_cast<int>(std::lround(dst.w * pixelScale_)), h = static_cast<int>(std::lround(dst.h * pixelScale_));
    SDL_Texture* texture = Prepared(art_.Get(name, std::max(w, 1), std::max(h, 1), Rgb(tint)), tint);
    if (texture == nullptr) {
        if (!art_.deferred()) FillRect(dst.x + dst.w / 2, dst.y + dst.h / 2, dst.w, dst.h, tint);  // missing: a box
        return false;
    }
    // pixel for pixel where it can: whole pixels, the texture's own size, no turn
    const SDL_FRect exact = Snapped({static_cast<int>(std::lround(dst.x * pixelScale_)),
                                     static_cast<int>(std::lround(dst.y * pixelScale_)), std::max(w, 1), std::max(h, 1)});
    CopyTurned(texture, nullptr, exact, angle, flip);
    return true;
}

void SdlDraw::DrawScaledPicture(const std::string& name, SDL_Point raster, SDL_FRect dst, SDL_Color tint,
                                double angle) {
    if (dst.w < 0.5f || dst.h < 0.5f || tint.a == 0) return;
    SDL_Texture* texture = Prepared(art_.Get(name, std::max(raster.x, 1), std::max(raster.y, 1), Rgb(tint)), tint);
    if (texture == nullptr) return;
    CopyTurned(texture, nullptr, dst, angle, SDL_FLIP_NONE);
}

namespace {
/// The letter size a label starts from in a box `rest` real pixels high.
int Largest(const Text& label, Vec2 rest) { return std::max(1, static_cast<int>(rest.y * label.fontSize + 1e-3f)); }
/// The colour a label's lines are rendered in: its own, opaque (its opacity and its groups' are laid on at copy).
SDL_Color LineColour(const Text& label) {
    SDL_Color c = ToSdl(label.color);
    c.a = 255;
    return c;
}
constexpr SDL_Color kOutline{30, 24, 40, 255};
}  // namespace

Vec2 SdlDraw::RestingBox(const RectTransform& rect, const Camera& cam) const {
    // Whole real pixels, so that every frame (and the making ahead) lays the label out in the same box.
    const float unit = canvasUnit_ * static_cast<float>(height_) / (2.f * cam.orthographicSize) * pixelScale_;
    return {std::round(std::fabs(rect.sizeDelta.x) * unit), std::round(std::fabs(rect.sizeDelta.y) * unit)};
}

void SdlDraw::MakeLabel(const Text& label, Vec2 rest) {
    if (label.text().empty() || rest.x < 1.f || rest.y < 1.f) return;
    const TextLayout& layout = text_.Layout(label.text(), label.font, rest, Largest(label, rest));
    for (const std::string& line : layout.lines) {
        if (label.outline) text_.Render(line, label.font, layout.pixelSize, true, kOutline, SdlText::Use::Ahead);
        text_.Render(line, label.font, layout.pixelSize, false, LineColour(label), SdlText::Use::Ahead);
    }
}

void SdlDraw::DrawLabel(const Text& label, Vec2 rest, SDL_FRect box, float alpha) {
    if (label.text().empty() || rest.x < 1.f || rest.y < 1.f) return;
    // Laid out and rendered at the label's resting size: inside a popup that scales in, or a pressed button,
    // that picture is scaled with it rather than laid out and rendered again every frame.
    const TextLayout& layout = text_.Layout(label.text(), label.font, rest, Largest(label, rest));
    if (layout.lines.empty()) {
        ++missedTexts_;
        return;
    }
    float k = box.h / rest.y;  // logical pixels per rendered pixel
    if (std::fabs(k * pixelScale_ - 1.f) < 1e-3f) k = 1.f / pixelScale_;
    const auto opacity = static_cast<Uint8>(std::lround(std::clamp(label.color.a * alpha, 0.f, 1.f) * 255.f));
    const float lineHeight = layout.size.y / static_cast<float>(layout.lines.size());
    float y = box.y + box.h / 2 - layout.size.y * k / 2;
    SDL_FRect drawn{box.x + box.w / 2, box.y + box.h / 2, 0.f, 0.f};
    bool first = true;
    const auto place = [&](const SdlText::Line& t, float cy) {
        const float w = static_cast<float>(t.w) * k, h = static_cast<float>(t.h) * k;
        return SDL_FRect{box.x + box.w / 2 - w / 2, cy - h / 2, w, h};
    };
    bool whole = true;
    for (const std::string& line : layout.lines) {
        const float cy = y + lineHeight * k / 2;
        if (label.outline) {
            if (SdlText::Line* o = text_.Render(line, label.font, layout.pixelSize, true, kOutline, SdlText::Use::Draw)) {
                SDL_SetTextureAlphaMod(o->texture, opacity);
                Copy(o->texture, nullptr, place(*o, cy));
            } else {
                whole = false;
            }
        }
        if (SdlText::Line* t = text_.Render(line, label.font, layout.pixelSize, false, LineColour(label),
                                            SdlText::Use::Draw)) {
            const SDL_FRect dst = place(*t, cy);
            SDL_SetTextureAlphaMod(t->texture, opacity);
            Copy(t->texture, nullptr, dst);
            if (first) {
                drawn = dst;
                first = false;
            } else {
                SDL_UnionFRect(&drawn, &dst, &drawn);
            }
        } else {
            whole = false;
        }
        y += lineHeight * k;
    }
    if (!whole) ++missedTexts_;
    std::string path;  // below the canvas: "DeadPopup/Title"
    for (std::size_t i = 1; i < path_.size(); ++i) path += (i > 1 ? "/" : "") + path_[i]->name();
    drawnTexts_.push_back({std::move(path), label.text(), box, drawn, layout.fits});
}

bool SdlDraw::MakeLabelsAhead(const GameObject& o, const Camera& cam, bool all, bool shown) {
    shown = shown && o.activeSelf();
    const auto* label = o.GetComponent<Text>();
    const auto* rect = o.GetComponent<RectTransform>();
    if (label != nullptr && rect != nullptr && label->enabled() && !label->text().empty() &&
        (all || !shown || CanvasGroup::AlphaAt(o) <= 0.f)) {
        if (!text_.AheadLeft()) return false;
        MakeLabel(*label, RestingBox(*rect, cam));
    }
    // the dim behind a closed popup: its wash is more to write than the frame it opens in has time for
    if (const auto* image = o.GetComponent<Image>(); image != nullptr && rect != nullptr && image->enabled() &&
                                                     (all || !shown || CanvasGroup::AlphaAt(o) <= 0.f))
        if (!MakeWashAhead(o, *image, *rect, cam)) return false;
    for (const Transform* child : o.transform().children())
        if (!MakeLabelsAhead(child->gameObject(), cam, all, shown)) return false;
    return true;
}

void SdlDraw::MakeLabelsAhead(const std::vector<Canvas*>& canvases, bool all, double milliseconds) {
    // Walked again only every so often once everything is made: a walk keeps what it finds in the cache.
    text_.StartAhead(milliseconds);
    bool finished = true;
    for (Canvas* canvas : canvases) {
        const Camera* cam = canvas->ViewCamera();
        if (cam == nullptr) continue;
        canvasUnit_ = canvas->UnitScale();
        if (!MakeLabelsAhead(canvas->gameObject(), *cam, all, true)) {
            finished = false;
            break;
        }
    }
    nextAhead_ = frame_ + (finished ? kAheadEvery : 1);
}
float SdlDraw::GroundTop(const Camera& cam) {
    // The opaque strips that span the frame (the ground layers), as rows of the frame, merged from the bottom up.
    struct Rows {
        float top, bottom;
    };
    std::vector<Rows> strips;
    const float px = static_cast<float>(height_) / (2.f * cam.orthographicSize);
    for (const SpriteRenderer* sprite : GameObject::FindObjectsOfType<SpriteRenderer>()) {
        if (!sprite->isActiveAndEnabled() || sprite->tileWidth <= 0.f || sprite->sprite.empty() || sprite->frames > 1 ||
            sprite->color.a < 1.f || sprite->transform().eulerAngles().z != 0.f)
            continue;
        outline_.clear();
        sprite->shape.AppendOutline(outline_);
        if (outline_.empty()) continue;
        Vec2 lo = outline_.front(), hi = lo;
        for (const Vec2 p : outline_) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        const Vec3 scale = sprite->transform().lossyScale();
        const SDL_FPoint c = ToScreen(cam, sprite->transform().TransformPoint({(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, 0.f}));
        const float w = std::fabs((hi.x - lo.x) * scale.x) * px, h = std::fabs((hi.y - lo.y) * scale.y) * px;
        if (c.x - w / 2 > 0.f || c.x + w / 2 < static_cast<float>(width_)) continue;  // not across the frame
        // only a picture already made, and opaque, at the size its tiles are drawn
        const float tile = sprite->tileWidth * std::fabs(scale.x) * px;
        const int y0 = static_cast<int>(std::floor((c.y - h / 2) * pixelScale_));
        const int y1 = static_cast<int>(std::ceil((c.y + h / 2) * pixelScale_));
        if (zooming_ || !art_.Opaque(sprite->sprite, static_cast<int>(std::ceil(tile * pixelScale_)) + 1, y1 - y0,
                                     Rgb(ToSdl(sprite->color))))
            continue;
        strips.push_back({static_cast<float>(y0) / pixelScale_, static_cast<float>(y1) / pixelScale_});
    }
    std::sort(strips.begin(), strips.end(), [](const Rows& a, const Rows& b) { return a.bottom > b.bottom; });
    float top = static_cast<float>(height_);
    for (const Rows& r : strips)
        if (r.bottom >= top && r.top < top) top = r.top;
    return std::max(top, 0.f);
}

void SdlDraw::DrawSky(float bottom) {
    // The sky only above the ground that covers the frame down to its bottom: in a drilling frame, none.
    if (bottom <= 0.f) return;
    const Camera* cam = Camera::main();
    const SDL_Color sky = ToSdl(cam != nullptr ? cam->backgroundColor : Color::black());
    SvgArt::Picture picture;
    if (cam != nullptr && !cam->backgroundSprite.empty())
        picture = art_.Get(cam->backgroundSprite, std::max(1, static_cast<int>(std::lround(static_cast<float>(width_) * pixelScale_))),
                           std::max(1, static_cast<int>(std::lround(static_cast<float>(height_) * pixelScale_))));
    // An opaque sky picture covers the whole frame: the plain colour only where there is none (yet).
    if (!picture.opaque) {
        SDL_SetRenderDrawColor(renderer_, sky.r, sky.g, sky.b, 255);
        SDL_RenderClear(renderer_);
    }
    if (SDL_Texture* texture = Prepared(picture, {255, 255, 255, 255})) {
        const SDL_FRect frame{0.f, 0.f, static_cast<float>(width_), static_cast<float>(height_)};
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        const int rows = std::clamp(static_cast<int>(std::ceil(static_cast<float>(h) * bottom / frame.h)), 1, std::max(h, 1));
        const SDL_Rect src{0, 0, w, rows};
        Copy(texture, rows < h ? &src : nullptr,
             {0.f, 0.f, frame.w, frame.h * static_cast<float>(rows) / static_cast<float>(std::max(h, 1))});
    }
}

void SdlDraw::DrawSprite(const SpriteRenderer& sprite, const Camera& cam) {
    const SDL_Color tint = ToSdl(sprite.color);
    if (sprite.sprite.empty()) {
        outline_.clear();
        sprite.AppendWorldOutline(outline_);
        points_.clear();
        for (Vec2 p : outline_) points_.push_back(ToScreen(cam, {p.x, p.y, 0.f}));
        FillPolygon(points_, tint);
        return;
    }
    // The picture covers the shape's box: its centre and size in the world, turned with the object.
    outline_.clear();
    sprite.shape.AppendOutline(outline_);
    Vec2 lo = outline_.empty() ? Vec2{} : outline_.front(), hi = lo;
    for (const Vec2 p : outline_) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const Transform& t = sprite.transform();
    const Vec2 mid = (lo + hi) * 0.5f;
    const SDL_FPoint c = ToScreen(cam, t.TransformPoint({sprite.flipX ? -mid.x : mid.x, mid.y, 0.f}));
    const Vec3 scale = t.lossyScale();
    const float px = static_cast<float>(height_) / (2.f * cam.orthographicSize);
    const float w = std::fabs((hi.x - lo.x) * scale.x) * px, h = std::fabs((hi.y - lo.y) * scale.y) * px;
    const float reach = std::hypot(w, h) / 2;
    if (c.x + reach < 0.f || c.x - reach > static_cast<float>(width_) || c.y + reach < 0.f ||
        c.y - reach > static_cast<float>(height_))
        return;  // off screen: neither drawn nor rasterised
    std::string name = sprite.sprite;
    if (sprite.frames > 1) {
        int frame = 0;
        if (const Animator* animator = AnimatorAbove(sprite.gameObject()))
            frame = animator->currentFrame() % sprite.frames;
        name += "-" + std::to_string(frame);
    }
    if (sprite.tileWidth > 0.f) {  // a strip: only the tiles on screen
        const float tile = sprite.tileWidth * std::fabs(scale.x) * px;
        const float left = c.x - w / 2;
        const int count = static_cast<int>(std::ceil(w / tile));
        const int first = std::max(0, static_cast<int>(std::floor(-left / tile)));
        const int last = std::min(count - 1, static_cast<int>(std::floor((static_cast<float>(width_) - left) / tile)));
        // Placed in real pixels: every tile starts on a whole pixel and is one raster a pixel wider than the widest
        // step, so that neighbours overlap at any scale and no seam shows; the strip covers its rows to the last.
        const float s = pixelScale_;
        const int tw = static_cast<int>(std::ceil(tile * s)) + 1;
        const int y0 = static_cast<int>(std::floor((c.y - h / 2) * s)), y1 = static_cast<int>(std::ceil((c.y + h / 2) * s));
        for (int i = first; i <= last; ++i) {
            const int x = static_cast<int>(std::floor((left + static_cast<float>(i) * tile) * s));
            const SDL_FRect dst = Snapped({x, y0, tw, y1 - y0});
            if (zooming_)
                DrawScaledPicture(name, {Ladder(static_cast<float>(tw)), Ladder(static_cast<float>(y1 - y0))}, dst, tint, 0.0);
            else
                DrawPicture(name, dst, tint);
        }
        return;
    }
    const bool mirrored = sprite.flipX != (scale.x < 0.f);
    if (zooming_ && !mirrored) {
        DrawScaledPicture(name, {Ladder(w * pixelScale_), Ladder(h * pixelScale_)}, {c.x - w / 2, c.y - h / 2, w, h}, tint,
                          -static_cast<double>(t.eulerAngles().z));
        return;
    }
    DrawPicture(name, {c.x - w / 2, c.y - h / 2, w, h}, tint, -static_cast<double>(t.eulerAngles().z),
                mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void SdlDraw::DrawLine(const LineRenderer& line, const Camera& cam) {
    const float px = static_cast<float>(height_) / (2.f * cam.orthographicSize);
    const float half = line.startWidth * px * 0.25f;  // the pit is drawn a little narrower than its width
    if (!line.sprite.empty() && line.tileLength > 0.f) {
        DrawTiledLine(line, cam, 2.f * half, line.tileLength * px);
        return;
    }
    const SDL_Color color = ToSdl(line.color);
    const SDL_Color rim = Darker(color, 0.6f);
    for (int i = 0; i + 1 < line.positionCount(); ++i) {
        const SDL_FPoint a = ToScreen(cam, line.GetWorldPosition(i));
        const SDL_FPoint b = ToScreen(cam, line.GetWorldPosition(i + 1));
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float len = std::max(std::hypot(dx, dy), 1e-3f);
        for (const auto& [w, col] : {std::pair{half + 2.f, rim}, std::pair{half, color}}) {
            const float nx = -dy / len * w, ny = dx / len * w;
            FillPolygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, col);
        }
        // a rounded bottom where the head cuts
        points_.clear();
        for (int k = 0; k < 12; ++k) {
            const float ang = 2 * kPi * static_cast<float>(k) / 12.f;
            points_.push_back({b.x + half * std::cos(ang), b.y + half * std::sin(ang)});
        }
        FillPolygon(points_, color);
    }
}

void SdlDraw::DrawTiledLine(const LineRenderer& line, const Camera& cam, float width, float tile) {
    const SDL_Color tint = ToSdl(line.color);
    const int tw = std::max(1, static_cast<int>(std::lround(width * pixelScale_)));
    const int th = std::max(1, static_cast<int>(std::lround(tile * pixelScale_)));
    SDL_Texture* texture = Prepared(art_.Get(line.sprite, tw, th, Rgb(tint)), tint);
    if (texture == nullptr) return;
    for (int i = 0; i + 1 < line.positionCount(); ++i) {
        // from the first point (the pit's mouth) towards the head; the picture's top is the mouth end
        const SDL_FPoint a = ToScreen(cam, line.GetWorldPosition(i));
        const SDL_FPoint b = ToScreen(cam, line.GetWorldPosition(i + 1));
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float len = std::hypot(dx, dy);
        if (len < 0.5f) continue;
        const float ux = dx / len, uy = dy / len;
        const double angle = std::atan2(-ux, uy) * 180.0 / std::numbers::pi;  // the picture runs down the screen
        for (float along = 0.f; along < len; along += tile) {
            const float piece = std::min(tile, len - along);
            const float cx = a.x + ux * (along + piece / 2), cy = a.y + uy * (along + piece / 2);
            if (cy + piece < 0.f || cy - piece > static_cast<float>(height_)) continue;  // off screen
            const SDL_Rect src{0, 0, tw, std::max(1, static_cast<int>(std::lround(static_cast<float>(th) * piece / tile)))};
            const SDL_FRect dst{cx - width / 2, cy - piece / 2, width, piece};
            CopyTurned(texture, &src, dst, std::fabs(angle) < 0.01 ? 0.0 : angle, SDL_FLIP_NONE);
        }
    }
}

void SdlDraw::DrawEffect(const ParticleSystem& fx, const Camera& cam) {
    const SDL_FPoint at = ToScreen(cam, fx.transform().position());
    const float px = static_cast<float>(height_) / (2.f * cam.orthographicSize);
    const float size = fx.particleSize * px;
    const float t = fx.time();
    const float duration = std::max(fx.duration, 0.05f);
    const Color tint{fx.startColor.r * fx.materialColor.r, fx.startColor.g * fx.materialColor.g,
                     fx.startColor.b * fx.materialColor.b, fx.startColor.a * fx.materialColor.a};
    // one raster per effect size, in steps of 8 real pixels, scaled to each particle
    const int raster = std::max(8, static_cast<int>(std::ceil(size * 1.5f * pixelScale_ / 8.f)) * 8);
    // particles are not turned: a turned copy costs a temporary surface in SDL's software renderer
    const auto particle = [&](float x, float y, float s, float alpha, float) {
        const SDL_Color c = ToSdl(tint, std::clamp(alpha, 0.f, 1.f));
        if (fx.sprite.empty())
            FillRect(x, y, s, s, c);
        else
            DrawScaledPicture(fx.sprite, {raster, raster}, {x - s / 2, y - s / 2, s, s}, c, 0.0);
    };
    switch (fx.motion) {
        case ParticleMotion::Burst:  // chips fly out, fall and fade over one cycle
            for (int i = 0; i < 14; ++i) {
                const float a = 2 * kPi * Hash(i, 1);
                const float speed = (2.f + 4.f * Hash(i, 2)) * px;
                const float k = t / duration;
                const float x = at.x + std::cos(a) * speed * t;
                const float y = at.y - std::sin(a) * speed * t + 0.5f * 30.f * px * t * t;
                particle(x, y, size * (0.6f + 0.6f * Hash(i, 3)) * (1.f - 0.5f * k), 1.f - k * k, 360.f * Hash(i, 4) + 400.f * t);
            }
            break;
        case ParticleMotion::Fall:  // crumbs drizzle down beside the head
            for (int i = 0; i < 12; ++i) {
                const float age = std::fmod(t + duration * static_cast<float>(i) / 12.f, duration) / duration;
                const float x = at.x + (Hash(i, 5) - 0.5f) * 2.2f * px + (Hash(i, 6) - 0.5f) * px * age;
                const float y = at.y - 0.5f * px + age * age * 3.f * px;
                particle(x, y, size * (0.5f + 0.7f * Hash(i, 7)), 1.f - age, 300.f * age + 90.f * Hash(i, 8));
            }
            break;
        case ParticleMotion::Smoke:  // puffs rise, swell and fade
            for (int i = 0; i < 8; ++i) {
                const float age = std::fmod(t + duration * static_cast<float>(i) / 8.f, duration) / duration;
                const float x = at.x + (Hash(i, 9) - 0.5f) * px * (0.5f + 1.5f * age);
                const float y = at.y - age * 4.f * px;
                particle(x, y, size * (0.6f + 1.6f * age), 0.75f * (1.f - age), 90.f * Hash(i, 10));
            }
            break;
        case ParticleMotion::Gusher: {  // a column of oil shooting up and raining down at its sides
            const float height = 20.f * fx.particleSize * px;
            // the column itself, drawn first so that the drops sit on it
            const float grow = std::clamp(fx.time() * 3.f + (fx.loop() ? 1.f : 0.f), 0.f, 1.f);
            const float top = at.y - height * grow;
            // crude oil, amber where the light catches its sides, one gloss line
            FillRect(at.x, (at.y + top) / 2, size * 1.9f, at.y - top, {242, 165, 22, 230});
            FillRect(at.x, (at.y + top) / 2, size * 1.5f, at.y - top, {17, 17, 20, 240});
            FillRect(at.x - size * 0.35f, (at.y + top) / 2, size * 0.25f, at.y - top, {255, 255, 255, 70});
            for (int i = 0; i < 36; ++i) {
                const float age = std::fmod(t + duration * static_cast<float>(i) / 36.f, duration) / duration;
                const float spread = (Hash(i, 11) - 0.5f) * 2.f;
                const float up = std::sin(std::min(age, 1.f) * kPi);  // up, then back down
                const float x = at.x + spread * age * 4.f * px;
                const float y = at.y - up * height * (0.7f + 0.3f * Hash(i, 12));
                particle(x, y, size * (0.7f + 0.6f * Hash(i, 13)), 1.f - 0.4f * age, 0.f);
            }
            break;
        }
    }
}

void SdlDraw::DrawWorld(const Camera& cam) {
    // Sprites and lines in one sorting order (a pit line lies over the ground and under the stones).
    struct Item {
        int order;
        const SpriteRenderer* sprite;
        const LineRenderer* line;
    };
    std::vector<Item> items;
    for (const SpriteRenderer* s : GameObject::FindObjectsOfType<SpriteRenderer>())
        if (s->isActiveAndEnabled()) items.push_back({s->sortingOrder, s, nullptr});
    for (const LineRenderer* l : GameObject::FindObjectsOfType<LineRenderer>())
        if (l->isActiveAndEnabled()) items.push_back({l->sortingOrder, nullptr, l});
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.order < b.order; });
    for (const Item& item : items) {
        if (item.sprite != nullptr) DrawSprite(*item.sprite, cam);
        if (item.line != nullptr) DrawLine(*item.line, cam);
    }
    for (const ParticleSystem* fx : GameObject::FindObjectsOfType<ParticleSystem>())
        if (fx->isPlaying()) DrawEffect(*fx, cam);
}

void SdlDraw::DrawImage(const GameObject& o, const Image& image, SDL_FRect r, float alpha) {
    const SDL_Color color = ToSdl(image.color, alpha);
    const RectTransform* rect = o.GetComponent<RectTransform>();
    const float unit = rect != nullptr && rect->sizeDelta.y != 0.f ? r.h / std::fabs(rect->sizeDelta.y) : 1.f;
    if (!image.sprite.empty()) {
        const float aspect = art_.Aspect(image.sprite);
        float w = r.w, h = r.h;
        if (w / h > aspect) w = h * aspect;
        else h = w / aspect;
        const SDL_FRect dst{r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
        // Inside a popup that is scaling in or out: the picture at its resting size, scaled, rather than a new
        // raster every frame.
        const float tween = ScaleTween(o);
        if (tween != 1.f)
            DrawScaledPicture(image.sprite,
                              {static_cast<int>(std::lround(w / tween * pixelScale_)),
                               static_cast<int>(std::lround(h / tween * pixelScale_))},
                              dst, color, 0.0);
        else
            DrawPicture(image.sprite, dst, color);
        return;
    }
    const float fill = std::clamp(image.fillAmount, 0.f, 1.f);
    if (image.fillMethod == FillMethod::Radial) {
        const float outer = std::min(r.w, r.h) / 2;
        FillRing({r.x + r.w / 2, r.y + r.h / 2}, outer, outer * 0.78f, 1.f, Darker(color, 0.35f));
        FillRing({r.x + r.w / 2, r.y + r.h / 2}, outer, outer * 0.78f, fill, color);
        return;
    }
    if (image.cornerRadius <= 0.f && !image.shadow && image.edge <= 0.f) {  // a plain box: the dim behind a popup
        FillRect(r.x + r.w / 2, r.y + r.h * (1.f - fill / 2), r.w, r.h * fill, ToSdl(image.color, alpha));
        return;
    }
    // Any other element is a picture painted once for its look (PanelArt), copied with the opacity of the
    // groups it is in. Inside a popup that scales in or out, the look of its resting size is copied scaled, so
    // that one look is painted for the whole animation instead of one for every size it passes through.
    const float s = pixelScale_;
    const float tween = ScaleTween(o);
    const float rest = tween != 1.f ? 1.f / tween : 1.f;  // resting size per drawn size
    const auto quarter = [](float v) { return std::round(v * 4.f) / 4.f; };
    PanelLook look;
    // sized by the element's size alone, not its place, so that a look is the same wherever it is drawn
    look.w = std::max(1, static_cast<int>(std::lround(r.w * rest * s)));
    look.h = std::max(1, static_cast<int>(std::lround(r.h * rest * s)));
    look.top = static_cast<int>(std::lround(static_cast<float>(look.h) * (1.f - fill)));
    look.radius = quarter(image.cornerRadius * unit * rest * s);
    look.color = ToSdl(image.color);
    look.edge = quarter(image.edge * unit * rest * s);
    const Button* button = o.GetComponent<Button>();
    look.pressed = button != nullptr && button->pressed();
    look.shadow = image.shadow;
    look.unit = quarter(unit * rest * s * 8.f) / 8.f;
    const PanelArt::Panel* panel = panels_.Get(look);
    if (panel == nullptr || panel->w <= 0 || panel->h <= 0 || prefetching_) return;
    SDL_SetTextureAlphaMod(panel->texture, static_cast<Uint8>(std::lround(std::clamp(alpha, 0.f, 1.f) * 255.f)));
    // logical pixels per pixel of the picture, across and down: 1 / s for its own look at rest, otherwise what
    // scales it (a popup's animation, or a stand-in of another size)
    const float drawnW = tween != 1.f ? r.w * s : static_cast<float>(look.w);
    const float drawnH = tween != 1.f ? r.h * s : static_cast<float>(look.h);
    const float kx = drawnW / static_cast<float>(panel->w) / s;
    const float ky = drawnH / static_cast<float>(panel->h) / s;
    const float x0 = std::round(r.x * s), y0 = std::round(r.y * s);
    Copy(panel->texture, nullptr,
         {x0 / s + static_cast<float>(panel->box.x) * kx, y0 / s + static_cast<float>(panel->box.y) * ky,
          static_cast<float>(panel->box.w) * kx, static_cast<float>(panel->box.h) * ky});
}

float SdlDraw::ScaleTween(const GameObject& o) const {
    const float tween = canvasUnit_ > 0.f ? std::fabs(o.transform().lossyScale().y) / canvasUnit_ : 1.f;
    return std::fabs(tween - 1.f) > 1e-3f && tween > 0.01f ? tween : 1.f;
}

void SdlDraw::DrawInterfaceNode(const GameObject& o, const Camera& cam) {
    if (!o.activeInHierarchy()) return;
    path_.push_back(&o);
    static thread_local std::vector<Press> presses;
    bool pushedPress = false;
    bool pushedClip = false;
    if (const auto* rect = o.GetComponent<RectTransform>()) {
        const float alpha = CanvasGroup::AlphaAt(o);
        const SDL_FRect placed = Place(o, *rect, cam);
        SDL_FPoint c{placed.x + placed.w / 2, placed.y + placed.h / 2};
        float w = placed.w, h = placed.h;
        if (const auto* button = o.GetComponent<Button>(); button != nullptr && button->pressed()) {
            const auto* face = o.GetComponent<Image>();
            const float unit = rect->sizeDelta.y != 0.f ? h / std::fabs(rect->sizeDelta.y) : 1.f;
            presses.push_back({c, 0.95f, face != nullptr ? face->edge * unit * 0.5f : 0.f});
            pushedPress = true;
        }
        for (const Press& p : presses) {  // a pressed button shrinks a little, and what it holds with it
            c = {p.centre.x + (c.x - p.centre.x) * p.scale, p.centre.y + (c.y - p.centre.y) * p.scale + p.dy};
            w *= p.scale;
            h *= p.scale;
        }
        const SDL_FRect r{c.x - w / 2, c.y - h / 2, w, h};
        if (const auto* image = o.GetComponent<Image>(); image != nullptr && image->isActiveAndEnabled() && alpha > 0.f)
            DrawImage(o, *image, r, alpha);
        if (const auto* text = o.GetComponent<Text>();
            text != nullptr && text->isActiveAndEnabled() && alpha > 0.f && !prefetching_)
            DrawLabel(*text, RestingBox(*rect, cam), r, alpha);
        if (const auto* mask = o.GetComponent<RectMask>(); mask != nullptr && mask->isActiveAndEnabled() && !prefetching_) {
            SDL_Rect clip{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
                          static_cast<int>(std::ceil(r.w)), static_cast<int>(std::ceil(r.h))};
            if (!clips_.empty()) SDL_IntersectRect(&clip, &clips_.back(), &clip);
            clips_.push_back(clip);
            SDL_RenderSetClipRect(renderer_, &clips_.back());
            pushedClip = true;
        }
    }
    for (const Transform* child : o.transform().children()) {
        if (drawFrom_ != nullptr) {  // what lies under the element that covers the frame is not drawn
            const auto holds = [cover = drawFrom_](const Transform& t) {
                for (const Transform* up = &cover->transform(); up != nullptr; up = up->parent())
                    if (up == &t) return true;
                return false;
            };
            if (!holds(*child)) continue;
            if (&child->gameObject() == drawFrom_) drawFrom_ = nullptr;
        }
        DrawInterfaceNode(child->gameObject(), cam);
    }
    if (pushedClip) {
        clips_.pop_back();
        SDL_RenderSetClipRect(renderer_, clips_.empty() ? nullptr : &clips_.back());
    }
    if (pushedPress) presses.pop_back();
    path_.pop_back();
}

SDL_FRect SdlDraw::Place(const GameObject& o, const RectTransform& rect, const Camera& cam) const {
    const Vec3 scale = o.transform().lossyScale();
    const float px = static_cast<float>(height_) / (2.f * cam.orthographicSize);
    const SDL_FPoint c = ToScreen(cam, o.transform().position());
    const float w = std::fabs(rect.sizeDelta.x * scale.x) * px, h = std::fabs(rect.sizeDelta.y * scale.y) * px;
    return {c.x - w / 2, c.y - h / 2, w, h};
}

bool SdlDraw::CoversFrame(const GameObject& o, const Camera& cam) const {
    if (!o.activeInHierarchy()) return false;
    const auto* rect = o.GetComponent<RectTransform>();
    const auto* image = o.GetComponent<Image>();
    if (rect == nullptr || image == nullptr || !image->isActiveAndEnabled() || !PlainBox(*image) ||
        image->color.a < 1.f || CanvasGroup::AlphaAt(o) < 1.f)
        return false;
    const SDL_FRect r = Place(o, *rect, cam);
    return r.x <= 0.f && r.y <= 0.f && r.x + r.w >= static_cast<float>(width_) && r.y + r.h >= static_cast<float>(height_);
}

std::vector<Canvas*> SdlDraw::CanvasesShown(std::vector<Canvas*>& hidden) {
    hidden.clear();
    std::vector<Canvas*> canvases = GameObject::FindObjectsOfType<Canvas>();
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* canvas : canvases) canvas->SyncToCamera();
    // An opaque box over the whole frame (the loading screen's backdrop) hides the sky, the world and every
    // element drawn before it: drawing starts with it.
    drawFrom_ = nullptr;
    for (std::size_t i = canvases.size(); i-- > 0;) {
        const Camera* cam = canvases[i]->ViewCamera();
        if (cam == nullptr || !canvases[i]->gameObject().activeInHierarchy()) continue;
        // the canvas's elements and theirs, front-most first
        const auto& children = canvases[i]->gameObject().transform().children();
        for (std::size_t c = children.size(); c-- > 0 && drawFrom_ == nullptr;) {
            const GameObject& child = children[c]->gameObject();
            if (!child.activeInHierarchy()) continue;
            const auto& inner = child.transform().children();
            for (std::size_t k = inner.size(); k-- > 0 && drawFrom_ == nullptr;)
                if (CoversFrame(inner[k]->gameObject(), *cam)) drawFrom_ = &inner[k]->gameObject();
            if (drawFrom_ == nullptr && CoversFrame(child, *cam)) drawFrom_ = &child;
        }
        if (drawFrom_ != nullptr) {
            hidden.assign(canvases.begin(), canvases.begin() + static_cast<std::ptrdiff_t>(i));
            canvases.erase(canvases.begin(), canvases.begin() + static_cast<std::ptrdiff_t>(i));
            return canvases;
        }
    }
    return canvases;
}

const std::vector<Canvas*>& SdlDraw::StandbyCanvases() {
    if (Canvas::SetVersion() != standbyVersion_) {
        standbyVersion_ = Canvas::SetVersion();
        standby_.clear();
        Engine::Current().ForEachScene([this](const Scene& scene) {
            for (const auto& o : scene.objects())
                if (Canvas* canvas = o->GetComponent<Canvas>(); canvas != nullptr && canvas->standby)
                    standby_.emplace_back(canvas);
        });
    }
    standbyNow_.clear();
    for (const Ref<Canvas>& kept : standby_)
        if (Canvas* canvas = kept.get(); canvas != nullptr && canvas->enabled() && !canvas->gameObject().activeInHierarchy())
            standbyNow_.push_back(canvas);
    return standbyNow_;
}

void SdlDraw::PrepareStandby(const std::vector<Canvas*>& standby) {
    const int missed = art_.missed() + panels_.missed();
    prefetching_ = true;
    for (Canvas* canvas : standby) {
        // placed at its camera as it will be when it shows (the window syncs every canvas it draws the same way)
        canvas->SyncToCamera();
        const Camera* cam = canvas->ViewCamera();
        if (cam == nullptr) continue;
        canvasUnit_ = canvas->UnitScale();
        PrepareStandbyNode(canvas->gameObject(), *cam, true);
    }
    prefetching_ = false;
    standbyMissed_ += art_.missed() + panels_.missed() - missed;
}

void SdlDraw::PrepareStandbyNode(const GameObject& o, const Camera& cam, bool root) {
    // shown as it will be once its root is active: what is active under the root
    if (!root && !o.activeSelf()) return;
    if (const auto* rect = o.GetComponent<RectTransform>())
        if (const auto* image = o.GetComponent<Image>(); image != nullptr && image->enabled())
            if (const float alpha = CanvasGroup::AlphaAt(o); alpha > 0.f) DrawImage(o, *image, Place(o, *rect, cam), alpha);
    for (const Transform* child : o.transform().children()) PrepareStandbyNode(child->gameObject(), cam, false);
}

void SdlDraw::DrawInterface(const std::vector<Canvas*>& canvases) {
    for (Canvas* canvas : canvases) {
        canvasUnit_ = canvas->UnitScale();
        if (const Camera* cam = canvas->ViewCamera()) DrawInterfaceNode(canvas->gameObject(), *cam);
    }
    drawFrom_ = nullptr;
}

void SdlDraw::Prefetch(const std::vector<Canvas*>& hidden) {
    // The same walk as a frame's drawing, with every copy and fill left out: what it asks for is made on the
    // maker's thread meanwhile, and kept, being asked for in every frame the cover shows.
    prefetching_ = true;
    if (const Camera* cam = Camera::main()) {
        lastViewSize_ = cam->orthographicSize;  // what the first frame after the cover compares its view with
        zooming_ = false;
        if (!cam->backgroundSprite.empty())
            art_.Get(cam->backgroundSprite, std::max(1, static_cast<int>(std::lround(static_cast<float>(width_) * pixelScale_))),
                     std::max(1, static_cast<int>(std::lround(static_cast<float>(height_) * pixelScale_))));
        DrawWorld(*cam);
    }
    DrawInterface(hidden);
    prefetching_ = false;
    // and every label of what it hides, shown or not (the popups that may open, the shop's cards, the drop-down),
    // and of the standby interface
    ahead_.assign(hidden.begin(), hidden.end());
    ahead_.insert(ahead_.end(), standbyNow_.begin(), standbyNow_.end());
    MakeLabelsAhead(ahead_, true, kCoveredAheadMs);
}

void SdlDraw::DrawFrame(bool complete) {
    maker_.BeginFrame();
    for (const RasterQueue::Done& done : maker_.TakeDone())
        if (!art_.Take(done) && !panels_.Take(done)) SDL_FreeSurface(done.surface);
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0) outW = outH = 0;
    art_.BeginFrame(complete, static_cast<long>(outW) * outH);
    panels_.BeginFrame(complete);
    ++frame_;
    missedTexts_ = 0;
    standbyMissed_ = 0;
    washRowsInFrame_ = 0;
    float sx = 1.f, sy = 1.f;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    pixelScale_ = std::max(0.25f, std::min(sx, sy));
    text_.BeginFrame(pixelScale_, static_cast<long>(outW) * outH);
    drawnTexts_.clear();
    // The interface is drawn last but says first whether anything shows under it.
    const std::vector<Canvas*> canvases = CanvasesShown(hidden_);
    const bool covered = drawFrom_ != nullptr;
    if (!covered) {
        const Camera* cam = Camera::main();
        if (cam != nullptr) {
            zooming_ = std::fabs(cam->orthographicSize - lastViewSize_) > 1e-4f;
            lastViewSize_ = cam->orthographicSize;
        }
        DrawSky(cam != nullptr ? GroundTop(*cam) : static_cast<float>(height_));
        if (cam != nullptr) DrawWorld(*cam);
    }
    DrawInterface(canvases);
    // Behind a cover (the loading screen while a scene is built, the sponsored break), what it hides is made
    // meanwhile: the frame after it lifts finds its pictures ready.
    // During play, the labels of the interface that may show next (closed popups, a faded group) are made
    // ahead, a little each frame.
    // The standby interface (the sponsored break before a video) has its looks asked for in every frame and its
    // labels made with the rest.
    if (complete) return;
    PrepareStandby(StandbyCanvases());
    if (covered) {
        Prefetch(hidden_);
    } else if (frame_ >= nextAhead_) {
        ahead_.assign(canvases.begin(), canvases.end());
        ahead_.insert(ahead_.end(), standbyNow_.begin(), standbyNow_.end());
        MakeLabelsAhead(ahead_, false, kAheadMs);
    }
}

}  // namespace drill
