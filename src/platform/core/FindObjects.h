#pragma once
// GameObject::FindObjectOfType and FindObjectsOfType. They walk every scene of the engine, so they are defined
// here, with the engine and the scene, rather than in GameObject.h.
#include <vector>

#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace drill {

template <class T>
T* GameObject::FindObjectOfType() {
    T* found = nullptr;
    Engine::Current().ForEachScene([&](const Scene& s) {
        if (found != nullptr) return;
        for (const auto& o : s.objects())
            if (o->activeInHierarchy())
                if (T* t = o->GetComponent<T>()) {
                    found = t;
                    return;
                }
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType() {
    std::vector<T*> out;
    Engine::Current().ForEachScene([&](const Scene& s) {
        for (const auto& o : s.objects())
            if (o->activeInHierarchy())
                for (const auto& c : o->components())
                    if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && c->IsAlive()) out.push_back(t);
    });
    return out;
}

}  // namespace drill
