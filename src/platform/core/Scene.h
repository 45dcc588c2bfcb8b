#pragma once
// A loaded scene: it owns its game objects.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace drill {

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& name() const { return name_; }
    /// Position in the build list; -1 for the scene that holds objects kept across loads.
    [[nodiscard]] int buildIndex() const { return buildIndex_; }
    [[nodiscard]] bool isLoaded() const { return loaded_; }
    /// Every live object of the scene, in creation order.
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    void GetRootGameObjects(std::vector<GameObject*>& out) const {
        for (const auto& o : objects_)
            if (o->transform().parent() == nullptr) out.push_back(o.get());
    }

private:
    friend class Engine;
    friend class GameObject;
    std::string name_;
    int buildIndex_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace drill
