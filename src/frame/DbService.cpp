/*
 * The final engine hooks forward to private virtuals, so a subclass can replace the registration
 * sequence but not bypass it.
 */
#include "frame/DbService.h"

#include "frame/Services.h"

namespace drill {

void DbService::Awake() { CreateService(); }

void DbService::OnDestroy() { DestroyService(); }

void DbService::CreateService() {
    Services::Register(this);
    OnRegisterServices();
    OnAwake();
}

void DbService::DestroyService() {
    Services::Unregister(this);
    OnObjectDestroyed();
}

}  // namespace drill
