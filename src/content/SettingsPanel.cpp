#include "content/SettingsPanel.h"

#include "content/Art.h"
#include "content/Ui.h"
#include "interface/AntiSpamClick.h"
#include "interface/BackKey.h"
#include "interface/TopUIControl.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace drill::content {
namespace {
using namespace ui;

// A switch is a rounded tile with its icon above its name, both inside the tile with a margin all round.
constexpr float kTile = 150.f;
constexpr float kTileRadius = 34.f;

/// A switch: child 0 is its icon, child 1 the "off" look (hidden while the setting is on), child 2 its name.
/// Off, a grey veil covers the tile and a red cross lies over the icon.
Button* Switch(const char* name, Transform& panel, float y, const char* caption, const char* icon) {
    Button* button = ButtonBox(name, panel, {0.f, y}, {kTile, kTile}, Look::Light, "");
    Image* face = button->gameObject().GetComponent<Image>();
    face->color = art::kButton;
    face->cornerRadius = kTileRadius;
    Icon("Icon", button->transform(), {0.f, 22.f}, {72.f, 72.f}, icon);
    Image* veil = Box("Off", button->transform(), {0.f, 0.f}, {kTile, kTile}, art::Hex(0x9A9CA6, 0.82f));
    veil->cornerRadius = kTileRadius;
    Icon("Cross", veil->transform(), {0.f, 22.f}, {70.f, 70.f}, "icon/off");
    veil->gameObject().SetActive(false);
    Caption("Name", button->transform(), {0.f, -44.f}, {kTile - 34.f, 36.f}, caption, art::kText)->fontSize = 0.9f;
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
    GameObject* panel = Panel("DropSetting", anchor->transform(), {180.f, 0.f}, {180.f, 520.f});
    // The card reaches from just under the gear down past the last switch, 15 units round each tile.
    Card("Back", panel->transform(), {0.f, -80.f}, {180.f, 520.f}, art::kPanel, true);
    auto* control = panel->AddComponent<TopUIControl>();
    // On the canvas, which stays shown when the top bar is hidden, so the key also reaches the popups.
    canvas.gameObject().AddComponent<BackKey>()->dropDown = control;
    control->DropMask = &mask->gameObject();
    control->DropSetting = panel->GetComponent<RectTransform>();
    const Ref<TopUIControl> ref = control;
    const char* names[] = {"BtnSound", "BtnMusic", "BtnVibrate"};
    const char* captions[] = {"SOUND", "MUSIC", "VIBRATE"};
    const char* icons[] = {"icon/sound", "icon/music", "icon/vibrate"};
    for (int i = 0; i < 3; ++i) {
        Button* b = Switch(names[i], panel->transform(), 90.f - 170.f * static_cast<float>(i), captions[i], icons[i]);
        b->onClick.AddListener([ref, i] { if (ref) ref->BtnDrop(i); });
        (i == 0 ? control->BtnSound : i == 1 ? control->BtnMusic : control->BtnVibrate) = &b->gameObject();
    }

    Button* open = ButtonBox("BtnSetting", topBar, {460.f, -90.f}, {110.f, 110.f}, Look::Light, "");
    Icon("Icon", open->transform(), {0.f, 4.f}, {74.f, 74.f}, "icon/gear");
    open->onClick.AddListener([ref] { if (ref) ref->BtnSetting(); });
    open->gameObject().AddComponent<AntiSpamClick>();
}

}  // namespace drill::content
