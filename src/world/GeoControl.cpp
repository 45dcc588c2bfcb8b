#include "world/GeoControl.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "progress/RuntimeStorageData.h"
#include "tuning/StaticVariable.h"

namespace drill {
namespace {

// The record is loaded at app start; a layer touched without it (a bare test scene) counts as level 1.
std::int32_t PlayerLevel() {
    if (RuntimeStorageData::PLAYER) return RuntimeStorageData::PLAYER->Level;
    Debug::LogError("GeoControl: the player record is not loaded; level 1 is used");
    return 1;
}

}  // namespace

float GeoControl::updateSpeedWithLevel() const { return StaticVariable::speedWithLand(PlayerLevel(), 1, 1.f); }

float GeoControl::speedScaleWithLayer() const {
    const float s = updateSpeedWithLevel();
    return s + s * 0.025f * static_cast<float>(index);
}

float GeoControl::updateSpeedTemperWithLevel() const {
    return speedTempBase + static_cast<float>(PlayerLevel()) * 0.035f;
}

void GeoControl::GetSpeed(float& speed, float& temp) const {
    speed = speedScaleWithLayer();
    temp = updateSpeedTemperWithLevel();
}

void GeoControl::InitializeMe() {
    if (SpriteRenderer* sprite = Sprite.get()) sprite->color = Random::ColorHSV();
}

}  // namespace drill
