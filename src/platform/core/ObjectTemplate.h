#pragma once
// A recipe for an object tree, registered by resource path (what a phone engine keeps as a prefab file).
#include <functional>
#include <string>

namespace drill {

class GameObject;
class Transform;

/// Everything needed to make a new copy of an object tree.
struct ObjectTemplate {
    /// The name every copy's root object gets.
    std::string name;
    /// Creates the tree under `parent` (nullptr: at the scene's root) — objects, components and their
    /// fields — and returns its root. Components' creation hooks run only after it returns.
    std::function<GameObject*(Transform* parent)> build;
};

}  // namespace drill
