#include "content/FuelReadout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace drill::content {

void FuelReadout::Update() {
    const RectTransform* level = gas.get();
    Text* text = label.get();
    if (level == nullptr || text == nullptr || height <= 0.f) return;
    // rounded up, so that a tank with a drop left never reads 0 %
    const int percent = static_cast<int>(std::ceil(std::clamp(level->anchoredPosition().y / height, 0.f, 1.f) * 100.f - 0.01f));
    if (percent == shown_) return;
    shown_ = percent;
    text->SetText(std::to_string(percent) + "%");
}

}  // namespace drill::content
