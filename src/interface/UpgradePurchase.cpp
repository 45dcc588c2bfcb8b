#include "interface/UpgradePurchase.h"

#include "audio/SoundManager.h"
#include "progress/Manager.h"
#include "progress/RuntimeStorageData.h"
#include "tuning/SaturatingMath.h"

namespace drill {

bool BuyUpgrade(Manager& wallet, SoundManager* sound, UpgradePart part, UpgradePrice priceOf) {
    std::int32_t& level = RuntimeStorageData::PLAYER->countersink.*part;
    if (!wallet.UseDollar(priceOf(level))) return false;
    if (sound != nullptr) sound->PlayOnShot(Sound::UPGRADE_SUCCES_SOUND, 0.5f);
    level = SaturatingAdd(level, 1);
    // Saved at once: a crash or a kill must not take back what the player paid for.
    RuntimeStorageData::SaveAllData();
    return true;
}

}  // namespace drill
