#pragma once
// The settings drop-down: a panel that slides in and out, with switches for sound effects, music and vibration.
// Each switch's second child is its "off" mark, shown while that setting is off.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace drill {

class GameObject;
class MusicManager;
class RectTransform;
class SoundManager;

class TopUIControl : public Component {
public:
    /// Overlay shown while the drop-down is open or opening.
    Ref<GameObject> DropMask;
    /// The sliding panel; its anchored x is 180 when closed and 0 when open.
    Ref<RectTransform> DropSetting;
    /// The drop-down is open (changes only when a slide ends).
    bool isActive = false;
    Ref<GameObject> BtnSound;
    Ref<GameObject> BtnMusic;
    Ref<GameObject> BtnVibrate;
    Ref<drill::SoundManager> SoundManager;
    Ref<drill::MusicManager> MusicManager;
    float elapsedTime = 0.f;
    /// Duration of a slide in seconds. Usually 0.3.
    float waitTime = 0.3f;

    void Start() override;
    /// Opens the drop-down when closed, closes it when open.
    void BtnSetting();
    /// Flips one setting: 0 sound effects, 1 music, 2 vibration; any other index does nothing.
    void BtnDrop(int index);

private:
    static constexpr float kClosedX = 180.f;
    Routine StartUp();
    Routine Slide(float from, float to, bool opening);
    static void ShowOffMark(const Ref<GameObject>& button, bool off);
};

}  // namespace drill
