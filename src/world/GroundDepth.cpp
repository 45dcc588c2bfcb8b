/*
 * Turns a level number into an oil depth and fits the ground to it. Place derives the oil's top
 * once, then sets the layers, the oil block and the oil point from that height, so they stay
 * aligned.
 */
#include "world/GroundDepth.h"

#include <algorithm>
#include <cstdint>

#include "platform/contacts/BoxCollider2D.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/draw/SpriteRenderer.h"

namespace drill {
namespace {

/// Moves a block's centre to y and makes it `height` tall, keeping its width: picture, tiles and contact shape.
void Stretch(GameObject& block, float centreY, float height) {
    Vec3 p = block.transform().position();
    p.y = centreY;
    block.transform().SetPosition(p);
    if (auto* shape = block.GetComponent<BoxCollider2D>()) shape->size = {shape->size.x, height};
    if (auto* sprite = block.GetComponent<SpriteRenderer>()) {
        sprite->shape = Shape::Rectangle({sprite->shape.size.x, height});
        sprite->tileWidth = height;
    }
}

}  // namespace

float GroundDepth::OilDepth(int level) {
    // Widening to 64 bits keeps level - 1 from overflowing at the smallest int.
    const auto above = static_cast<float>(std::max<std::int64_t>(0, static_cast<std::int64_t>(level) - 1));
    // Level 11 gives 73.5 + 1.5 × 10 = 88.5; the cap of 150 is reached at level 52.
    return std::min(kDeepest, kFirstDepth + kDepthPerLevel * above);
}

float GroundDepth::Place(int level) {
    const float oilTop = grassLine - OilDepth(level);
    const float layerHeight = (grassLine - oilTop) / static_cast<float>(std::max<std::size_t>(1, layers.size()));
    // With the grass line at 0, three layers at level 1 are 24.5 tall, centred at -12.25, -36.75
    // and -61.25. A missing layer leaves its slot empty.
    for (std::size_t n = 0; n < layers.size(); ++n)
        if (GameObject* layer = layers[n].get())
            Stretch(*layer, grassLine - layerHeight * (static_cast<float>(n) + 0.5f), layerHeight);
    if (GameObject* block = oil.get()) Stretch(*block, oilTop - oilThickness * 0.5f, oilThickness);
    if (GameObject* point = pointOil.get()) {
        Vec3 p = point->transform().position();
        p.y = oilTop + headReach;
        point->transform().SetPosition(p);
    }
    return oilTop;
}

}  // namespace drill
