#pragma once
// Keeps a label at "Level N" with the player's level, for the menu: it is written when the record is read and
// again whenever the level changes. Reads the saved record only.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace drill {
class Text;
}

namespace drill::content {

class LevelBadge : public Component {
public:
    /// The label to keep current (scene setting).
    Ref<Text> label;

    void Update() override;

private:
    std::int32_t shown_ = 0;  // the level last written, 0 before the record is read
};

}  // namespace drill::content
