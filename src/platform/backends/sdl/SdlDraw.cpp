#include "platform/backends/sdl/SdlDraw.h"

#include <algorithm>
#include <cmath>

#include "platform/draw/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/draw/LineRenderer.h"
#include "platform/core/Log.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace drill {
namespace {
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

SDL_Color ToSdl(Color c, float alpha = 1.f) {
    const auto channel = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a * alpha)};
}
}  // namespace

SdlDraw::SdlDraw(SDL_Renderer* renderer, int width, int height)
    : renderer_(renderer), width_(width), height_(height), ttfReady_(TTF_Init() == 0) {}

SdlDraw::~SdlDraw() {
    for (auto& [key, t] : texts_) SDL_DestroyTexture(t.texture);
    for (auto& [px, font] : fonts_)
        if (font != nullptr) TTF_CloseFont(font);
    if (ttfReady_) TTF_Quit();
}

bool SdlDraw::HasFont() { return ttfReady_ && Font(24) != nullptr; }

SDL_FPoint SdlDraw::ToScreen(const Camera& cam, Vec3 world) const {
    const Vec3 s = cam.WorldToScreenPoint(world);
    return {s.x, static_cast<float>(height_) - s.y};  // the engine's screen has y up, the window y down
}

void SdlDraw::FillPolygon(const std::vector<SDL_FPoint>& points, SDL_Color color) {
    if (points.size() < 3) return;
    vertices_.clear();
    for (std::size_t i = 1; i + 1 < points.size(); ++i)
        for (const SDL_FPoint& p : {points[0], points[i], points[i + 1]}) vertices_.push_back({p, color, {0.f, 0.f}});
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
}

void SdlDraw::FillRect(float cx, float cy, float w, float h, SDL_Color color) {
    FillPolygon({{cx - w / 2, cy - h / 2}, {cx + w / 2, cy - h / 2}, {cx + w / 2, cy + h / 2}, {cx - w / 2, cy + h / 2}},
                color);
}

TTF_Font* SdlDraw::Font(int px) {
    px = std::clamp(px, 8, 96);
    if (auto it = fonts_.find(px); it != fonts_.end()) return it->second;
    TTF_Font* font = ttfReady_ ? TTF_OpenFont(kFont, px) : nullptr;
    fonts_[px] = font;
    return font;
}

void SdlDraw::DrawText(const std::string& text, float cx, float cy, int px, SDL_Color color) {
    if (text.empty()) return;
    TTF_Font* font = Font(px);
    if (font == nullptr) return;
    const unsigned key = (unsigned{color.r} << 24) | (unsigned{color.g} << 16) | (unsigned{color.b} << 8) | color.a;
    auto it = texts_.find({text, px, key});
    if (it == texts_.end()) {
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), color);
        if (surface == nullptr) return;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
        const CachedText cached{texture, surface->w, surface->h};
        SDL_FreeSurface(surface);
        if (texts_.size() > 512) {  // labels that count change every frame: keep the cache bounded
            for (auto& [k, t] : texts_) SDL_DestroyTexture(t.texture);
            texts_.clear();
        }
        it = texts_.emplace(std::make_tuple(text, px, key), cached).first;
    }
    const SDL_FRect dst{cx - static_cast<float>(it->second.w) / 2, cy - static_cast<float>(it->second.h) / 2,
                        static_cast<float>(it->second.w), static_cast<float>(it->second.h)};
    SDL_RenderCopyF(renderer_, it->second.texture, nullptr, &dst);
}

void SdlDraw::DrawWorld(const Camera& cam) {
    std::vector<SpriteRenderer*> sprites = GameObject::FindObjectsOfType<SpriteRenderer>();
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](const SpriteRenderer* a, const SpriteRenderer* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<SDL_FPoint> points;
    for (const SpriteRenderer* sprite : sprites) {
        if (!sprite->isActiveAndEnabled()) continue;
        outline_.clear();
        sprite->AppendWorldOutline(outline_);
        points.clear();
        for (Vec2 p : outline_) points.push_back(ToScreen(cam, {p.x, p.y, 0.f}));
        FillPolygon(points, ToSdl(sprite->color));
    }
    for (const LineRenderer* line : GameObject::FindObjectsOfType<LineRenderer>()) {
        if (!line->isActiveAndEnabled()) continue;
        for (int i = 0; i + 1 < line->positionCount(); ++i) {
            const SDL_FPoint a = ToScreen(cam, line->GetWorldPosition(i));
            const SDL_FPoint b = ToScreen(cam, line->GetWorldPosition(i + 1));
            const float px = static_cast<float>(height_) / (2.f * cam.orthographicSize);
            const float half = line->startWidth * px * 0.25f;  // the pit is drawn a little narrower than its width
            const float dx = b.x - a.x, dy = b.y - a.y;
            const float len = std::max(std::hypot(dx, dy), 1e-3f);
            const float nx = -dy / len * half, ny = dx / len * half;
            FillPolygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}},
                        ToSdl(line->color));
        }
    }
    for (const ParticleSystem* fx : GameObject::FindObjectsOfType<ParticleSystem>()) {
        if (!fx->isPlaying()) continue;
        const SDL_FPoint at = ToScreen(cam, fx->transform().position());
        const float t = fx->time();
        for (int i = 0; i < 8; ++i) {  // a small burst of specks around the effect
            const float angle = static_cast<float>(i) * 0.785f + t * 3.f;
            const float r = 6.f + 14.f * std::fmod(t * 2.f + static_cast<float>(i) * 0.13f, 1.f);
            FillRect(at.x + std::cos(angle) * r, at.y + std::sin(angle) * r, 5.f, 5.f, ToSdl(fx->materialColor));
        }
    }
}

void SdlDraw::DrawInterfaceNode(const GameObject& o, const Camera& cam) {
    if (!o.activeInHierarchy()) return;
    if (const auto* rect = o.GetComponent<RectTransform>()) {
        const float alpha = CanvasGroup::AlphaAt(o);
        const Vec3 scale = o.transform().lossyScale();
        const float px = static_cast<float>(height_) / (2.f * cam.orthographicSize);
        const SDL_FPoint c = ToScreen(cam, o.transform().position());
        const float w = std::fabs(rect->sizeDelta.x * scale.x) * px;
        const float h = std::fabs(rect->sizeDelta.y * scale.y) * px;
        if (const auto* image = o.GetComponent<Image>(); image != nullptr && image->isActiveAndEnabled() && alpha > 0.f) {
            const float filled = h * std::clamp(image->fillAmount, 0.f, 1.f);
            FillRect(c.x, c.y + (h - filled) / 2, w, filled, ToSdl(image->color, alpha));
        }
        if (const auto* text = o.GetComponent<Text>(); text != nullptr && text->isActiveAndEnabled() && alpha > 0.f)
            DrawText(text->text(), c.x, c.y, static_cast<int>(h * 0.55f), ToSdl(text->color, alpha));
    }
    for (const Transform* child : o.transform().children()) DrawInterfaceNode(child->gameObject(), cam);
}

void SdlDraw::DrawInterface() {
    std::vector<Canvas*> canvases = GameObject::FindObjectsOfType<Canvas>();
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* canvas : canvases) {
        canvas->SyncToCamera();
        if (const Camera* cam = canvas->ViewCamera()) DrawInterfaceNode(canvas->gameObject(), *cam);
    }
}

void SdlDraw::DrawFrame() {
    const Camera* cam = Camera::main();
    const SDL_Color sky = ToSdl(cam != nullptr ? cam->backgroundColor : Color::black());
    SDL_SetRenderDrawColor(renderer_, sky.r, sky.g, sky.b, 255);
    SDL_RenderClear(renderer_);
    if (cam != nullptr) DrawWorld(*cam);
    DrawInterface();
}

}  // namespace drill
