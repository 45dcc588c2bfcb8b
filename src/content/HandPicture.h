#pragma once
// The picture of the tutorial hand that the pool hands out: it fades in over its first moments on screen (its
// first frame is never a half-made picture), and it is hidden while the HUD's steering hint shows its own hand,
// so that one hand at a time points at the handle. Drawing only: the object, its place and its timing are the
// game's.
#include "platform/core/Component.h"

namespace drill::content {

class HandPicture : public Component {
public:
    /// Seconds of game time the hand takes to fade in.
    static constexpr float kFadeSeconds = 0.2f;

    void OnEnable() override;
    void LateUpdate() override;

private:
    float shown_ = 0.f;  // seconds since the hand was taken from the pool
};

}  // namespace drill::content
