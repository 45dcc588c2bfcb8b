#pragma once
// Draws a frame of the engine's scenes into an SDL renderer: the world's sprites (their SVG pictures, or bare
// shapes), lines and particle effects, the interface canvases with rounded panels, pictures and fitted texts,
// the sponsored break among them. The window owns the renderer; this owns what it caches for drawing.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/sdl/PanelArt.h"
#include "platform/backends/sdl/SdlText.h"
#include "platform/backends/sdl/SvgArt.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"

namespace drill {

class Camera;
class GameObject;
class SpriteRenderer;
class LineRenderer;
class ParticleSystem;
class Canvas;
class RectTransform;

/// Where one label was drawn in the last frame, against the box it was given (logical pixels).
struct DrawnText {
    std::string path;  ///< the label object's path of names, "DeadPopup/Title"
    std::string text;
    SDL_FRect box;
    SDL_FRect drawn;
    bool fits;
};

class SdlDraw {
public:
    /// The renderer must outlive this object. `width` x `height` is the logical size of the frame.
    SdlDraw(SDL_Renderer* renderer, int width, int height);
    ~SdlDraw();
    SdlDraw(const SdlDraw&) = delete;
    SdlDraw& operator=(const SdlDraw&) = delete;

    /// Whether a font was found for texts (without one, texts are not drawn).
    [[nodiscard]] bool HasFont();
    /// The whole frame into the renderer's back buffer. New pictures are rasterised on a thread of their own
    /// and drawn from a later frame on (the nearest size already made stands in meanwhile); `complete` (a
    /// screenshot) makes and draws every picture in this frame.
    void DrawFrame(bool complete = false);
    /// The labels of the last frame, in drawing order.
    [[nodiscard]] const std::vector<DrawnText>& texts() const { return drawnTexts_; }
    /// The pictures, looks and labels the last frame asked for that were not ready at their own size (a stand-in
    /// or nothing was drawn): 0 in a frame drawn whole. What the standby interface asks for ahead is not counted.
    [[nodiscard]] int missedPictures() const { return missedArt() + missedTexts_; }
    /// The same without the labels: the pictures and looks alone.
    [[nodiscard]] int missedArt() const { return art_.missed() + panels_.missed() - standbyMissed_; }
    /// The labels the last frame did not draw whole (0 in every frame while there is a font).
    [[nodiscard]] int missedTexts() const { return missedTexts_; }
    /// The lines of text the last frame rendered for labels it drew (made neither ahead nor in an earlier frame).
    [[nodiscard]] const std::vector<std::string>& textsMadeInFrame() const { return text_.madeInLastFrame(); }
    /// The rows of a dim's wash the last frame wrote for a dim it drew (not made ahead).
    [[nodiscard]] int washRowsMadeInFrame() const { return washRowsInFrame_; }
    /// Waits until the maker has made everything asked for so far (for tests: a frame never waits).
    void WaitForPictures() { maker_.WaitIdle(); }
    /// Milliseconds spent rasterising pictures so far.
    [[nodiscard]] double rasterMilliseconds() const { return art_.rasterMilliseconds(); }

private:
    [[nodiscard]] SDL_FPoint ToScreen(const Camera& cam, Vec3 world) const;
    /// Copies `src` of the texture (all of it when null) to `dst` (logical pixels), only the part on the frame.
    void Copy(SDL_Texture* texture, const SDL_Rect* src, SDL_FRect dst);
    /// The same, turned by `angle` degrees about its centre and flipped; nothing when it is off the frame.
    void CopyTurned(SDL_Texture* texture, const SDL_Rect* src, SDL_FRect dst, double angle, SDL_RendererFlip flip);
    /// The place (logical pixels) that the renderer copies to exactly these real pixels.
    [[nodiscard]] SDL_FRect Snapped(SDL_Rect real) const;
    void FillPolygon(const std::vector<SDL_FPoint>& points, SDL_Color color);
    void FillRect(float cx, float cy, float w, float h, SDL_Color color);
    void FillRing(SDL_FPoint c, float outer, float inner, float fraction, SDL_Color color);
    /// The picture's texture set up to be copied in `tint` (colour and opacity), or nullptr.
    static SDL_Texture* Prepared(const SvgArt::Picture& picture, SDL_Color tint);
    /// False when the picture is not drawn (missing, not made yet, or too small).
    bool DrawPicture(const std::string& name, SDL_FRect dst, SDL_Color tint, double angle = 0.0,
                     SDL_RendererFlip flip = SDL_FLIP_NONE);
    /// A picture rasterised once at `raster` real pixels and scaled to `dst`: for particles, which change size
    /// every frame.
    void DrawScaledPicture(const std::string& name, SDL_Point raster, SDL_FRect dst, SDL_Color tint, double angle);
    /// The label's box at its resting size (the canvas's scale, no popup's or press's), in real pixels.
    [[nodiscard]] Vec2 RestingBox(const RectTransform& rect, const Camera& cam) const;
    /// Draws `label` in `box` (logical pixels, as drawn now), laid out and rendered at its resting size `rest`.
    void DrawLabel(const Text& label, Vec2 rest, SDL_FRect box, float alpha);
    /// Lays out and renders a label not drawn now, for a later frame.
    void MakeLabel(const Text& label, Vec2 rest);
    /// Makes ahead, while the frame's time for it lasts, the labels under `o` that are not drawn now (inactive,
    /// or in a group faded out); `all`: those drawn now too. False when the time ran out first.
    bool MakeLabelsAhead(const GameObject& o, const Camera& cam, bool all, bool shown);
    /// Makes ahead the labels of the canvases (of all of their interface when `all`), within `milliseconds`.
    void MakeLabelsAhead(const std::vector<Canvas*>& canvases, bool all, double milliseconds);
    /// An element drawn as a plain box of its colour: no picture, no ring, not partly filled, square corners,
    /// no shadow or edge (a dim, a backdrop).
    static bool PlainBox(const Image& image);
    /// True when `r` covers at least a quarter of the frame, worth a wash (FillWide); `on` is its part on the
    /// frame.
    bool WideOnScreen(SDL_FRect r, SDL_FRect& on) const;
    /// Makes ahead, while the time for making ahead lasts, the wash that a dim not drawn now (a plain translucent
    /// box over much of the frame, behind a closed popup) will be drawn with; false when the time ran out first.
    /// Only into a free wash (never made, or made for another window size): one in use is never replaced ahead.
    bool MakeWashAhead(const GameObject& o, const Image& image, const RectTransform& rect, const Camera& cam);

    /// The standby canvases (`Canvas::standby`) whose root is inactive now. They are looked for among all objects
    /// again only when a canvas was made or freed.
    const std::vector<Canvas*>& StandbyCanvases();
    /// Asks for the pictures and looks of the standby canvases as a frame showing them would draw them, drawing
    /// nothing: in every frame, since the looks kept are those asked for lately.
    void PrepareStandby(const std::vector<Canvas*>& standby);
    void PrepareStandbyNode(const GameObject& o, const Camera& cam, bool root);

    /// The highest row (logical pixels) from which opaque ground strips made at their size cover the frame down
    /// to its bottom; the frame's height when none does.
    float GroundTop(const Camera& cam);
    /// The sky, down to `bottom` (logical pixels).
    void DrawSky(float bottom);
    void DrawWorld(const Camera& cam);
    void DrawSprite(const SpriteRenderer& sprite, const Camera& cam);
    void DrawLine(const LineRenderer& line, const Camera& cam);
    void DrawTiledLine(const LineRenderer& line, const Camera& cam, float width, float tile);
    void DrawEffect(const ParticleSystem& fx, const Camera& cam);
    void DrawInterfaceNode(const GameObject& o, const Camera& cam);
    void DrawImage(const GameObject& o, const Image& image, SDL_FRect r, float alpha);
    /// Where an interface element lies on the frame (logical pixels), before any press shrinks it.
    [[nodiscard]] SDL_FRect Place(const GameObject& o, const RectTransform& rect, const Camera& cam) const;
    /// Whether `o` is an opaque plain box over the whole frame.
    [[nodiscard]] bool CoversFrame(const GameObject& o, const Camera& cam) const;
    /// The canvases to draw, in order, from the one with the front-most element covering the frame (then
    /// `drawFrom_` is that element).
    std::vector<Canvas*> CanvasesShown(std::vector<Canvas*>& hidden);
    void DrawInterface(const std::vector<Canvas*>& canvases);
    bool FillWide(SDL_FRect r, SDL_Color color);
    /// How much an element is scaled against its resting size (a popup scaling in or out); 1 when it is at rest.
    [[nodiscard]] float ScaleTween(const GameObject& o) const;
    /// Asks for the pictures and looks of what an element over the whole frame hides (a scene being built
    /// behind the loading screen), drawing nothing, so that they are made before it lifts.
    void Prefetch(const std::vector<Canvas*>& hidden);

    /// A band of the frame's width of one opaque colour, copied with its alpha down wide translucent fills: a
    /// megabyte at a phone's size, where the whole frame's height would be eight.
    struct Wash {
        SDL_Texture* texture = nullptr;
        Uint32 rgb = 0;
        int w = 0, h = 0;
        int filled = 0;  // rows of the colour so far: usable once all `h` are
    };
    /// The wash of `rgb` at `w` x `h` real pixels, if one is kept (whole or not); nullptr when none is.
    Wash* FindWash(Uint32 rgb, int w, int h);
    /// Makes `wash` a texture of `rgb` at `w` x `h` real pixels, none of its rows filled yet; false when it cannot.
    bool StartWash(Wash& wash, Uint32 rgb, int w, int h);
    /// Fills the rows of `wash` still empty: all of them, or (`ahead`) while the time for making ahead lasts.
    /// True when it is whole.
    bool FillWash(Wash& wash, bool ahead);

    SDL_Renderer* renderer_;
    int width_;
    int height_;
    float pixelScale_ = 1.f;  // real pixels per logical pixel
    float canvasUnit_ = 0.f;  // world units per interface unit of the canvas being drawn
    float lastViewSize_ = 0.f;  // the main camera's size in the last frame
    bool zooming_ = false;      // it changed since
    unsigned long frame_ = 0;  // frames drawn
    bool prefetching_ = false;  // pictures and looks are asked for, nothing is drawn
    int missedTexts_ = 0;    // labels not drawn whole in this frame
    int standbyMissed_ = 0;    // looks and pictures the standby interface asked for in this frame, not made yet
    int washRowsInFrame_ = 0;  // rows of a wash written in this frame for a dim it draws
    unsigned long nextAhead_ = 0;  // the frame from which labels are made ahead again
    /// The frame's time for labels made ahead during play (measured on the frame's clock), and behind a cover.
    static constexpr double kAheadMs = 1.0;
    static constexpr double kCoveredAheadMs = 2.0;
    /// Frames between two walks of the hidden interface once it is all made (a walk keeps its labels in the cache).
    static constexpr unsigned long kAheadEvery = 30;
    /// Rows of a wash, real pixels.
    static constexpr int kWashRows = 240;
    RasterQueue maker_;  // before the pictures it makes: it outlives them
    SvgArt art_;
    PanelArt panels_;
    SdlText text_;
    Wash washes_[2];
    int nextWash_ = 0;  // the one replaced when a new colour is needed
    std::vector<SDL_Vertex> vertices_;
    std::vector<Vec2> outline_;
    std::vector<SDL_FPoint> points_;
    std::vector<SDL_Rect> clips_;
    std::vector<DrawnText> drawnTexts_;
    std::vector<const GameObject*> path_;  // the interface objects from the canvas down to the one being drawn
    std::vector<Canvas*> hidden_;  // the canvases under the element covering the frame
    std::vector<Canvas*> ahead_;   // those whose labels are made ahead in this frame
    std::vector<Ref<Canvas>> standby_;  // every standby canvas, found when the set of canvases last changed
    std::uint64_t standbyVersion_ = ~std::uint64_t{0};  // Canvas::SetVersion() then
    std::vector<Canvas*> standbyNow_;   // those of them hidden now
    const GameObject* drawFrom_ = nullptr;  // the element covering the frame: its canvas is drawn from it on
};

}  // namespace drill
