#include "frame/SceneInvocation.h"

#include <exception>
#include <string>
#include <vector>

#include "frame/DbService.h"
#include "frame/Events.h"
#include "frame/GeneralEvent.h"
#include "frame/Services.h"
#include "platform/core/Log.h"

namespace drill {

void SceneInvocation::InitializeAllServices() {
    std::vector<DbService*> listed;
    Services::GetAllServices<DbService>(listed);
    // An OnInit may destroy another service; checked references skip it instead of touching it.
    const std::vector<Ref<DbService>> services(listed.begin(), listed.end());
    std::string stage;  // what was running, for the error line
    try {
        for (const Ref<DbService>& service : services) {
            DbService* s = service.get();
            if (s == nullptr) continue;
            stage = "OnInit of " + s->name();
            s->InitializeService();
        }
        stage = "AllServiceLoaded";
        Events::TriggerEvent(GeneralEvent::AllServiceLoaded{});
    } catch (const std::exception& e) {
        Debug::LogError("Scene start-up stopped in " + stage + ": " + e.what());
    } catch (...) {
        Debug::LogError("Scene start-up stopped in " + stage + ": unknown failure");
    }
}

}  // namespace drill
