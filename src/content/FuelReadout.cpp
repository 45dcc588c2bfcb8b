#include "content/FuelReadout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Transform.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace drill::content {

void FuelReadout::Update() {
    const RectTransform* level = gas.get();
    if (level == nullptr) return;
    // The number follows the indicator's place alone: while the indicator stands still, nothing to do.
    const std::uint64_t stamp = level->transform().stamp();
    if (stamp == seenStamp_ && height == seenHeight_) return;
    Text* text = label.get();
    if (text == nullptr || height <= 0.f) return;
    seenStamp_ = stamp;
    seenHeight_ = height;
    // rounded up, so that a tank with a drop left never reads 0 %
    const int percent = static_cast<int>(std::ceil(std::clamp(level->anchoredPosition().y / height, 0.f, 1.f) * 100.f - 0.01f));
    if (percent == shown_) return;
    shown_ = percent;
    text->SetText(std::to_string(percent) + "%");
}

}  // namespace drill::content
