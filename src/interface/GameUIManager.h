#pragma once
// The in-game interface of the drilling scene: level, depth, fuel and heat gauges, wallet and run dollars,
// the run and upgrade layouts, the fuel-for-a-video offer, the tutorial hand, and the entry to the popups.
#include <cstdint>
#include <functional>
#include <string>

#include "frame/DbSceneService.h"
#include "interface/PopupType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace drill {

class AdsManager;
class BackgroundPopup;
class Button;
class ButtonUpgrade;
class HandleClicked;
class IPoolManager;
class Image;
class Manager;
class PointConvert;
class RectTransform;
class TemperatureControl;
class Text;

/// Per-scene service of the drilling scene; the run controller, level builder, stones, camera, upgrade
/// buttons, popups and play button find it in Services and call it. Scene settings are the public fields.
class GameUIManager : public DbSceneService {
public:
    /// The fuel offer shows when the tank falls below this fraction.
    static constexpr float kFuelOfferThreshold = 0.2f;
    /// Fuel offers per run, at most. An offer counts when it is shown (see UpdateGasSlide).
    static constexpr int kFuelOffersPerRun = 2;
    /// Interface units of the fuel level's height at a full tank.
    static constexpr float kGasHeight = 282.f;
    /// Seconds of a dollar count.
    static constexpr float kCountSeconds = 1.f;

    Ref<BackgroundPopup> popup;
    Ref<PointConvert> pointConvert;
    /// The wallet service, found at start-up; gives the tutorial step.
    Ref<drill::Manager> Manager;
    /// The object pool, found when the tutorial hand is spawned.
    Ref<IPoolManager> PoolManager;
    /// The ad service, found at start-up.
    Ref<drill::AdsManager> AdsManager;
    /// Dollars earned in the current run, not yet in the wallet.
    std::int32_t dollarInGame = 0;
    Ref<Text> tDollar;
    Ref<Text> tDollarinGame;
    Ref<GameObject> TopUI;
    Ref<GameObject> ObjectDepth;
    Ref<Image> DepthRunning;
    Ref<Text> Level;
    Ref<Text> Kilomet;
    Ref<GameObject> CenterUI;
    Ref<GameObject> ObjectPlay;
    Ref<GameObject> ObjectFuel;
    Ref<GameObject> ObjectControl;
    Ref<drill::TemperatureControl> TemperatureControl;
    /// The heat gauge with its icon and limit marker: shown for an attempt, hidden between attempts.
    Ref<GameObject> ObjectTemperature;
    Ref<GameObject> ObjAdsFuel;
    Ref<GameObject> ObjFreeFuel;
    Ref<GameObject> BotUI;
    Ref<ButtonUpgrade> BtnDrill;
    Ref<ButtonUpgrade> BtnCooler;
    Ref<ButtonUpgrade> BtnFuel;
    Ref<HandleClicked> Control;
    /// The fuel level's rectangle inside the fuel gauge.
    Ref<RectTransform> Gas;
    /// The button of `ObjAdsFuel`, taken when that button is initialised.
    Ref<Button> btnAds;
    /// Fuel offers shown in the current run.
    int intCountAdsFuel = 0;
    /// One-shot action run when the next run starts.
    std::function<void()> CreateNextGame;
    Vec2 anchorGas;
    /// The fuel offer has been made and is not re-armed yet.
    bool show_ads_fuel_runtime = false;
    /// The running count of the run's dollars, if any.
    RoutineHandle countRoutine;
    std::int32_t _valueTo = 0;
    /// Local position of the depth marker; only its x changes.
    Vec3 positionDepth;
    /// The run's dollars have gone into the wallet (UpdateDollarPlayer) and no attempt has started since.
    bool runPaid = false;

    /// Start-up: one frame later the texts, the run layout, the level, the services. A routine the level
    /// builder runs to its end.
    Routine OnInitialize();
    /// Binds "Drill", "Cooler", "Fuel" (upgrade buttons) or "AdsFuel" (the fuel video); other names: nothing.
    void InitializedButton(const std::string& btnName, std::function<void()> action);
    /// Run layout; starts a run on the drill run controller; runs `CreateNextGame` if set. The heat gauge is
    /// shown and recomputed for the upgrade levels the attempt starts with.
    void OnPlayGame();
    /// Upgrade layout; the upgrade tutorial hand when that step is due. What belongs to the attempt goes: the
    /// heat gauge is hidden and dark, the depth label back at 0.
    void OnUpgradeGame();
    /// `CreateNextGame` = run `action` (if any), then clear itself.
    void OnNextGame(std::function<void()> action);
    /// `Level` = "Level {0}" with the player's level.
    void OnLoadLevel();
    /// `Kilomet` = "{0}KM" with `km` truncated toward zero (12.9 → 12, −0.5 → 0; not a number → 0).
    void OnLoadKilomet(float km);
    /// The depth marker's local position = (x, 0, 0).
    void SetPositionDepthRunning(float x);
    /// Fuel gauge at `rate` (0..1 of a full tank) and the fuel offer rule.
    void UpdateGasSlide(float rate);
    /// Hides the fuel offer and its hint: the run is won, fuel no longer matters. The next refill re-arms it.
    void HideFuelOffer();
    /// Heat gauge: dark at 0.01 or less, otherwise lit up to `temp` (with `action` while full).
    void UpdateTemperatureControl(float temp, const std::function<void()>& action);
    /// `tDollar` = "{0}$" with the wallet.
    void UpdateDollar();
    /// `tDollarinGame` = "{0}$" with `dollarInGame`.
    void UpdateDollarinGame();
    /// Adds `value` to the run's dollars with a one-second count (a running count is replaced).
    void UpdateDollarInGame(std::int32_t value);
    /// Moves the run's dollars into the wallet, counting both labels.
    void UpdateDollarPlayer();
    /// Opens a popup through the background (see BackgroundPopup::ShowPopup<T>). Defined in
    /// interface/ShowPopup.h, which only the callers include: it needs the background complete.
    template <class T>
    T* ShowPopup(PopupType type);
    /// The steering handle.
    [[nodiscard]] HandleClicked* GetControl() const { return Control.get(); }

    void ShowTopUI();
    void HideTopUI();
    void ShowCenterUI();
    void HideCenterUI();
    void ShowBotUI();
    void HideBotUI();

    /// Shows the tutorial hand at a world position for 1.15 s (taken from and given back to the pool).
    void SpawnHand2Clicked(Vec3 position);
    /// Counts `textShow` from `valueStr` to `valueTo` over one second in "{0}$", then runs `action`.
    Routine CorotineUpdate(std::int32_t valueStr, std::int32_t valueTo, Ref<Text> textShow,
                           std::function<void()> action);

private:
    /// The depth label as OnLoadKilomet last left it: the label, its text version and the number it shows.
    /// While all three hold, the label already shows the number and is not formatted again.
    const Text* kilometLabel_ = nullptr;
    std::uint32_t kilometVersion_ = 0;
    std::int32_t kilometShown_ = 0;
    /// Shows or hides an object, only when its visibility in the hierarchy differs.
    static void SetShown(GameObject* object, bool shown);
    /// The fuel-video button's handler.
    void OnFuelVideo(std::function<void()> action);
    void RefreshUpgradeButtons();
    /// The wallet service (looked up if start-up has not found it yet).
    drill::Manager& RequireManager();
};

}  // namespace drill
