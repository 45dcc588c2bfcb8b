/*
 * Lets the first instance of each concrete type register and persist, while later copies remove
 * themselves.
 */
#include "frame/DbSingletonService.h"

#include <typeinfo>

#include "frame/Services.h"
#include "platform/core/GameObject.h"

namespace drill {

void DbSingletonService::CreateService() {
    if (Services::ContainsService(typeid(*this))) {
        // Must be set for DestroyService, which would otherwise unregister on behalf of a copy
        // that never registered.
        duplicated = true;
        GameObject::Destroy(&gameObject());
        return;
    }
    Services::Register(this);
    OnRegisterServices();
    OnAwake();
    GameObject::DontDestroyOnLoad(&gameObject());
    OnSetSingleton();
}

void DbSingletonService::DestroyService() {
    if (duplicated) return;  // the first instance keeps its registration
    Services::Unregister(this);
    OnObjectDestroyed();
}

}  // namespace drill
