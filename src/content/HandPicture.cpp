/*
 * Each frame, the sprite's alpha follows the time since enabling, and its visibility follows the
 * count of showing hints in HandleHint.
 */
#include "content/HandPicture.h"

#include <algorithm>

#include "content/HandleHint.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/draw/SpriteRenderer.h"

namespace drill::content {

void HandPicture::OnEnable() {
    shown_ = 0.f;
    // Applied at once, so a reused hand doesn't keep its last alpha.
    LateUpdate();
}

void HandPicture::LateUpdate() {
    auto* sprite = gameObject().GetComponent<SpriteRenderer>();
    if (sprite == nullptr) return;
    sprite->SetEnabled(!HandleHint::AnyShowing());
    sprite->color.a = std::clamp(shown_ / kFadeSeconds, 0.f, 1.f);
    shown_ += Time::deltaTime();
}

}  // namespace drill::content
