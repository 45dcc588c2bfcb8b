#include "content/HandPicture.h"

#include "content/HandleHint.h"
#include "platform/core/GameObject.h"
#include "platform/draw/SpriteRenderer.h"

namespace drill::content {

void HandPicture::OnEnable() { LateUpdate(); }

void HandPicture::LateUpdate() {
    if (auto* sprite = gameObject().GetComponent<SpriteRenderer>()) sprite->SetEnabled(!HandleHint::AnyShowing());
}

}  // namespace drill::content
