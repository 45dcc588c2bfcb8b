// The drilling scene's interface: top bar (wallet, level, depth), centre (play button, fuel and heat gauges,
// steering handle, fuel-for-a-video offer), bottom (upgrade buttons), and the run popups over a dimmed
// background. Names follow the fields of the interface classes, which is also how scripts address them.
#include <string>

#include "content/Art.h"
#include "content/CoinFlight.h"
#include "content/FloatingText.h"
#include "content/FuelReadout.h"
#include "content/GameContent.h"
#include "content/HandleHint.h"
#include "content/PayoutNote.h"
#include "content/SettingsPanel.h"
#include "content/Ui.h"
#include "interface/BackgroundPopup.h"
#include "interface/ButtonUpgrade.h"
#include "interface/DeadPopup.h"
#include "interface/DrillOverheatedPopup.h"
#include "interface/GameUIManager.h"
#include "interface/HandleClicked.h"
#include "interface/MainButton.h"
#include "interface/OopsPopup.h"
#include "interface/OutofFuelPopup.h"
#include "interface/PointConvert.h"
#include "interface/TemperatureControl.h"
#include "interface/VictoryPopup.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "content/RunPayPill.h"

namespace drill::content {
namespace {
using namespace ui;

constexpr int kHeatSegments = 8;

/// A play mark on the left of a video button.
void VideoBadge(Button& button) {
    const Vec2 size = button.gameObject().GetComponent<RectTransform>()->sizeDelta;
    Icon("Play", button.transform(), {-size.x * 0.5f + 64.f, 6.f}, {80.f, 80.f}, "icon/play");
    if (Transform* caption = button.transform().Find("Caption")) {
        auto* rect = caption->gameObject().GetComponent<RectTransform>();
        rect->sizeDelta = {size.x - 170.f, rect->sizeDelta.y};
        rect->SetAnchoredPosition({45.f, rect->anchoredPosition().y});
    }
}

}  // namespace

ButtonUpgrade* UpgradeCard(const std::string& name, Transform& parent, Vec2 at, Vec2 size, const std::string& caption,
                           const std::string& icon) {
    Button* button = ButtonBox(name, parent, at, size, Look::Light, "");
    Image* face = button->gameObject().GetComponent<Image>();
    face->cornerRadius = art::kRadius;
    face->shadow = true;
    Transform& t = button->transform();
    const float h = size.y;
    Icon("Icon", t, {-size.x * 0.5f + 60.f, h * 0.3f}, {70.f, 70.f}, icon);
    Label("Name", t, {30.f, h * 0.3f}, {size.x - 140.f, 60.f}, caption, art::kText);
    auto* upgrade = button->gameObject().AddComponent<ButtonUpgrade>();
    upgrade->btn = button;
    upgrade->level = Label("LevelText", t, {0.f, h * 0.1f}, {size.x - 40.f, 44.f}, "Level 1", art::kTextMuted);
    // What the next level does, in two short lines at most.
    upgrade->effect = Caption("EffectText", t, {0.f, -h * 0.07f}, {size.x - 16.f, 48.f}, "", art::kText);
    upgrade->effect->fontSize = 0.5f;
    // the price on an orange tag, with a coin
    Image* tag = Box("PriceTag", t, {0.f, -h * 0.3f}, {size.x - 40.f, 60.f}, art::kButton);
    tag->cornerRadius = 32.f;
    Icon("Coin", tag->transform(), {-(size.x - 40.f) * 0.5f + 36.f, 0.f}, {44.f, 44.f}, "icon/coin");
    upgrade->price = Label("PriceText", tag->transform(), {22.f, 0.f}, {size.x - 120.f, 56.f}, "100$", Color::white());
    upgrade->canUpgrade = &Icon("CanUpgrade", t, {size.x * 0.5f - 14.f, h * 0.5f - 14.f}, {56.f, 56.f}, "icon/check")
                               ->gameObject();
    return upgrade;
}

namespace {

void BuildTopUI(GameUIManager& ui, Transform& canvas) {
    GameObject* top = Panel("TopUI", canvas, {0.f, 820.f}, {1080.f, 260.f});
    ui.TopUI = top;
    Transform& t = top->transform();
    // The wallet (a coin) on the left, the run's dollars (a coin with a pick, "this run") on the right.
    Image* wallet = Card("Wallet", t, {-340.f, 60.f}, {330.f, 100.f}, art::kPanel);
    wallet->cornerRadius = 50.f;
    Icon("Coin", wallet->transform(), {-115.f, 0.f}, {76.f, 76.f}, "icon/coin");
    ui.tDollar = Label("Dollar", wallet->transform(), {40.f, 0.f}, {220.f, 80.f}, "0$", art::kText);
    Image* run = Card("RunDollars", t, {340.f, 60.f}, {330.f, 100.f}, art::kPanel);
    run->cornerRadius = 50.f;
    Icon("CoinPick", run->transform(), {-115.f, 0.f}, {76.f, 76.f}, "icon/coin-pick");
    // The pill says what the run pays (RunPayPill). The run's counter of the stones' dollars is kept as the
    // interface's label, unseen: a lost run pays by depth and a won one the level reward, not those dollars.
    ui.tDollarinGame = Label("DollarInGame", run->transform(), {40.f, 12.f}, {220.f, 60.f}, "0$", art::kButtonAdsDark);
    ui.tDollarinGame->gameObject().SetActive(false);
    auto* pill = run->gameObject().AddComponent<RunPayPill>();
    pill->amount = Label("RunPays", run->transform(), {40.f, 12.f}, {220.f, 60.f}, "0$", art::kButtonAdsDark);
    Caption("RunCaption", run->transform(), {40.f, -30.f}, {220.f, 36.f}, "this run pays", art::kTextMuted)->fontSize = 0.8f;
    ui.Level = Label("Level", t, {0.f, 60.f}, {280.f, 80.f}, "Level 1", Color::white(), true);
    ui.Kilomet = Label("Kilomet", t, {0.f, -20.f}, {300.f, 80.f}, "0KM", Color::white(), true);
    // The depth marker slides along a bar 294 units long, starting at the bar's left end.
    GameObject* depth = Panel("ObjectDepth", t, {-147.f, -90.f}, {300.f, 30.f});
    ui.ObjectDepth = depth;
    Box("Track", depth->transform(), {147.f, 0.f}, {320.f, 16.f}, art::kGaugeBack)->cornerRadius = 8.f;
    Image* marker = Box("DepthRunning", depth->transform(), {0.f, 0.f}, {34.f, 34.f}, art::kButton);
    marker->cornerRadius = 17.f;
    marker->edge = 6.f;
    ui.DepthRunning = marker;
    BuildSettings(t, canvas);
    Button* home = ButtonBox("BtnHome", t, {-460.f, -90.f}, {110.f, 110.f}, Look::Light, "");
    Icon("Icon", home->transform(), {0.f, 4.f}, {70.f, 70.f}, "icon/home");
    auto* handler = home->gameObject().AddComponent<MainButton>();
    home->onClick.AddListener([h = Ref<MainButton>(handler)] { if (h) h->BtnHome(); });
}

HandleClicked* BuildHandle(Transform& parent) {
    GameObject* control = Panel("ObjectControl", parent, {380.f, -420.f}, {200.f, 420.f});
    Image* slot = Box("Slot", control->transform(), {0.f, -70.f}, {70.f, 320.f}, art::kGaugeBack);
    slot->cornerRadius = 35.f;
    GameObject* ghost = Panel("HandleFake", control->transform(), {0.f, 0.f}, {10.f, 10.f});
    Image* knob = Box("Control", control->transform(), {0.f, 0.f}, {170.f, 120.f}, art::kButton, true);
    knob->cornerRadius = 40.f;
    knob->edge = 14.f;
    knob->shadow = true;
    // grip lines and a down arrow: a lever to pull, not a button to tap
    Icon("Grip", knob->transform(), {0.f, 6.f}, {110.f, 80.f}, "icon/pull");
    auto* handle = knob->gameObject().AddComponent<HandleClicked>();
    handle->HandleFake = ghost;
    handle->offset = 0.f;
    return handle;
}

/// The steering hint over the handle: the hand, and the words said the first time.
void BuildHandleHint(Transform& centre, HandleClicked& handle) {
    GameObject* place = Panel("HandleHint", centre, {380.f, -420.f}, {200.f, 420.f});
    auto* hint = place->AddComponent<HandleHint>();
    hint->handle = &handle;
    hint->control = handle.transform().parent() != nullptr ? &handle.transform().parent()->gameObject() : nullptr;
    Image* ghost = Box("Ghost", place->transform(), {0.f, 0.f}, {170.f, 120.f}, art::kButton);
    ghost->cornerRadius = 40.f;
    hint->ghost = ghost;
    hint->hand = Icon("Hand", place->transform(), {18.f, -95.f}, {120.f, 191.f}, "ui/hand");
    hint->words = &Label("Words", centre, {130.f, -300.f}, {560.f, 80.f}, "hold and pull down", Color::white(), true)
                       ->gameObject();
}

TemperatureControl* BuildHeatGauge(GameUIManager& ui, Transform& centre) {
    // The gauge, its icon and its limit marker under one object, hidden between attempts.
    GameObject* group = Panel("ObjectTemperature", centre, {-300.f, -420.f}, {200.f, 700.f});
    ui.ObjectTemperature = group;
    Transform& parent = group->transform();
    GameObject* gauge = Panel("TemperatureControl", parent, {0.f, 0.f}, {80.f, 420.f});
    // Segments from the bottom up; each one's first child is its cover (shown = dark). Children are read
    // last to first, so the first child is the top segment.
    for (int i = kHeatSegments - 1; i >= 0; --i) {
        const float y = -180.f + 50.f * static_cast<float>(i);
        const Color lit{1.f, 0.85f - 0.1f * static_cast<float>(i), 0.1f, 1.f};
        Image* segment = Box("Segment-" + std::to_string(i + 1), gauge->transform(), {0.f, y}, {70.f, 40.f}, lit);
        segment->cornerRadius = 10.f;
        Box("Cover", segment->transform(), {0.f, 0.f}, {70.f, 40.f}, art::Hex(0x3A3A46))->cornerRadius = 10.f;
    }
    // The scale beside the segments: a mark at each one, the top two (the hot end) in red.
    GameObject* scale = Panel("Scale", parent, {52.f, 0.f}, {20.f, 420.f});
    for (int i = 0; i < kHeatSegments; ++i)
        Box("Mark-" + std::to_string(i + 1), scale->transform(), {0.f, -180.f + 50.f * static_cast<float>(i)},
            {i % 2 == 1 ? 22.f : 14.f, 6.f}, i >= kHeatSegments - 2 ? art::kDanger : Color::white())
            ->cornerRadius = 3.f;
    auto* heat = gauge->AddComponent<TemperatureControl>();
    Icon("HeatIcon", parent, {0.f, -260.f}, {80.f, 80.f}, "icon/heat");
    Text* limitLabel = Label("Limit", parent, {0.f, 280.f}, {200.f, 70.f}, "HOT!", art::kDanger, true);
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
    Button* btnPlay = ButtonBox("BtnPlay", play->transform(), {0.f, 0.f}, {400.f, 180.f}, Look::Primary, "PLAY");
    auto* main = btnPlay->gameObject().AddComponent<MainButton>();
    btnPlay->onClick.AddListener([m = Ref<MainButton>(main)] { if (m) m->BtnPlay(); });

    // The fuel gauge: the level indicator `Gas` rises 282 units from empty to full.
    // It is drawn as a filled bar: the fill hangs below the indicator, inside a tank that clips it.
    GameObject* fuel = Panel("ObjectFuel", c, {-430.f, -420.f}, {90.f, 320.f});
    ui.ObjectFuel = fuel;
    Image* tank = Box("Tank", fuel->transform(), {0.f, 0.f}, {96.f, 322.f}, art::kGaugeBack);
    tank->cornerRadius = 22.f;
    GameObject* level = Panel("Level", fuel->transform(), {0.f, 0.f}, {76.f, 282.f});
    level->AddComponent<RectMask>();
    GameObject* gasRoot = Panel("GasZero", level->transform(), {0.f, -141.f}, {80.f, 10.f});
    GameObject* gas = Panel("Gas", gasRoot->transform(), {0.f, 282.f}, {80.f, 16.f});
    Image* fill = Box("Fill", gas->transform(), {0.f, -150.f}, {76.f, 300.f}, art::Hex(0xFFC93C));
    fill->cornerRadius = 14.f;
    Box("Shine", fill->transform(), {-20.f, 0.f}, {12.f, 280.f}, Color{1.f, 1.f, 1.f, 0.35f})->cornerRadius = 6.f;
    ui.Gas = gas->GetComponent<RectTransform>();
    // The scale: a mark at each quarter of the tank, and the level in percent over it.
    for (int q = 1; q <= 3; ++q)
        Box("Mark-" + std::to_string(q), fuel->transform(), {-30.f, -141.f + 70.5f * static_cast<float>(q)}, {28.f, 6.f},
            Color{1.f, 1.f, 1.f, 0.8f})
            ->cornerRadius = 3.f;
    auto* readout = fuel->AddComponent<FuelReadout>();
    readout->gas = ui.Gas;
    readout->height = 282.f;
    readout->label = Label("Percent", fuel->transform(), {0.f, 200.f}, {120.f, 60.f}, "100%", Color::white(), true);
    Icon("FuelIcon", fuel->transform(), {0.f, -220.f}, {80.f, 80.f}, "icon/fuel");

    ui.TemperatureControl = BuildHeatGauge(ui, c);
    HandleClicked* handle = BuildHandle(c);
    ui.Control = handle;
    ui.ObjectControl = handle->transform().parent() != nullptr ? &handle->transform().parent()->gameObject() : nullptr;
    BuildHandleHint(c, *handle);

    Button* adsFuel = ButtonBox("ObjAdsFuel", c, {0.f, 200.f}, {540.f, 150.f}, Look::Video, "FREE FUEL");
    VideoBadge(*adsFuel);
    // one line: a caption a little smaller than a popup's
    adsFuel->transform().Find("Caption")->gameObject().GetComponent<Text>()->fontSize = 0.55f;
    ui.ObjAdsFuel = &adsFuel->gameObject();
    adsFuel->gameObject().SetActive(false);
    Text* hint = Label("ObjFreeFuel", c, {0.f, 330.f}, {640.f, 90.f}, "Watch a video for fuel!", Color::white(), true);
    ui.ObjFreeFuel = &hint->gameObject();
    hint->gameObject().SetActive(false);
}

void BuildBotUI(GameUIManager& ui, Transform& canvas) {
    GameObject* bottom = Panel("BotUI", canvas, {0.f, -800.f}, {1080.f, 260.f});
    ui.BotUI = bottom;
    ui.BtnDrill = UpgradeCard("BtnDrill", bottom->transform(), {-345.f, 0.f}, {320.f, 230.f}, "DRILL", "icon/drill");
    ui.BtnCooler = UpgradeCard("BtnCooler", bottom->transform(), {0.f, 0.f}, {320.f, 230.f}, "COOLER", "icon/heat");
    ui.BtnFuel = UpgradeCard("BtnFuel", bottom->transform(), {345.f, 0.f}, {320.f, 230.f}, "FUEL", "icon/fuel");
}

/// The common frame of a popup: hidden, with an opacity group, a rounded panel and a title on a ribbon.
GameObject* PopupFrame(const std::string& name, Transform& container, const std::string& title, float height = 1100.f) {
    GameObject* popup = Panel(name, container, {0.f, 0.f}, {900.f, height});
    popup->AddComponent<CanvasGroup>();
    Card("Panel", popup->transform(), {0.f, 0.f}, {900.f, height}, art::kPopup, true);
    Image* ribbon = Box("Ribbon", popup->transform(), {0.f, height * 0.5f - 20.f}, {760.f, 140.f}, art::kDanger);
    ribbon->cornerRadius = 30.f;
    ribbon->edge = 14.f;
    ribbon->shadow = true;
    Label("Title", ribbon->transform(), {0.f, 6.f}, {700.f, 110.f}, title, Color::white(), true);
    return popup;
}

template <class Popup>
void BindButtons(Popup* popup, const std::string& adsCaption, const std::string& gives) {
    Transform& t = popup->transform();
    Button* ads = ButtonBox("BtnAds", t, {0.f, -250.f}, {640.f, 170.f}, Look::Video, adsCaption);
    VideoBadge(*ads);
    Label("Gives", t, {0.f, -125.f}, {700.f, 70.f}, gives, art::kText);
    ads->onClick.AddListener([p = Ref<Popup>(popup)] { if (p) p->BtnAds(); });
    Button* decline = ButtonBox("no_thank_button", t, {0.f, -430.f}, {500.f, 100.f}, Look::Link, "NO, THANKS");
    decline->onClick.AddListener([p = Ref<Popup>(popup)] { if (p) p->TurnoffPopup(); });
    popup->no_thank_button = &decline->gameObject();
}

template <class Popup>
Popup* CountdownPopupObject(const std::string& name, Transform& container, const std::string& title, PopupType type,
                            const std::string& gives, const std::string& icon) {
    GameObject* frame = PopupFrame(name, container, title);
    auto* popup = frame->AddComponent<Popup>();
    popup->popupType = type;
    // The countdown: a ring that drains clockwise around the time left.
    Image* ring = Box("TimeImage", frame->transform(), {0.f, 160.f}, {360.f, 360.f}, art::kButton);
    ring->fillMethod = FillMethod::Radial;
    popup->TimeImage = ring;
    // Smooth outlines along both edges of the ring, drawn over it.
    Icon("Bezel", frame->transform(), {0.f, 160.f}, {360.f, 360.f}, "ui/ring");
    Icon("Icon", frame->transform(), {0.f, 235.f}, {90.f, 90.f}, icon);
    popup->TimeString = Label("TimeString", frame->transform(), {0.f, 130.f}, {230.f, 100.f}, "00:06", art::kText);
    BindButtons(popup, "WATCH VIDEO", gives);
    frame->SetActive(false);
    return popup;
}

template <class Popup>
Popup* ResultPopupObject(const std::string& name, Transform& container, const std::string& title, PopupType type,
                         const std::string& reason, const Ref<Text>& pill) {
    GameObject* frame = PopupFrame(name, container, title);
    auto* popup = frame->AddComponent<Popup>();
    popup->popupType = type;
    popup->hight = Label("Hight", frame->transform(), {0.f, 300.f}, {600.f, 90.f}, "0 KM", art::kTextMuted);
    Icon("Coin", frame->transform(), {-200.f, 160.f}, {110.f, 110.f}, "icon/coin");
    popup->gold = Label("Gold", frame->transform(), {60.f, 160.f}, {400.f, 130.f}, "0$", art::kText);
    Text* why = Caption("Why", frame->transform(), {0.f, 65.f}, {760.f, 56.f}, "", art::kTextMuted);
    why->fontSize = 0.75f;
    Image* x3 = Box("GoldAdsTag", frame->transform(), {0.f, -30.f}, {420.f, 90.f}, art::Hex(0xE9F8EE));
    x3->cornerRadius = 45.f;
    Icon("Play", x3->transform(), {-160.f, 0.f}, {64.f, 64.f}, "icon/play");
    popup->goldAds = Label("GoldAds", x3->transform(), {30.f, 0.f}, {300.f, 76.f}, "0$", art::kButtonAdsDark);
    BindButtons(popup, "x3 VIDEO", "Triple your dollars");
    auto* note = frame->AddComponent<PayoutNote>();
    note->gold = popup->gold;
    note->note = why;
    note->reason = reason;
    note->counter = pill;
    frame->SetActive(false);
    return popup;
}

BackgroundPopup* BuildPopups(Transform& canvas, const Ref<Text>& pill) {
    GameObject* container = Panel("Popups", canvas, {0.f, 0.f}, {1080.f, 1920.f});
    Transform& c = container->transform();
    // What each video gives: the out-of-fuel video refuels to 45 % of the tank, the overheat one cools the drill.
    auto* fuel = CountdownPopupObject<OutofFuelPopup>("OutofFuelPopup", c, "OUT OF FUEL", PopupType::OUT_OF_FUEL_POPUP,
                                                     "Refuel 45 %", "icon/fuel");
    auto* heat = CountdownPopupObject<DrillOverheatedPopup>("DrillOverheatedPopup", c, "DRILL OVERHEATED",
                                                           PopupType::OVER_LOAD_POPUP, "Cool the drill", "icon/heat");
    auto* dead = ResultPopupObject<DeadPopup>("DeadPopup", c, "DRILL LOST", PopupType::DEAD_POPUP,
                                              "paid by the depth reached", pill);
    auto* victory = ResultPopupObject<VictoryPopup>("VictoryPopup", c, "OIL!", PopupType::VICTORY_POPUP, "level reward", pill);

    // The background sits second to last among the container's children, behind the last popup.
    Image* dim = Box("BackgroundPopup", c, {0.f, 0.f}, {1080.f, 1920.f}, art::Hex(0x14121E), true);
    auto* background = dim->gameObject().AddComponent<BackgroundPopup>();

    GameObject* oopsFrame = PopupFrame("OopsPopup", c, "OOPS", 760.f);
    Label("Message", oopsFrame->transform(), {0.f, 40.f}, {760.f, 220.f}, "The video could not be shown.", art::kText);
    auto* oops = oopsFrame->AddComponent<OopsPopup>();
    oops->popupType = PopupType::OOPS_POPUP;
    Button* ok = ButtonBox("BtnOk", oopsFrame->transform(), {0.f, -220.f}, {400.f, 150.f}, Look::Primary, "OK");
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
    const RunPayPill* pill = canvas->GetComponentInChildren<RunPayPill>();
    ui->popup = BuildPopups(canvas->transform(), pill != nullptr ? pill->amount : Ref<Text>{});

    // The dollars a broken stone pays rise from it (over the HUD, under the popups).
    FloatingText::Build(canvas->transform());
    canvas->transform().Find("Payouts")->SetSiblingIndex(canvas->transform().Find("Popups")->GetSiblingIndex());

    // Coins fly from the popup that paid into the wallet, and from the wallet into a card bought.
    auto* coins = canvas->AddComponent<CoinFlight>();
    Transform& c = canvas->transform();
    coins->wallet = &c.Find("TopUI")->Find("Wallet")->Find("Coin")->gameObject();
    coins->fallback = &c.Find("TopUI")->Find("RunDollars")->gameObject();
    for (const char* popup : {"VictoryPopup", "DeadPopup"})
        coins->payers.emplace_back(&c.Find("Popups")->Find(popup)->Find("Gold")->gameObject());
    for (const Ref<ButtonUpgrade>& card : {ui->BtnDrill, ui->BtnCooler, ui->BtnFuel})
        coins->AddCard(card->gameObject(), *card->level);

    auto* points = canvas->AddComponent<PointConvert>();
    points->pointMax = Panel("PointMax", canvas->transform(), {540.f, 960.f}, {1.f, 1.f});
    points->pointMin = Panel("PointMin", canvas->transform(), {-540.f, -960.f}, {1.f, 1.f});
    points->PointCenter = Panel("PointCenter", canvas->transform(), {0.f, 0.f}, {1.f, 1.f});
    points->pointLand = Panel("PointLand", canvas->transform(), {0.f, -200.f}, {1.f, 1.f});
    ui->pointConvert = points;
}

}  // namespace drill::content
