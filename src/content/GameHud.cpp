// The drilling scene's interface: top bar (wallet, level, depth), centre (play button, fuel and heat gauges,
// steering handle, fuel-for-a-video offer), bottom (upgrade buttons), and the run popups over a dimmed
// background. Names follow the fields of the interface classes, which is also how scripts address them.
#include <string>

#include "content/Art.h"
#include "content/GameContent.h"
#include "content/SettingsPanel.h"
#include "content/Ui.h"
#include "drilling/HandleClicked.h"
#include "interface/BackgroundPopup.h"
#include "interface/DeadPopup.h"
#include "interface/DrillOverheatedPopup.h"
#include "interface/GameUIManager.h"
#include "interface/MainButton.h"
#include "interface/OopsPopup.h"
#include "interface/OutofFuelPopup.h"
#include "interface/PointConvert.h"
#include "interface/TemperatureControl.h"
#include "interface/VictoryPopup.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "progress/ButtonUpgrade.h"

namespace drill::content {
namespace {
using namespace ui;

constexpr int kHeatSegments = 8;

ButtonUpgrade* UpgradeButton(const std::string& name, Transform& parent, float x, const std::string& caption) {
    Button* button = ButtonBox(name, parent, {x, 0.f}, {300.f, 220.f}, art::kButton, "");
    Transform& t = button->transform();
    Label("Name", t, {0.f, 70.f}, {280.f, 60.f}, caption);
    auto* upgrade = button->gameObject().AddComponent<ButtonUpgrade>();
    upgrade->btn = button;
    upgrade->level = Label("LevelText", t, {0.f, 0.f}, {280.f, 60.f}, "Level 1");
    upgrade->price = Label("PriceText", t, {0.f, -70.f}, {280.f, 60.f}, "100$");
    upgrade->canUpgrade = &Box("CanUpgrade", t, {120.f, 90.f}, {50.f, 50.f}, art::kButtonAds)->gameObject();
    return upgrade;
}

void BuildTopUI(GameUIManager& ui, Transform& canvas) {
    GameObject* top = Panel("TopUI", canvas, {0.f, 820.f}, {1080.f, 260.f});
    ui.TopUI = top;
    ui.tDollar = Label("Dollar", top->transform(), {-380.f, 60.f}, {300.f, 80.f}, "0$");
    ui.Level = Label("Level", top->transform(), {0.f, 60.f}, {300.f, 80.f}, "Level 1");
    ui.tDollarinGame = Label("DollarInGame", top->transform(), {380.f, 60.f}, {300.f, 80.f}, "0$");
    ui.Kilomet = Label("Kilomet", top->transform(), {0.f, -20.f}, {300.f, 70.f}, "0KM");
    // The depth marker slides along a bar 294 units long, starting at the bar's left end.
    GameObject* depth = Panel("ObjectDepth", top->transform(), {-147.f, -90.f}, {300.f, 30.f});
    ui.ObjectDepth = depth;
    Box("Track", depth->transform(), {147.f, 0.f}, {300.f, 12.f}, {1.f, 1.f, 1.f, 0.4f});
    ui.DepthRunning = Box("DepthRunning", depth->transform(), {0.f, 0.f}, {30.f, 30.f}, art::kButton);
    BuildSettings(top->transform(), canvas);
    Button* home = ButtonBox("BtnHome", top->transform(), {-460.f, -90.f}, {120.f, 80.f}, art::kButtonDecline, "HOME");
    auto* handler = home->gameObject().AddComponent<MainButton>();
    home->onClick.AddListener([h = Ref<MainButton>(handler)] { if (h) h->BtnHome(); });
}

HandleClicked* BuildHandle(Transform& parent) {
    GameObject* control = Panel("ObjectControl", parent, {380.f, -420.f}, {200.f, 420.f});
    Box("Slot", control->transform(), {0.f, -70.f}, {60.f, 300.f}, {0.f, 0.f, 0.f, 0.35f});
    GameObject* ghost = Panel("HandleFake", control->transform(), {0.f, 0.f}, {10.f, 10.f});
    Image* knob = Box("Control", control->transform(), {0.f, 0.f}, {170.f, 120.f}, art::kButton, true);
    auto* handle = knob->gameObject().AddComponent<HandleClicked>();
    handle->HandleFake = ghost;
    handle->offset = 0.f;
    return handle;
}

TemperatureControl* BuildHeatGauge(Transform& parent) {
    GameObject* gauge = Panel("TemperatureControl", parent, {-300.f, -420.f}, {80.f, 420.f});
    // Segments from the bottom up; each one's first child is its cover (shown = dark). Children are read
    // last to first, so the first child is the top segment.
    for (int i = kHeatSegments - 1; i >= 0; --i) {
        const float y = -180.f + 50.f * static_cast<float>(i);
        const Color lit{1.f, 0.85f - 0.1f * static_cast<float>(i), 0.1f, 1.f};
        Image* segment = Box("Segment-" + std::to_string(i + 1), gauge->transform(), {0.f, y}, {70.f, 40.f}, lit);
        Box("Cover", segment->transform(), {0.f, 0.f}, {70.f, 40.f}, {0.15f, 0.15f, 0.18f, 1.f});
    }
    auto* heat = gauge->AddComponent<TemperatureControl>();
    Text* limitLabel = Label("Limit", parent, {-300.f, -140.f}, {200.f, 60.f}, "HOT!", {1.f, 0.2f, 0.1f, 1.f});
    GameObject* limit = &limitLabel->gameObject();
    limit->SetActive(false);
    heat->temper_limited = limit;
    return heat;
}


void BuildCenterUI(GameUIManager& ui, Transform& canvas) {
    GameObject* centre = Panel("CenterUI", canvas, {0.f, 0.f}, {1080.f, 1400.f});
    ui.CenterUI = centre;
    Transform& c = centre->transform();

    GameObject* play = Panel("ObjectPlay", c, {0.f, -150.f}, {420.f, 200.f});
    ui.ObjectPlay = play;
    Button* btnPlay = ButtonBox("BtnPlay", play->transform(), {0.f, 0.f}, {400.f, 180.f}, art::kButton, "PLAY");
    auto* main = btnPlay->gameObject().AddComponent<MainButton>();
    btnPlay->onClick.AddListener([m = Ref<MainButton>(main)] { if (m) m->BtnPlay(); });

    // The fuel gauge: the level indicator `Gas` rises 282 units from empty to full.
    GameObject* fuel = Panel("ObjectFuel", c, {-430.f, -420.f}, {90.f, 320.f});
    ui.ObjectFuel = fuel;
    Box("Tank", fuel->transform(), {0.f, 0.f}, {90.f, 320.f}, {0.f, 0.f, 0.f, 0.35f});
    GameObject* gasRoot = Panel("GasZero", fuel->transform(), {0.f, -141.f}, {80.f, 10.f});
    ui.Gas = Box("Gas", gasRoot->transform(), {0.f, 282.f}, {80.f, 16.f}, {0.95f, 0.75f, 0.1f, 1.f})
                 ->gameObject()
                 .GetComponent<RectTransform>();

    ui.TemperatureControl = BuildHeatGauge(c);
    HandleClicked* handle = BuildHandle(c);
    ui.Control = handle;
    ui.ObjectControl = handle->transform().parent() != nullptr ? &handle->transform().parent()->gameObject() : nullptr;

    Button* adsFuel = ButtonBox("ObjAdsFuel", c, {0.f, 200.f}, {420.f, 150.f}, art::kButtonAds, "FREE FUEL");
    ui.ObjAdsFuel = &adsFuel->gameObject();
    adsFuel->gameObject().SetActive(false);
    Text* hint = Label("ObjFreeFuel", c, {0.f, 320.f}, {600.f, 80.f}, "Watch a video for fuel!");
    ui.ObjFreeFuel = &hint->gameObject();
    hint->gameObject().SetActive(false);
}

void BuildBotUI(GameUIManager& ui, Transform& canvas) {
    GameObject* bottom = Panel("BotUI", canvas, {0.f, -800.f}, {1080.f, 260.f});
    ui.BotUI = bottom;
    ui.BtnDrill = UpgradeButton("BtnDrill", bottom->transform(), -340.f, "DRILL");
    ui.BtnCooler = UpgradeButton("BtnCooler", bottom->transform(), 0.f, "COOLER");
    ui.BtnFuel = UpgradeButton("BtnFuel", bottom->transform(), 340.f, "FUEL");
}

/// The common frame of a popup: hidden, with an opacity group, a panel and a title.
GameObject* PopupFrame(const std::string& name, Transform& container, const std::string& title) {
    GameObject* popup = Panel(name, container, {0.f, 0.f}, {900.f, 1100.f});
    popup->AddComponent<CanvasGroup>();
    Box("Panel", popup->transform(), {0.f, 0.f}, {900.f, 1100.f}, art::kPanel, true);
    Label("Title", popup->transform(), {0.f, 430.f}, {800.f, 100.f}, title);
    return popup;
}

template <class Popup>
void BindButtons(Popup* popup, const std::string& adsCaption) {
    Transform& t = popup->transform();
    Button* ads = ButtonBox("BtnAds", t, {0.f, -200.f}, {600.f, 160.f}, art::kButtonAds, adsCaption);
    ads->onClick.AddListener([p = Ref<Popup>(popup)] { if (p) p->BtnAds(); });
    Button* decline = ButtonBox("no_thank_button", t, {0.f, -400.f}, {500.f, 120.f}, art::kButtonDecline, "NO, THANKS");
    decline->onClick.AddListener([p = Ref<Popup>(popup)] { if (p) p->TurnoffPopup(); });
    popup->no_thank_button = &decline->gameObject();
}

template <class Popup>
Popup* CountdownPopupObject(const std::string& name, Transform& container, const std::string& title, PopupType type) {
    GameObject* frame = PopupFrame(name, container, title);
    auto* popup = frame->AddComponent<Popup>();
    popup->popupType = type;
    popup->TimeString = Label("TimeString", frame->transform(), {0.f, 150.f}, {400.f, 120.f}, "00:06");
    popup->TimeImage = Box("TimeImage", frame->transform(), {0.f, 150.f}, {300.f, 300.f}, {1.f, 1.f, 1.f, 0.3f});
    BindButtons(popup, "WATCH VIDEO");
    frame->SetActive(false);
    return popup;
}

template <class Popup>
Popup* ResultPopupObject(const std::string& name, Transform& container, const std::string& title, PopupType type) {
    GameObject* frame = PopupFrame(name, container, title);
    auto* popup = frame->AddComponent<Popup>();
    popup->popupType = type;
    popup->hight = Label("Hight", frame->transform(), {0.f, 280.f}, {600.f, 90.f}, "0 KM");
    popup->gold = Label("Gold", frame->transform(), {0.f, 120.f}, {600.f, 110.f}, "0$");
    popup->goldAds = Label("GoldAds", frame->transform(), {0.f, -60.f}, {600.f, 90.f}, "0$");
    BindButtons(popup, "x3 VIDEO");
    frame->SetActive(false);
    return popup;
}

BackgroundPopup* BuildPopups(Transform& canvas) {
    GameObject* container = Panel("Popups", canvas, {0.f, 0.f}, {1080.f, 1920.f});
    Transform& c = container->transform();
    auto* fuel = CountdownPopupObject<OutofFuelPopup>("OutofFuelPopup", c, "OUT OF FUEL", PopupType::OUT_OF_FUEL_POPUP);
    auto* heat = CountdownPopupObject<DrillOverheatedPopup>("DrillOverheatedPopup", c, "DRILL OVERHEATED",
                                                           PopupType::OVER_LOAD_POPUP);
    auto* dead = ResultPopupObject<DeadPopup>("DeadPopup", c, "DRILL LOST", PopupType::DEAD_POPUP);
    auto* victory = ResultPopupObject<VictoryPopup>("VictoryPopup", c, "OIL!", PopupType::VICTORY_POPUP);

    // The background sits second to last among the container's children, behind the last popup.
    Image* dim = Box("BackgroundPopup", c, {0.f, 0.f}, {1080.f, 1920.f}, Color::black(), true);
    auto* background = dim->gameObject().AddComponent<BackgroundPopup>();

    GameObject* oopsFrame = PopupFrame("OopsPopup", c, "OOPS");
    Label("Message", oopsFrame->transform(), {0.f, 100.f}, {800.f, 200.f}, "The video could not be shown.");
    auto* oops = oopsFrame->AddComponent<OopsPopup>();
    oops->popupType = PopupType::OOPS_POPUP;
    Button* ok = ButtonBox("BtnOk", oopsFrame->transform(), {0.f, -300.f}, {400.f, 140.f}, art::kButton, "OK");
    ok->onClick.AddListener([p = Ref<OopsPopup>(oops)] { if (p) p->TurnoffPopup(); });
    oopsFrame->SetActive(false);

    background->popupRefs = {fuel, heat, dead, victory, oops};
    return background;
}

}  // namespace

void BuildGameHud() {
    GameObject* canvas = CanvasRoot("GameCanvas", 10);
    auto* ui = canvas->AddComponent<GameUIManager>();
    BuildCenterUI(*ui, canvas->transform());
    BuildBotUI(*ui, canvas->transform());
    BuildTopUI(*ui, canvas->transform());  // over the rest, for the open drop-down's overlay; under the popups
    ui->popup = BuildPopups(canvas->transform());

    auto* points = canvas->AddComponent<PointConvert>();
    points->pointMax = Panel("PointMax", canvas->transform(), {540.f, 960.f}, {1.f, 1.f});
    points->pointMin = Panel("PointMin", canvas->transform(), {-540.f, -960.f}, {1.f, 1.f});
    points->PointCenter = Panel("PointCenter", canvas->transform(), {0.f, 0.f}, {1.f, 1.f});
    points->pointLand = Panel("PointLand", canvas->transform(), {0.f, -200.f}, {1.f, 1.f});
    ui->pointConvert = points;
}

}  // namespace drill::content
