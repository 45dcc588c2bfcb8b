/*
 * Polls the saved level each frame and rewrites the label only when it differs from the last one
 * written, doing nothing while label or record is missing.
 */
#include "content/LevelBadge.h"

#include <string>

#include "platform/ui/Graphic.h"
#include "progress/RuntimeStorageData.h"

namespace drill::content {

void LevelBadge::Update() {
    Text* text = label.get();
    if (text == nullptr || RuntimeStorageData::PLAYER == nullptr) return;
    const std::int32_t level = RuntimeStorageData::PLAYER->Level;
    if (level == shown_) return;
    shown_ = level;
    text->SetText("Level " + std::to_string(level));
}

}  // namespace drill::content
