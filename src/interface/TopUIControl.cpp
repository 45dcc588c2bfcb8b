/*
 * Runs the settings panel: its slide in and out, and the switches for sound, music and vibration.
 * StartUp waits for the sound service and then the music service, and sets the off marks once it
 * has both. BtnSetting picks the direction from isActive, which a slide changes only when it ends.
 */
#include "interface/TopUIControl.h"

#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "frame/Services.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/ui/RectTransform.h"
#include "platform/core/Time.h"
#include "progress/RuntimeStorageData.h"

namespace drill {

void TopUIControl::Start() { StartRoutine(StartUp()); }

Routine TopUIControl::StartUp() {
    drill::SoundManager* sound = nullptr;
    // The lambda holds a reference to a local, which stays valid while waiting because it lives in
    // the coroutine's frame.
    co_await Until{[&sound] { return Services::Find(sound); }};
    SoundManager = sound;
    drill::MusicManager* music = nullptr;
    co_await Until{[&music] { return Services::Find(music); }};
    MusicManager = music;
    ShowOffMark(BtnSound, !sound->isEnable());
    ShowOffMark(BtnMusic, !music->isEnable());
    ShowOffMark(BtnVibrate, !RuntimeStorageData::VibrateOn());
}

void TopUIControl::ShowOffMark(const Ref<GameObject>& button, bool off) {
    // The mark is the button's second child, and it is visible while the switch is off.
    if (GameObject* b = button.get())
        if (Transform* mark = b->transform().GetChild(1)) mark->gameObject().SetActive(off);
}

void TopUIControl::BtnSetting() {
    if (!isActive) {
        if (GameObject* mask = DropMask.get()) mask->SetActive(true);
        StartRoutine(Slide(kClosedX, 0.f, true));
    } else {
        StartRoutine(Slide(0.f, kClosedX, false));
    }
}

// Two slides started one after the other share `elapsedTime`: each frame both advance it.
Routine TopUIControl::Slide(float from, float to, bool opening) {
    const auto place = [this](float x) {
        if (RectTransform* panel = DropSetting.get()) panel->SetAnchoredPosition({x, panel->anchoredPosition().y});
    };
    place(from);
    elapsedTime = 0.f;
    while (elapsedTime < waitTime) {
        // Linear in time: with half of waitTime gone, an opening panel stands at half of kClosedX.
        place(from + (to - from) * (elapsedTime / waitTime));
        elapsedTime += Time::deltaTime();
        co_await NextFrame{};
    }
    co_await NextFrame{};
    // The loop ends without placing the panel at its full distance, so the exact end position is
    // set here.
    place(to);
    isActive = opening;
    if (!opening)
        if (GameObject* mask = DropMask.get()) mask->SetActive(false);
}

void TopUIControl::BtnDrop(int index) {
    // Without a sound record there is nothing to switch (every switch reads as off until it is read).
    if (RuntimeStorageData::SOUND == nullptr) return;
    auto& sound = *RuntimeStorageData::SOUND;
    switch (index) {
        case 0:
            if (drill::SoundManager* s = SoundManager.get()) s->Turn(!sound.isSound);
            // The record is read again after Turn, so the mark follows its current state even if
            // no service was there to switch.
            ShowOffMark(BtnSound, !sound.isSound);
            break;
        case 1:
            if (drill::MusicManager* m = MusicManager.get()) m->Turn(!sound.isMusic);
            ShowOffMark(BtnMusic, !sound.isMusic);
            break;
        case 2:
            // Vibration goes through no service here; sound is a reference, so this flips the
            // shared record itself.
            sound.isVibrate = !sound.isVibrate;
            ShowOffMark(BtnVibrate, !sound.isVibrate);
            break;
        default: break;
    }
}

}  // namespace drill
