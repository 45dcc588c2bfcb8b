#pragma once
// The drill head: its picture, contact shape, bit looks, smoke and debris. The GAME scene hangs one under the
// drill string; the broken-head template is a copy of it.
#include <string>

namespace drill {
class GameObject;
class Transform;
}  // namespace drill

namespace drill::content {

GameObject* BuildDrillHead(const std::string& name, Transform* parent);

}  // namespace drill::content
