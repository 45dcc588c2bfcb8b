#include "interface/AntiSpamClick.h"

#include "frame/WaitForSecondCache.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"

namespace drill {

void AntiSpamClick::Start() {
    button = GetComponent<drill::Button>();
    if (!button) return;
    // Added on the first frame, so it runs after the handlers the scene bound to the button.
    button->onClick.AddListener([self = Ref<AntiSpamClick>(this)] {
        AntiSpamClick* me = self.get();
        if (me == nullptr || !me->button) return;
        me->button->interactable = false;
        me->StartRoutine(me->Reenable());
    });
}

Routine AntiSpamClick::Reenable() {
    co_await WaitForSecondCache::GetWFSCache(0.5f);
    if (drill::Button* b = button.get()) b->interactable = true;
}

}  // namespace drill
