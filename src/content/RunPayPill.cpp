#include "content/RunPayPill.h"

#include <string>

#include "drilling/PlayerManager.h"
#include "tuning/StaticVariable.h"
#include "frame/Services.h"
#include "interface/GameUIManager.h"
#include "platform/ui/Graphic.h"
#include "progress/RuntimeStorageData.h"
#include "drilling/GameManager.h"

namespace drill::content {
namespace {

template <class T>
void FindOnce(Ref<T>& ref) {
    T* found = nullptr;
    if (!ref && Services::Find(found)) ref = found;
}

}  // namespace

std::int32_t RunPayPill::RunPays(const GameUIManager& ui, const PlayerManager& player, const GameManager& level) {
    if (ui.runPaid) return 0;
    const std::int32_t gameLevel = RuntimeStorageData::PLAYER != nullptr ? RuntimeStorageData::PLAYER->Level : 1;
    // The level is raised at the oil's contact, and the victory pays the reward of the level it raised to.
    if (player.is_victory) return StaticVariable::rewardGame(gameLevel);
    return StaticVariable::rewardWithDistance(gameLevel, level.distanceWithLevel, level.distanceMaxWithLevel);
}

void RunPayPill::Update() {
    const GameUIManager* ui = ui_.get();
    const PlayerManager* player = player_.get();
    const GameManager* level = level_.get();
    if (ui == nullptr || player == nullptr || level == nullptr) {
        // The scene's services come up over its first frames; until they all have, the pill stays as built.
        FindOnce(ui_);
        FindOnce(player_);
        FindOnce(level_);
        ui = ui_.get();
        player = player_.get();
        level = level_.get();
        if (ui == nullptr || player == nullptr || level == nullptr) return;
    }
    const std::int32_t pays = RunPays(*ui, *player, *level);
    if (pays == shown_) return;
    shown_ = pays;
    if (Text* text = amount.get()) text->SetText(std::to_string(pays) + "$");
}

}  // namespace drill::content
