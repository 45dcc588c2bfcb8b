#pragma once
// Reading an interface text without including the interface graphics' header: the drilling tests read a few
// labels of the scenes their fixtures build, so they need not rebuild when the graphics' header changes.
#include <string>

#include "platform/core/Object.h"

namespace drill {
class Text;
}  // namespace drill

namespace drill::test {

/// What `text` shows.
const std::string& TextOf(const Text* text);
/// What the referenced text shows; stops the program, as any checked reference does, once it is gone.
const std::string& TextOf(const Ref<Text>& text);

}  // namespace drill::test
