/*
 * Plays a session by holding the handle while the drill is cool and letting go when it is hot, one
 * decision per call. The waits repeat that decision until a condition holds or the frame budget is
 * spent. Whether the handle is held is remembered between calls, so a wait that times out can
 * leave it held.
 */
#include "e2e/Driving.h"

#include <string>

#include "interface/HandleClicked.h"
#include "platform/ui/EventSystem.h"

namespace drill::test {

void Driver::Frame() {
    PlayerManager& p = s_.player();
    const float heat = p.maxTemper > 0.f ? p.temper / p.maxTemper : 0.f;
    if (holding_ && !p.Control->onPointerDown) holding_ = false;  // the game took the handle away
    // The two limits lie apart so the handle does not flicker: with a maximum of 50 it is let go
    // at 40 and taken again at 10. ReleaseHandle and HoldHandle step frames themselves, hence the
    // early returns.
    if (holding_ && heat >= 0.8f) {
        s_.ReleaseHandle();
        holding_ = false;
        return;
    }
    if (!holding_ && heat <= 0.2f && PointerScript::Ready("Control")) {
        s_.HoldHandle();
        holding_ = true;
        return;
    }
    if (holding_) s_.KeepPulling();
    s_.Step();
}
bool Driver::Until(const std::function<bool()>& done, double limit, const char* what) {
    const int frames = static_cast<int>(limit * 60.0 + 0.5);  // paused frames count: a wait always ends
    for (int frame = 0; !done(); ++frame) {
        if (frame > frames) {
            PlayerManager& p = s_.player();
            ADD_FAILURE() << "timed out driving until " << what << " (gas " << p.gas << "/" << p.maxGas << ", heat "
                          << p.temper << ", y " << p.sink->transform().position().y << ", update " << p.is_update
                          << ", handle " << p.Control->value << ", in front of it: "
                          << (EventSystem::Raycast(EventSystem::ScreenPointOf(p.Control->gameObject())) != nullptr
                                  ? EventSystem::Raycast(EventSystem::ScreenPointOf(p.Control->gameObject()))->name()
                                  : std::string("nothing"))
                          << ", active " << p.Control->gameObject().activeInHierarchy() << ")";
            return false;
        }
        Frame();
    }
    // Leaves the handle free for the caller, at the cost of one more frame after the condition
    // held.
    if (holding_) s_.ReleaseHandle();
    holding_ = false;
    return true;
}

bool Driver::ToTheOil(double limit) {
    const PlayerManager& p = s_.player();
    return Until(
        [&] {
            if (PointerScript::Ready("OutofFuelPopup/BtnAds")) PointerScript::Tap("OutofFuelPopup/BtnAds");
            return p.is_victory;
        },
        limit, "the oil");
}

}  // namespace drill::test
