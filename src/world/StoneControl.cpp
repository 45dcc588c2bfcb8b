#include "world/StoneControl.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "progress/RuntimeStorageData.h"

namespace drill {
namespace {

// The record is loaded at app start; a stone touched without it (a bare test scene) counts as level 1.
std::int32_t PlayerLevel() {
    if (RuntimeStorageData::PLAYER) return RuntimeStorageData::PLAYER->Level;
    Debug::LogError("StoneControl: the player record is not loaded; level 1 is used");
    return 1;
}

}  // namespace

void StoneControl::Init(std::int32_t key, PoolName name) {
    StoneName = name;
    Key = key;
}

void StoneControl::GetSpeed(float& speed, float& tempRate) const {
    speed = updateSpeedWithLevel();
    tempRate = updateSpeedTemperWithLevel();
}

float StoneControl::updateSpeedWithLevel() const { return 2.f; }

float StoneControl::updateSpeedTemperWithLevel() const {
    return temp + static_cast<float>(PlayerLevel()) * 0.035f;
}

std::int32_t StoneControl::updateHeathWithLevel() const { return Random::Range(2, 4); }

void StoneControl::OnAddCoinbyStone() {
    const std::int32_t a = Random::Range(5, 10);
    // Formed in 64 bits so no level overflows it; with a <= 9 the bonus (at most 0.9 x 2^31) and the sum
    // stay inside int32, so the truncating conversion and the addition are exact.
    const std::int64_t product = std::int64_t{a} * PlayerLevel();
    const auto bonus = static_cast<std::int32_t>(static_cast<float>(product) * 0.1f);
    Dollar = a + bonus;
}

Transform& StoneControl::GetTransform() {
    if (trans == nullptr) trans = &transform();
    return *trans;
}

}  // namespace drill
