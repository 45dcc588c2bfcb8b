#pragma once
// A ring, or the part of it a countdown has left, as triangles for SDL_RenderGeometry with smooth edges: each
// edge fades to clear over one real pixel, as the painted panels' corners do, instead of the stair steps of a
// bare triangle's edge.
#include <SDL.h>

#include <vector>

namespace drill {

/// Appends to `out` the triangles of a ring about `centre` between radii `inner` and `outer`, `fraction` of
/// it clockwise from the top (0..1), in `color`; `feather` is the width over which the edges fade (a real pixel,
/// in the frame's units).
void AppendRing(std::vector<SDL_Vertex>& out, SDL_FPoint centre, float outer, float inner, float fraction,
                SDL_Color color, float feather);

}  // namespace drill
