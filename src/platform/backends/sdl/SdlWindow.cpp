#include "platform/backends/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/draw/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/draw/LineRenderer.h"
#include "platform/core/Log.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/draw/Screen.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace drill {
namespace {
constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

SDL_Color ToSdl(Color c, float alpha = 1.f) {
    const auto channel = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a * alpha)};
}
}  // namespace

struct SdlWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::map<int, TTF_Font*> fonts;  // by pixel size
    struct CachedText {
        SDL_Texture* texture;
        int w, h;
    };
    std::map<std::tuple<std::string, int, Uint32>, CachedText> texts;
    std::vector<SDL_Vertex> vertices;
    std::vector<Vec2> outline;
    bool ttfReady = false;

    [[nodiscard]] static SDL_FPoint ToScreen(const Camera& cam, Vec3 world) {
        const Vec3 s = cam.WorldToScreenPoint(world);
        return {s.x, static_cast<float>(kHeight) - s.y};  // the engine's screen has y up, the window y down
    }

    void FillPolygon(const std::vector<SDL_FPoint>& points, SDL_Color color) {
        if (points.size() < 3) return;
        vertices.clear();
        for (std::size_t i = 1; i + 1 < points.size(); ++i)
            for (const SDL_FPoint& p : {points[0], points[i], points[i + 1]})
                vertices.push_back({p, color, {0.f, 0.f}});
        SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
    }

    void FillRect(float cx, float cy, float w, float h, SDL_Color color) {
        FillPolygon({{cx - w / 2, cy - h / 2}, {cx + w / 2, cy - h / 2}, {cx + w / 2, cy + h / 2}, {cx - w / 2, cy + h / 2}},
                    color);
    }

    TTF_Font* Font(int px) {
        px = std::clamp(px, 8, 96);
        if (auto it = fonts.find(px); it != fonts.end()) return it->second;
        TTF_Font* font = ttfReady ? TTF_OpenFont(kFont, px) : nullptr;
        fonts[px] = font;
        return font;
    }

    void DrawText(const std::string& text, float cx, float cy, int px, SDL_Color color) {
        if (text.empty()) return;
        TTF_Font* font = Font(px);
        if (font == nullptr) return;
        const Uint32 key = (Uint32{color.r} << 24) | (Uint32{color.g} << 16) | (Uint32{color.b} << 8) | color.a;
        auto it = texts.find({text, px, key});
        if (it == texts.end()) {
            SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), color);
            if (surface == nullptr) return;
            SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
            const CachedText cached{texture, surface->w, surface->h};
            SDL_FreeSurface(surface);
            if (texts.size() > 512) {  // labels that count change every frame: keep the cache bounded
                for (auto& [k, t] : texts) SDL_DestroyTexture(t.texture);
                texts.clear();
            }
            it = texts.emplace(std::make_tuple(text, px, key), cached).first;
        }
        const SDL_FRect dst{cx - static_cast<float>(it->second.w) / 2, cy - static_cast<float>(it->second.h) / 2,
                            static_cast<float>(it->second.w), static_cast<float>(it->second.h)};
        SDL_RenderCopyF(renderer, it->second.texture, nullptr, &dst);
    }

    void DrawWorld(const Camera& cam) {
        std::vector<SpriteRenderer*> sprites = GameObject::FindObjectsOfType<SpriteRenderer>();
        std::stable_sort(sprites.begin(), sprites.end(),
                         [](const SpriteRenderer* a, const SpriteRenderer* b) { return a->sortingOrder < b->sortingOrder; });
        std::vector<SDL_FPoint> points;
        for (const SpriteRenderer* sprite : sprites) {
            if (!sprite->isActiveAndEnabled()) continue;
            outline.clear();
            sprite->AppendWorldOutline(outline);
            points.clear();
            for (Vec2 p : outline) points.push_back(ToScreen(cam, {p.x, p.y, 0.f}));
            FillPolygon(points, ToSdl(sprite->color));
        }
        for (const LineRenderer* line : GameObject::FindObjectsOfType<LineRenderer>()) {
            if (!line->isActiveAndEnabled()) continue;
            for (int i = 0; i + 1 < line->positionCount(); ++i) {
                const SDL_FPoint a = ToScreen(cam, line->GetWorldPosition(i));
                const SDL_FPoint b = ToScreen(cam, line->GetWorldPosition(i + 1));
                const float px = static_cast<float>(kHeight) / (2.f * cam.orthographicSize);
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

    void DrawInterfaceNode(const GameObject& o, const Camera& cam) {
        if (!o.activeInHierarchy()) return;
        if (const auto* rect = o.GetComponent<RectTransform>()) {
            const float alpha = CanvasGroup::AlphaAt(o);
            const Vec3 scale = o.transform().lossyScale();
            const float px = static_cast<float>(kHeight) / (2.f * cam.orthographicSize);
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

    void DrawInterface() {
        std::vector<Canvas*> canvases = GameObject::FindObjectsOfType<Canvas>();
        std::stable_sort(canvases.begin(), canvases.end(),
                         [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
        for (Canvas* canvas : canvases) {
            canvas->SyncToCamera();
            if (const Camera* cam = canvas->ViewCamera()) DrawInterfaceNode(canvas->gameObject(), *cam);
        }
    }

    /// The whole frame into the back buffer: sky, world, interface, and the sponsored break over them.
    void DrawFrame() {
        const Camera* cam = Camera::main();
        const SDL_Color sky = ToSdl(cam != nullptr ? cam->backgroundColor : Color::black());
        SDL_SetRenderDrawColor(renderer, sky.r, sky.g, sky.b, 255);
        SDL_RenderClear(renderer);
        if (cam != nullptr) DrawWorld(*cam);
        DrawInterface();
        DrawAdBreak();
    }

    void DrawAdBreak() {
        if (!AdNetwork::IsShowing()) return;
        FillRect(kWidth / 2.f, kHeight / 2.f, kWidth, kHeight, {10, 10, 20, 235});
        DrawText("Sponsored break", kWidth / 2.f, kHeight / 2.f - 60.f, 34, {255, 255, 255, 255});
        DrawText(std::to_string(static_cast<int>(std::ceil(AdNetwork::RemainingSeconds()))) + " s", kWidth / 2.f,
                 kHeight / 2.f + 10.f, 30, {255, 210, 80, 255});
        FillRect(kWidth - 50.f, 50.f, 60.f, 60.f, {200, 60, 60, 255});
        DrawText("X", kWidth - 50.f, 50.f, 30, {255, 255, 255, 255});
    }
};

SdlWindow::SdlWindow() : impl_(std::make_unique<Impl>()) {}

SdlWindow::~SdlWindow() {
    for (auto& [key, t] : impl_->texts) SDL_DestroyTexture(t.texture);
    for (auto& [px, font] : impl_->fonts)
        if (font != nullptr) TTF_CloseFont(font);
    if (impl_->ttfReady) TTF_Quit();
    if (impl_->renderer != nullptr) SDL_DestroyRenderer(impl_->renderer);
    if (impl_->window != nullptr) SDL_DestroyWindow(impl_->window);
    if (impl_->window != nullptr || impl_->renderer != nullptr) SDL_Quit();
}

bool SdlWindow::Open(std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no window: ") + SDL_GetError();
        return false;
    }
    // Without a display SDL may fall back to a driver that draws nowhere; only take one of those when it was asked
    // for (SDL_VIDEODRIVER), as tests and screenshots do.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        error = "no display (SDL found only the \"" + driver + "\" video driver)";
        SDL_Quit();
        return false;
    }
    impl_->window = SDL_CreateWindow("Drill", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                     SDL_WINDOW_RESIZABLE);
    if (impl_->window == nullptr) {
        error = std::string("no window: ") + SDL_GetError();
        SDL_Quit();
        return false;
    }
    impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (impl_->renderer == nullptr) impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
    if (impl_->renderer == nullptr) {
        error = std::string("no renderer: ") + SDL_GetError();
        return false;
    }
    SDL_RenderSetLogicalSize(impl_->renderer, kWidth, kHeight);
    SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
    impl_->ttfReady = TTF_Init() == 0;
    if (!impl_->ttfReady || impl_->Font(24) == nullptr) Debug::LogWarning("No font found: texts are not drawn");
    Screen::SetSize(kWidth, kHeight);
    return true;
}

void SdlWindow::PumpEvents(Engine& engine, std::atomic<bool>& quit) {
    SDL_Event e;
    const auto pointer = [](int x, int y) { return Vec2{static_cast<float>(x), static_cast<float>(kHeight - y)}; };
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_QUIT: quit.store(true); break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button != SDL_BUTTON_LEFT) break;
                if (AdNetwork::IsShowing()) {  // the break covers the game; its close button is the corner
                    if (e.button.x > kWidth - 90 && e.button.y < 90) AdNetwork::CloseVideo();
                    break;
                }
                engine.eventSystem().Queue({PointerAction::Down, pointer(e.button.x, e.button.y)});
                break;
            case SDL_MOUSEMOTION:
                if ((e.motion.state & SDL_BUTTON_LMASK) != 0 && !AdNetwork::IsShowing())
                    engine.eventSystem().Queue({PointerAction::Move, pointer(e.motion.x, e.motion.y)});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    engine.eventSystem().Queue({PointerAction::Up, pointer(e.button.x, e.button.y)});
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) engine.NotifyPause(true);
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) engine.NotifyPause(false);
                break;
            default: break;
        }
    }
}

void SdlWindow::Draw() {
    if (impl_->renderer == nullptr) return;
    impl_->DrawFrame();
    SDL_RenderPresent(impl_->renderer);
}

bool SdlWindow::SaveScreenshot(const std::string& path, std::string& error) {
    SDL_Renderer* r = impl_->renderer;
    if (r == nullptr) {
        error = "no window to take a screenshot of";
        return false;
    }
    impl_->DrawFrame();  // once more into the back buffer, read before presenting
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (shot == nullptr) {
        error = SDL_GetError();
        return false;
    }
    const bool ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
                    IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) error = std::string("cannot write ") + path + ": " + SDL_GetError();
    SDL_FreeSurface(shot);
    SDL_RenderPresent(r);
    return ok;
}

}  // namespace drill
