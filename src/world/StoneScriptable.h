#pragma once
// Authoring data of a stone material: its pictures and collider outlines. The running game does not read it.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/draw/Shape.h"

namespace drill {

/// A data asset shared by stone templates (StoneControl::Data).
struct StoneScriptable {
    /// The stone's material.
    enum class STONETYPE : std::int32_t { BRONE = 0, COAL = 1, SLIVER = 2, DIAMOND = 3 };

    /// One collider outline.
    struct POLYGON {
        std::vector<Vec2> PATHS;
    };

    STONETYPE NAME = STONETYPE::BRONE;
    /// The pictures of the material (procedural shapes in this engine).
    std::vector<Shape> SPRITES;
    std::vector<POLYGON> POLYGONS;
};

}  // namespace drill
