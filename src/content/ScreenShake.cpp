#include "content/ScreenShake.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace drill::content {
namespace {

Ref<ScreenShake>& Current() {
    static Ref<ScreenShake> shake;
    return shake;
}

}  // namespace

void ScreenShake::Kick(float seconds) {
    if (ScreenShake* shake = Current().get()) {
        if (shake->left_ <= 0.f) shake->elapsed_ = 0.f;
        shake->left_ = std::max(shake->left_, seconds);
    }
}

void ScreenShake::Awake() { Current() = this; }

// A view left pushed when the object was switched off is put back at the end of the frame it comes back in.
void ScreenShake::OnEnable() {
    if (pushed_) StartPutBack();
}

// Deactivation stops the routine; one is started again by the next push.
void ScreenShake::OnDisable() { puttingBack_ = false; }

// One routine for a whole shake, started by its first push and ended after the push of its last frame was
// undone: the frames without a shake resume nothing. Its frame comes from the routines' pool, so a drilling
// frame allocates nothing.
void ScreenShake::StartPutBack() {
    puttingBack_ = true;
    StartRoutine(PutBack());
}

void ScreenShake::OnDestroy() {
    if (Current().get() == this) Current() = Ref<ScreenShake>{};
}

void ScreenShake::LateUpdate() {
    if (left_ <= 0.f) return;
    const float dt = Time::deltaTime();
    left_ -= dt;
    elapsed_ += dt;
    // a fixed pattern, fading as the shake ends: no random numbers are drawn for it
    const float fade = std::clamp(left_ / 0.15f, 0.f, 1.f);
    place_ = transform().position();
    const Vec3 push{amplitude * fade * std::sin(elapsed_ * 90.f), amplitude * fade * std::cos(elapsed_ * 70.f), 0.f};
    transform().SetPosition(place_ + push);
    pushed_ = true;
    if (!puttingBack_) StartPutBack();
}

Routine ScreenShake::PutBack() {
    do {
        co_await EndOfFrame{};
        if (!pushed_) continue;
        pushed_ = false;
        transform().SetPosition(place_);
    } while (left_ > 0.f);
    puttingBack_ = false;
}

}  // namespace drill::content
