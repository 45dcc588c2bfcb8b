#pragma once
// The interface's plain elements (panels, buttons, gauges) as pictures made once per look: a rounded body with
// smooth corners, and where asked a soft shadow below, a darker bottom edge (a raised button's thickness) with
// a highlight along the top, or only the lower part filled (a gauge). The software renderer draws translucent
// triangles through a temporary surface each, so an element drawn from shapes every frame cost more than all
// the ground; one copy of a texture made once costs little.
#include <SDL.h>

#include <tuple>
#include <map>
#include <vector>

#include "platform/backends/sdl/RasterQueue.h"

namespace drill {

/// How one element looks, in real pixels, its box's top-left corner at 0, 0.
struct PanelLook {
    int w = 0, h = 0;     // the box
    int top = 0;          // rows left empty at the top: a gauge filled part of the way
    float radius = 0.f;   // of the corners
    SDL_Color color{};    // of the body, with its own opacity
    float edge = 0.f;     // height of the darker bottom edge; 0 for none
    bool pressed = false;  // a raised button held down: no edge, sunk by it
    bool shadow = false;
    float unit = 1.f;     // real pixels per interface unit: the size of the shadow and the highlight
    friend bool operator<(const PanelLook& a, const PanelLook& b) {
        const auto key = [](const PanelLook& l) {
            return std::tie(l.w, l.h, l.top, l.radius, l.color.r, l.color.g, l.color.b, l.color.a, l.edge, l.pressed,
                            l.shadow, l.unit);
        };
        return key(a) < key(b);
    }
};

/// `c` with its colour channels scaled by `f` (below 1: darker), its opacity kept.
SDL_Color Darker(SDL_Color c, float f);
/// Where a look's picture lies, relative to the box's top-left corner: the shadow reaches outside the box.
SDL_Rect PanelBox(const PanelLook& look);
/// A look painted into an ARGB8888 surface (not premultiplied) of the size of its PanelBox; the caller frees it.
/// Any thread.
SDL_Surface* PaintPanel(const PanelLook& look);

class PanelArt {
public:
    /// Looks are painted by `maker`'s thread; both the renderer and the maker must outlive this object.
    PanelArt(SDL_Renderer* renderer, RasterQueue& maker) : renderer_(renderer), queue_(maker) {}
    ~PanelArt();
    PanelArt(const PanelArt&) = delete;
    PanelArt& operator=(const PanelArt&) = delete;

    struct Panel {
        SDL_Texture* texture = nullptr;
        SDL_Rect box{};    // the texture's place, relative to the element's top-left corner
        int w = 0, h = 0;  // the box it was made for: a stand-in of another size is scaled by w / h
    };
    /// Starts a frame. `now`: every look asked for in this frame is painted in it (a screenshot); otherwise new
    /// looks are painted on the maker's thread. Looks not drawn in the last frames may be let go.
    void BeginFrame(bool now) {
        now_ = now;
        ++frame_;
        missed_ = 0;
    }
    /// Keeps a look the maker finished (or dropped), if it is one of these; false when it is not.
    bool Take(const RasterQueue::Done& done);
    /// The texture of `look`. A look not painted yet is asked for, and meanwhile the nearest look of its kind
    /// (its colour, edge, shadow) stands in; nullptr when there is none.
    const Panel* Get(const PanelLook& look);
    /// The looks asked for in this frame that were not painted yet (a stand-in or nothing was drawn).
    [[nodiscard]] int missed() const { return missed_; }

private:
    struct Entry {
        Panel panel;
        unsigned long lastUsed = 0;
    };
    void Adopt(const PanelLook& look, SDL_Surface* surface);
    const Panel* Nearest(const PanelLook& look) const;

    SDL_Renderer* renderer_;
    std::map<PanelLook, Entry> panels_;
    std::map<PanelLook, RasterQueue::Id> pending_;
    std::map<RasterQueue::Id, PanelLook> asked_;
    RasterQueue& queue_;
    unsigned long frame_ = 0;
    long pixels_ = 0;  // in the kept textures
    int missed_ = 0;
    bool now_ = false;
};

}  // namespace drill
