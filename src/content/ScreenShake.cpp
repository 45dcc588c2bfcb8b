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

// One routine for the component's life, rather than one per frame pushed: a drilling frame allocates nothing.
void ScreenShake::OnEnable() { StartRoutine(PutBack()); }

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
}

Routine ScreenShake::PutBack() {
    for (;;) {
        co_await EndOfFrame{};
        if (!pushed_) continue;
        pushed_ = false;
        transform().SetPosition(place_);
    }
}

}  // namespace drill::content
