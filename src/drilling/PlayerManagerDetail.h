#pragma once
// Small helpers shared by the run controller's source files.
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/core/Log.h"
#include "progress/RuntimeStorageData.h"
#include "tuning/SaturatingMath.h"

namespace drill::player_detail {

inline bool Contains(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

/// The live player record. It is read at app start; a missing one (a scene run on its own) gets the defaults.
inline PlayerSerializable& Player() {
    if (RuntimeStorageData::PLAYER == nullptr) {
        Debug::LogWarning("PlayerManager: no player record has been read; using a new one");
        RuntimeStorageData::PLAYER = std::make_unique<PlayerSerializable>();
    }
    return *RuntimeStorageData::PLAYER;
}

/// The vibration switch of the sound settings (off while no settings have been read).
inline bool VibrationOn() { return RuntimeStorageData::VibrateOn(); }

/// value × 3 within the int32 range.
inline std::int32_t Tripled(std::int32_t value) { return SaturatingAdd(value, SaturatingAdd(value, value)); }

}  // namespace drill::player_detail
