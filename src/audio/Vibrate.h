#pragma once
// A marker component of the vibration feature; it holds nothing and does nothing.
#include "platform/core/Component.h"

namespace drill {

class Vibrate : public Component {};

}  // namespace drill
