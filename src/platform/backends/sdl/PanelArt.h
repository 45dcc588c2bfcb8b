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

/// A look painted into an ARGB8888 surface (not premultiplied). `origin` is where the box's top-left corner lies
/// in it: the shadow reaches outside the box.
struct PanelPicture {
    SDL_Surface* surface = nullptr;  // owned by the caller
    SDL_Point origin{};
};
PanelPicture PaintPanel(const PanelLook& look);

class PanelArt {
public:
    explicit PanelArt(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~PanelArt();
    PanelArt(const PanelArt&) = delete;
    PanelArt& operator=(const PanelArt&) = delete;

    struct Panel {
        SDL_Texture* texture = nullptr;
        SDL_Rect box{};  // the texture's place, relative to the element's top-left corner
    };
    /// Starts a frame: looks not used in the last frames may be let go.
    void BeginFrame() { ++frame_; }
    /// The texture of `look`, made at its first use; nullptr when it cannot be made.
    const Panel* Get(const PanelLook& look);

private:
    struct Entry {
        Panel panel;
        unsigned long lastUsed = 0;
    };
    SDL_Renderer* renderer_;
    std::map<PanelLook, Entry> panels_;
    unsigned long frame_ = 0;
    long pixels_ = 0;  // in the kept textures
};

}  // namespace drill
