#pragma once
// Clips what its children draw to its own interface rectangle, as a gauge's tank clips its filling.
#include "platform/core/Component.h"

namespace drill {

class RectMask : public Component {};

}  // namespace drill
