#pragma once
// Draws a frame of the engine's scenes into an SDL renderer: the sky, the world's sprites, lines and effects,
// the interface canvases (the sponsored break is one of them, in front). The window owns the renderer; this owns what it
// caches for drawing (fonts, text textures).
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/Math.h"

namespace drill {

class Camera;
class GameObject;

class SdlDraw {
public:
    /// The renderer must outlive this object. `width` x `height` is the logical size of the frame.
    SdlDraw(SDL_Renderer* renderer, int width, int height);
    ~SdlDraw();
    SdlDraw(const SdlDraw&) = delete;
    SdlDraw& operator=(const SdlDraw&) = delete;

    /// Whether a font was found for texts (without one, texts are not drawn).
    [[nodiscard]] bool HasFont();
    /// The whole frame into the renderer's back buffer.
    void DrawFrame();

private:
    struct CachedText {
        SDL_Texture* texture;
        int w, h;
    };

    [[nodiscard]] SDL_FPoint ToScreen(const Camera& cam, Vec3 world) const;
    void FillPolygon(const std::vector<SDL_FPoint>& points, SDL_Color color);
    void FillRect(float cx, float cy, float w, float h, SDL_Color color);
    TTF_Font* Font(int px);
    void DrawText(const std::string& text, float cx, float cy, int px, SDL_Color color);
    void DrawWorld(const Camera& cam);
    void DrawInterfaceNode(const GameObject& o, const Camera& cam);
    void DrawInterface();

    SDL_Renderer* renderer_;
    int width_;
    int height_;
    bool ttfReady_ = false;
    std::map<int, TTF_Font*> fonts_;  // by pixel size
    std::map<std::tuple<std::string, int, unsigned>, CachedText> texts_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<Vec2> outline_;
};

}  // namespace drill
