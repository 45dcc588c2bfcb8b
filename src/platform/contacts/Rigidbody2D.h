#pragma once
// Marks an object as a moving body for contacts: only pairs of shapes where at least one belongs to a body
// (a Rigidbody2D on the shape's object or an ancestor) are tested, so static scenery never meets itself.
// Shapes under the same body never meet each other. A disabled body counts as none.
#include "platform/core/Component.h"

namespace drill {

class Rigidbody2D : public Component {
public:
    /// Makes the shapes on this object and its children moving ones.
    void OnEnable() final;
    /// The shapes become static again; pairs that needed this body end at the next step.
    void OnDisable() final;
};

}  // namespace drill
