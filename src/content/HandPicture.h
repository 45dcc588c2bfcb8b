#pragma once
// The picture of the tutorial hand that the pool hands out: hidden while the HUD's steering hint shows its own
// hand, so that one hand at a time points at the handle. Drawing only: the object, its place and its timing
// are the game's.
#include "platform/core/Component.h"

namespace drill::content {

class HandPicture : public Component {
public:
    void OnEnable() override;
    void LateUpdate() override;
};

}  // namespace drill::content
