/*
 * Reads a label by pointer or Ref where Text's full definition is visible.
 */
#include "support/InterfaceTexts.h"

#include "platform/ui/Graphic.h"

namespace drill::test {

const std::string& TextOf(const Text* text) { return text->text(); }

const std::string& TextOf(const Ref<Text>& text) { return text->text(); }

}  // namespace drill::test
