#pragma once
// Object templates by resource path (e.g. "Prefabs/Stone/" + name), and making objects from them.
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/core/ObjectTemplate.h"

namespace drill {

class GameObject;
class Transform;

/// The process-wide template registry. Frame-loop thread only.
class Resources {
public:
    Resources() = delete;

    /// Stores `objectTemplate` under `path`, replacing a template registered there before (pointers from
    /// Load keep pointing at the path's current template).
    static void Register(std::string path, ObjectTemplate objectTemplate);
    /// The template registered under exactly `path`, or nullptr with the warning "Resource not found: <path>".
    /// The pointer stays valid until Clear.
    [[nodiscard]] static const ObjectTemplate* Load(std::string_view path);
    /// Makes a copy of the template under `parent`: builds the tree, names its root exactly as the template,
    /// places it at the world `position` and, unless `rotation` is the all-zero "no rotation" value, gives it
    /// that world rotation; only then do the creation hooks of the whole tree run. Returns the root, or nullptr
    /// (with an error line) when the template cannot build one. Needs a running engine.
    static GameObject* Instantiate(const ObjectTemplate& objectTemplate, Vec3 position, Quaternion rotation = {},
                                   Transform* parent = nullptr);
    /// Forgets every template. For tests and content reloads.
    static void Clear();
};

}  // namespace drill
