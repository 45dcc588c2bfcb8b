#include "content/SettingsPanel.h"

#include "content/Art.h"
#include "content/Ui.h"
#include "interface/AntiSpamClick.h"
#include "interface/TopUIControl.h"
#include "platform/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace drill::content {
namespace {
using namespace ui;

/// A switch: child 0 is its caption, child 1 the "off" mark (hidden while the setting is on).
Button* Switch(const char* name, Transform& panel, float y, const char* caption) {
    // Low buttons keep the captions small enough to stay inside the panel when it slides off the screen.
    Button* button = ButtonBox(name, panel, {0.f, y}, {160.f, 70.f}, art::kButton, caption);
    GameObject* off = &Box("Off", button->transform(), {0.f, 0.f}, {150.f, 12.f}, {0.85f, 0.15f, 0.12f, 1.f})->gameObject();
    off->SetActive(false);
    return button;
}
}  // namespace

void BuildSettings(Transform& topBar, Transform& canvas) {
    // The overlay catches every tap that lands on it, so nothing behind the open drop-down can be pressed. It
    // lies just under the top bar (which holds the drop-down and its button), over the rest of the screen.
    Image* mask = Box("DropMask", canvas, {0.f, 0.f}, {1080.f, 1920.f}, {0.f, 0.f, 0.f, 0.25f}, true);
    mask->gameObject().SetActive(false);
    mask->transform().SetSiblingIndex(topBar.GetSiblingIndex());

    // Open, the panel's x is 0 under its anchor; closed (180) it sits just past the right edge of the screen.
    GameObject* anchor = Panel("DropAnchor", topBar, {450.f, -330.f}, {180.f, 440.f});
    GameObject* panel = Panel("DropSetting", anchor->transform(), {180.f, 0.f}, {180.f, 440.f});
    Box("Back", panel->transform(), {0.f, 0.f}, {180.f, 440.f}, art::kPanel, true);
    auto* control = panel->AddComponent<TopUIControl>();
    control->DropMask = &mask->gameObject();
    control->DropSetting = panel->GetComponent<RectTransform>();
    const Ref<TopUIControl> ref = control;
    const char* names[] = {"BtnSound", "BtnMusic", "BtnVibrate"};
    const char* captions[] = {"SOUND", "MUSIC", "VIBRATE"};
    for (int i = 0; i < 3; ++i) {
        Button* b = Switch(names[i], panel->transform(), 140.f - 140.f * static_cast<float>(i), captions[i]);
        b->onClick.AddListener([ref, i] { if (ref) ref->BtnDrop(i); });
        (i == 0 ? control->BtnSound : i == 1 ? control->BtnMusic : control->BtnVibrate) = &b->gameObject();
    }

    Button* open = ButtonBox("BtnSetting", topBar, {460.f, -90.f}, {120.f, 80.f}, art::kButtonDecline, "SET");
    open->onClick.AddListener([ref] { if (ref) ref->BtnSetting(); });
    open->gameObject().AddComponent<AntiSpamClick>();
}

}  // namespace drill::content
