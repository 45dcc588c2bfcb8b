#include "interface/GameUIManager.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "ads/AdsManager.h"
#include "ads/AnalyticsManager.h"
#include "frame/Services.h"
#include "interface/ButtonUpgrade.h"
#include "interface/HandleClicked.h"
#include "interface/IRunControl.h"
#include "interface/PointConvert.h"
#include "interface/TemperatureControl.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Runner.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/motion/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "progress/Manager.h"
#include "progress/RuntimeStorageData.h"
#include "tuning/SaturatingMath.h"
#include "tuning/StaticVariable.h"
#include "world/IPoolManager.h"
#include "world/PoolName.h"

namespace drill {
namespace {
constexpr int kTutorialFuel = 2;
constexpr int kTutorialUpgrade = 3;
constexpr float kHandRestartSeconds = 0.5f;
constexpr float kHandShownSeconds = 1.15f;

std::string Dollars(std::int32_t value) { return std::to_string(value) + "$"; }

/// Truncates toward zero into the int32 range; not a number gives 0.
std::int32_t TruncateToInt(double value) {
    if (std::isnan(value)) return 0;
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::trunc(std::fmax(lo, std::fmin(hi, value))));
}

PlayerSerializable& Player() { return *RuntimeStorageData::PLAYER; }

void Run(const std::function<void()>& action) {
    if (action) action();
}
}  // namespace

Routine GameUIManager::OnInitialize() {
    Debug::Log("On Initialize from game ui manager");
    co_await NextFrame{};
    UpdateDollar();
    UpdateDollarinGame();
    OnPlayGame();
    OnLoadLevel();
    Manager = &Services::Require<drill::Manager>();
    AdsManager = &Services::Require<drill::AdsManager>();
    if (PointConvert* points = pointConvert.get()) points->OnInitialize();
}

void GameUIManager::InitializedButton(const std::string& btnName, std::function<void()> action) {
    Ref<GameUIManager> self = this;
    ButtonUpgrade* target = ButtonUpgrade::ByName(btnName, BtnDrill, BtnCooler, BtnFuel);

    if (target != nullptr) {
        target->Initialized(btnName, [self, action] {
            Run(action);
            if (GameUIManager* me = self.get()) {
                me->UpdateDollar();
                me->RefreshUpgradeButtons();
            }
        });
        return;
    }
    if (btnName == "AdsFuel") {
        GameObject* adsFuel = ObjAdsFuel.get();
        if (adsFuel == nullptr) return;
        btnAds = adsFuel->GetComponent<Button>();
        if (Button* button = btnAds.get()) {
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([self, action] {
                if (GameUIManager* me = self.get()) me->OnFuelVideo(action);
            });
        }
        adsFuel->SetActive(false);
    }
}

void GameUIManager::OnFuelVideo(std::function<void()> action) {
    Services::Require<AnalyticsManager>().ShowAdsReward();
    Ref<GameUIManager> self = this;
    auto success = [self, action] {
        GameUIManager* me = self.get();
        if (me == nullptr) return;  // the drilling scene is gone
        AnalyticsManager& analytics = Services::Require<AnalyticsManager>();
        analytics.ShowAdsRewardComplete();
        analytics.AdsRewardFillFuelComplete();
        if (GameObject* hint = me->ObjFreeFuel.get(); hint != nullptr && hint->activeSelf()) hint->SetActive(false);
        if (GameObject* offer = me->ObjAdsFuel.get()) offer->SetActive(false);
        Run(action);
    };
    auto fail = [self] {
        if (GameUIManager* me = self.get())
            if (GameObject* offer = me->ObjAdsFuel.get()) offer->SetActive(false);
    };
    drill::AdsManager* ads = AdsManager.get();
    if (ads == nullptr) ads = &Services::Require<drill::AdsManager>();
    ads->ShowReward(std::move(success), std::move(fail));
}

void GameUIManager::OnPlayGame() {
    Debug::Log("OnPlayGame from game ui player");
    intCountAdsFuel = 0;
    runPaid = false;
    Services::Require<IRunControl>().OnPlayGame();
    SetPositionDepthRunning(0.f);
    ShowTopUI();
    SetShown(ObjectDepth.get(), true);
    ShowCenterUI();
    SetShown(ObjectPlay.get(), false);
    SetShown(ObjectFuel.get(), true);
    SetShown(ObjectTemperature.get(), true);
    // The gauge stays enabled while the upgrade cards are up when the scene shows no separate heat object, and
    // an upgrade bought there changes the heat limit: the attempt's full gauge is its own limit, so the gauge
    // is computed again now, whether showing it enabled it or not.
    if (drill::TemperatureControl* gauge = TemperatureControl.get()) {
        gauge->Recompute();
        gauge->RemoveTemp();
    }
    SetShown(ObjectControl.get(), true);
    HideBotUI();
    // Run a copy: the action clears CreateNextGame while it runs.
    if (const std::function<void()> next = CreateNextGame) next();
}

void GameUIManager::OnUpgradeGame() {
    ShowTopUI();
    ShowCenterUI();
    SetShown(ObjectPlay.get(), true);
    SetShown(ObjectControl.get(), false);
    SetShown(ObjectFuel.get(), false);
    // The heat and depth of the attempt that ended are not the next one's.
    if (drill::TemperatureControl* gauge = TemperatureControl.get()) gauge->RemoveTemp();
    SetShown(ObjectTemperature.get(), false);
    OnLoadKilomet(0.f);
    HideFuelOffer();  // a declined or failed fuel video's offer and hint were the attempt's
    ShowBotUI();
    if (RequireManager().GetTutorial() == kTutorialUpgrade) {
        Debug::Log("Show tutorial 3");
        if (ButtonUpgrade* drillButton = BtnDrill.get()) SpawnHand2Clicked(drillButton->transform().position());
        PlayerPrefs::SetInt(StaticVariable::TUTORIAL_03, 1);
    }
}

void GameUIManager::OnNextGame(std::function<void()> action) {
    Ref<GameUIManager> self = this;
    CreateNextGame = [self, action = std::move(action)] {
        Run(action);
        if (GameUIManager* me = self.get()) me->CreateNextGame = nullptr;
    };
}

void GameUIManager::OnLoadLevel() {
    if (Text* text = Level.get()) text->SetText("Level " + std::to_string(Player().Level));
}

void GameUIManager::OnLoadKilomet(float km) {
    Text* text = Kilomet.get();
    if (text == nullptr) return;
    // Every drilling frame calls this, and the shown number seldom changes. A label that shows the number as
    // this left it (set by no one since) is not looked at; otherwise the text is written out on the stack and
    // set only when it differs.
    const std::int32_t number = TruncateToInt(km);
    if (text == kilometLabel_ && text->textVersion() == kilometVersion_ && number == kilometShown_) return;
    char digits[16];
    char* end = std::to_chars(digits, digits + sizeof digits - 2, number).ptr;
    *end++ = 'K';
    *end++ = 'M';
    const std::string_view shown(digits, static_cast<std::size_t>(end - digits));
    if (text->text() != shown) text->SetText(std::string(shown));
    kilometLabel_ = text;
    kilometVersion_ = text->textVersion();
    kilometShown_ = number;
}

void GameUIManager::SetPositionDepthRunning(float x) {
    positionDepth.x = x;
    if (Image* marker = DepthRunning.get()) marker->transform().SetLocalPosition({x, 0.f, 0.f});
}

void GameUIManager::UpdateGasSlide(float rate) {
    if (RectTransform* gas = Gas.get()) {
        anchorGas = {gas->anchoredPosition().x, rate * kGasHeight};
        gas->SetAnchoredPosition(anchorGas);
    }
    GameObject* offer = ObjAdsFuel.get();
    GameObject* hint = ObjFreeFuel.get();
    if (rate < kFuelOfferThreshold) {
        if (show_ads_fuel_runtime) return;
        show_ads_fuel_runtime = true;
        // An offer counts when it is shown, so a run makes at most kFuelOffersPerRun of them.
        ++intCountAdsFuel;
        if (hint != nullptr) hint->SetActive(false);
        if (offer != nullptr) offer->SetActive(true);
        if (RequireManager().GetTutorial() == kTutorialFuel) {
            Debug::Log("Show tutorial 2");
            if (HandleClicked* handle = Control.get()) handle->DisableHandle();
            if (hint != nullptr) hint->SetActive(true);
            if (offer != nullptr) SpawnHand2Clicked(offer->transform().position());
            PlayerPrefs::SetInt(StaticVariable::TUTORIAL_02, 1);
        }
    } else {
        if (intCountAdsFuel < kFuelOffersPerRun) show_ads_fuel_runtime = false;
        if (offer != nullptr && offer->activeSelf()) offer->SetActive(false);
    }
}

void GameUIManager::HideFuelOffer() {
    if (GameObject* offer = ObjAdsFuel.get(); offer != nullptr && offer->activeSelf()) offer->SetActive(false);
    if (GameObject* hint = ObjFreeFuel.get(); hint != nullptr && hint->activeSelf()) hint->SetActive(false);
}

void GameUIManager::UpdateTemperatureControl(float temp, const std::function<void()>& action) {
    drill::TemperatureControl* gauge = TemperatureControl.get();
    if (gauge == nullptr) return;
    if (temp <= 0.01f)
        gauge->RemoveTemp();
    else
        gauge->UpdateTemperature(temp, action);
}

void GameUIManager::UpdateDollar() {
    if (Text* text = tDollar.get()) text->SetText(Dollars(Player().dollar));
}

void GameUIManager::UpdateDollarinGame() {
    if (Text* text = tDollarinGame.get()) text->SetText(Dollars(dollarInGame));
}

void GameUIManager::UpdateDollarInGame(std::int32_t value) {
    if (countRoutine) StopRoutine(countRoutine);
    _valueTo = SaturatingAdd(dollarInGame, value);
    Ref<GameUIManager> self = this;
    countRoutine = StartRoutine(CorotineUpdate(dollarInGame, _valueTo, tDollarinGame, [self] {
        if (GameUIManager* me = self.get()) me->UpdateDollarinGame();
    }));
    dollarInGame = _valueTo;
}

void GameUIManager::UpdateDollarPlayer() {
    // A run-dollar count still going would write the same label as the count below; the final text is the
    // same either way, so it is stopped to keep the label from alternating between the two counts.
    if (countRoutine) {
        StopRoutine(countRoutine);
        countRoutine = {};
    }
    Ref<GameUIManager> self = this;
    const std::int32_t w = Player().dollar;
    const std::int32_t s = SaturatingAdd(w, dollarInGame);
    StartRoutine(CorotineUpdate(w, s, tDollar, [self] {
        if (GameUIManager* me = self.get()) me->UpdateDollar();
    }));
    Player().dollar = s;
    // The run's dollars are the player's now: saved at once, so that a crash or a kill cannot take them back.
    RuntimeStorageData::SaveAllData();
    StartRoutine(CorotineUpdate(s, 0, tDollarinGame, [self] {
        if (GameUIManager* me = self.get()) me->UpdateDollarinGame();
    }));
    dollarInGame = 0;
    runPaid = true;
    RefreshUpgradeButtons();
}

void GameUIManager::ShowTopUI() { SetShown(TopUI.get(), true); }
void GameUIManager::HideTopUI() { SetShown(TopUI.get(), false); }
void GameUIManager::ShowCenterUI() { SetShown(CenterUI.get(), true); }
void GameUIManager::HideCenterUI() { SetShown(CenterUI.get(), false); }
void GameUIManager::ShowBotUI() { SetShown(BotUI.get(), true); }
void GameUIManager::HideBotUI() { SetShown(BotUI.get(), false); }

void GameUIManager::SpawnHand2Clicked(Vec3 position) {
    IPoolManager& pool = Services::Require<IPoolManager>();
    PoolManager = &pool;
    GameObject* hand = pool.SpawnObject(PoolName::HAND, Vec3{}, Quaternion{});
    if (hand == nullptr) return;
    Ref<GameObject> handRef = hand;
    // Both timed actions run on the app-wide runner: they must not depend on the interface object.
    Runner::Delay(kHandRestartSeconds, [handRef] {
        if (GameObject* h = handRef.get()) {
            h->SetActive(false);
            h->SetActive(true);
        }
    });
    Tweens::Kill(*hand);
    hand->transform().SetPosition(position);
    Runner::Delay(kHandShownSeconds, [handRef] {
        GameObject* h = handRef.get();
        IPoolManager* owner = nullptr;
        if (h != nullptr && Services::Find(owner)) owner->RemoveObject(h, PoolName::HAND);
    });
}

Routine GameUIManager::CorotineUpdate(std::int32_t valueStr, std::int32_t valueTo, Ref<Text> textShow,
                                      std::function<void()> action) {
    co_await NextFrame{};
    float elapsed = 0.f;
    // The count moves by a few dollars over many frames: a label still showing this count's last number (set
    // by no one since) is not written again.
    bool written = false;
    std::int32_t writtenValue = 0;
    std::uint32_t writtenVersion = 0;
    while (elapsed < kCountSeconds) {
        const double t = math::Clamp01(elapsed / kCountSeconds);
        const double shown = static_cast<double>(valueStr) + (static_cast<double>(valueTo) - valueStr) * t;
        if (Text* text = textShow.get()) {
            const std::int32_t value = TruncateToInt(shown);
            if (!written || value != writtenValue || text->textVersion() != writtenVersion) {
                text->SetText(Dollars(value));
                written = true;
                writtenValue = value;
                writtenVersion = text->textVersion();
            }
        }
        elapsed += Time::deltaTime();
        co_await EndOfFrame{};
    }
    co_await NextFrame{};
    Run(action);
}

void GameUIManager::SetShown(GameObject* object, bool shown) {
    if (object != nullptr && object->activeInHierarchy() != shown) object->SetActive(shown);
}

void GameUIManager::RefreshUpgradeButtons() {
    for (const Ref<ButtonUpgrade>& button : {BtnDrill, BtnCooler, BtnFuel})
        if (ButtonUpgrade* b = button.get()) b->Refresh();
}

drill::Manager& GameUIManager::RequireManager() {
    if (drill::Manager* found = Manager.get()) return *found;
    Manager = &Services::Require<drill::Manager>();
    return *Manager;
}

}  // namespace drill
