/*
 * Runs the drilling level around the drill run controller. The start-up routine waits for the
 * interface, lays out the stones over several frames, and only then measures the depth range and
 * starts the opening camera view. After that the class reacts to calls: depth steps, column
 * checks, broken stones and the victory. StoneDictionary, StoneColumnLineX and indexDic describe
 * the same columns and have to change together. The cursor startStone outlives a layout, so
 * columns added later continue where the last one ended.
 */
#include "drilling/GameManager.h"

#include "interface/ShowPopup.h"
#include "interface/UpgradePurchase.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <utility>

#include "ads/AnalyticsManager.h"
#include "audio/Sound.h"
#include "audio/SoundManager.h"
#include "drilling/CameraTracking.h"
#include "drilling/PlayerManager.h"
#include "drilling/PlayerSinkManager.h"
#include "frame/Services.h"
#include "frame/WaitForSecondCache.h"
#include "interface/GameUIManager.h"
#include "interface/PopupType.h"
#include "interface/VictoryPopup.h"
#include "platform/Engine.h"
#include "platform/contacts/BoxCollider2D.h"
#include "platform/core/FindObjects.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Runner.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/motion/Tween.h"
#include "progress/Manager.h"
#include "progress/RuntimeStorageData.h"
#include "tuning/SaturatingMath.h"
#include "tuning/StaticVariable.h"
#include "world/GroundDepth.h"
#include "world/IPoolManager.h"
#include "world/StoneControl.h"

namespace drill {

namespace {

/// Truncates toward zero, stopping at the int32 limits (a depth of a very high level can exceed them).
std::int32_t TruncateToInt(float value) {
    // NaN fails both limit comparisons and would reach the cast, whose result is undefined for it.
    if (std::isnan(value)) return 0;
    // ±2^31 are exact floats; everything strictly between them converts without overflow.
    if (value >= 2147483648.f) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

/// The saved player record; the wallet service reads it before any scene with a level builder exists.
PlayerSerializable& Player() { return *RuntimeStorageData::PLAYER; }

}  // namespace

// --- engine hooks ---

void GameManager::OnRegisterServices() { Services::RegisterAs<IDepthRecord>(this); }

void GameManager::Start() { StartRoutine(OnStartUp()); }

// --- start-up sequence ---

Routine GameManager::OnStartUp() {
    GameUIManager = &Services::Require<drill::GameUIManager>();
    PoolSystem = &Services::Require<IPoolManager>();
    GetManager = &Services::Require<Manager>();
    Sound = &Services::Require<SoundManager>();
    // Comes before the stones because it sets stoneBottom, which ends each column.
    PlaceGround();
    co_await WaitForSecondCache::WAIT_TIME_ZERO_POINT_ONE;

    co_await GameUIManager->OnInitialize();

    PlayerManager = GameObject::FindObjectOfType<drill::PlayerManager>();
    SinkManager = GameObject::FindObjectOfType<PlayerSinkManager>();
    co_await NextFrame{};
    PlayerManager->OnInitialized(this);
    // Owned by this service: the event drops the listener once the service is gone.
    PlayerManager->updateDistance.Subscribe([this] { PlayerManager_updateDistance(); }, this);

    // Awaited, so the rest of the start-up sees all the columns in place.
    co_await SpawnStone(SinkManager->transform().position());

    co_await WaitForSecondCache::WAIT_TIME_ZERO_POINT_ONE;

    // Opens the camera's LateUpdate. No co_await stands between here and InitializeMe, so the
    // offset is measured before the routine gives up the frame.
    StaticVariable::isLoaded = true;
    CameraTracking = &Services::Require<drill::CameraTracking>();
    CameraTracking->InitializeMe();
    // Level 1 gives 1000 and level 6 gives 2000. The subtraction is done in 64 bits so that the
    // lowest int cannot overflow.
    distanceMaxWithLevel = static_cast<float>(static_cast<std::int64_t>(Player().Level) - 1) * 200.f + 1000.f;
    WireButtons();
    distance = pointGrass->transform().position().y - pointOil->transform().position().y;

    std::function<void()> lateAction;
    // The plain `this` is covered by the wrapper below, which checks `self` right before it calls
    // the action.
    if (GetManager->GetTutorial() == 1) lateAction = [this] { ShowTutorialOne(); };
    const Ref<GameManager> self = this;
    CameraTracking->OnViewMap([self, lateAction] {
        if (!self) return;
        if (lateAction) lateAction();
        self->PlayerManager->ActiveAnimationDrill();
    });

    Services::Require<AnalyticsManager>().OpenApplication();
}

// --- depth ---

void GameManager::PlayerManager_updateDistance() {
    const float p = SinkManager->transform().position().y;
    const float o = pointOil->transform().position().y;
    float progress = 0.f;
    if (distance > 0.f) {
        // Turns the height left above the oil into the share already drilled. With grass at 0, oil
        // at -80 and the head at -20, the share left is 60 / 80 = 0.75 and progress is 0.25: the
        // marker stands at 73.5, and a full depth of 1000 shows 250.
        progress = std::fabs(std::clamp((p - o) / distance, 0.f, 1.f) - 1.f);
    } else {
        // The ground height is measured at the end of the start-up, after the drill already reports its
        // steps; until then (or in a scene without ground) depth only tells "above the oil" from "at it".
        progress = p > o ? 0.f : 1.f;
    }
    GameUIManager->SetPositionDepthRunning(progress * kDepthMarkerRange);
    distanceWithLevel = progress * distanceMaxWithLevel;
    distanceMax = TruncateToInt(distanceWithLevel);
    GameUIManager->OnLoadKilomet(distanceWithLevel);
}

bool GameManager::isHighScore(std::int32_t& depth) {
    depth = distanceMax;
    // A tie is no record, and neither is depth 0 after a fresh load, since distanceHigh starts at
    // 0.
    if (distanceHigh >= distanceMax) return false;
    distanceHigh = distanceMax;
    return true;
}

// --- stone layout ---

void GameManager::SpawnStoneWithStartPosition(Vec3 position) { StartRoutine(SpawnStone(position)); }

Routine GameManager::SpawnStone(Vec3 position) {
    // Kept beside the moving cursor, because AddListStone later takes the height of its first
    // stone from posSink.
    posSink = position;
    startStone = posSink;
    for (std::int32_t key = 0; key < kLayoutColumns; ++key) {
        // The key is made even if no stone follows, because the size of the table serves as the
        // count of columns.
        StoneDictionary.try_emplace(key);
        StoneColumnLineX[key] = startStone.x;
        startStone.y = posSink.y - distanceYwithApex;
        for (;;) {
            PlaceStone(key, startStone.y);
            // One stone per frame spreads the work. SpawnStoneWithStartPosition therefore returns
            // before the columns are complete.
            co_await NextFrame{};
            startStone.y -= StaticVariable::Get(std::span<const float>(StoneSpaceVertical));
            // The first stone is placed whatever its height; the bound only decides whether another follows.
            if (!(startStone.y > stoneBottom)) break;
        }
        // After the last column the cursor already stands on the line of the next one, which
        // AddListStone uses.
        startStone.x += StaticVariable::rangePositionPlayer;
    }
    co_await NextFrame{};
}

void GameManager::PlaceStone(std::int32_t key, float y) {
    const PoolName kind = StaticVariable::Get(std::span<const PoolName>(Stones));
    // The sideways offset applies to this stone alone; the cursor stays on the column's line.
    const float x = startStone.x + StaticVariable::Get(std::span<const float>(StoneSpaceHorizontal));
    StoneControl* stone =
        PoolSystem->SpawnStoneWithComponet<StoneControl>(kind, Vec3{x, y, startStone.z}, Quaternion{});
    if (stone == nullptr) return;  // a kind without a template; the pool has logged it
    stone->Init(key, kind);
    StoneDictionary[key].emplace_back(stone);
}

void GameManager::AddListStone() {
    // The next free key. This holds because a dropped column leaves an empty list behind instead
    // of losing its key.
    const auto key = static_cast<std::int32_t>(StoneDictionary.size());
    StoneDictionary.try_emplace(key);
    StoneColumnLineX[key] = startStone.x;
    startStone.y = posSink.y - distanceYwithApex;
    do {
        PlaceStone(key, startStone.y);
        startStone.y -= StaticVariable::Get(std::span<const float>(StoneSpaceVertical));
    } while (startStone.y > stoneBottom);
    startStone.x += StaticVariable::rangePositionPlayer;
}

void GameManager::PlaceGround() {
    GroundDepth* g = ground.get();
    // Without ground, stoneBottom keeps its present value, which starts as kStoneBottom.
    if (g == nullptr) return;
    const float oilTop = g->Place(Player().Level);
    // The higher bound wins: a sum of -60 stops the columns at -60, while a sum of -120 leaves
    // them at -93.5.
    stoneBottom = std::max(kStoneBottom, oilTop + GroundDepth::kStonesAboveOil);
}

void GameManager::RestartLayout(Vec3 position) {
    // The old columns have to go first, since the new layout starts again at key 0 and would add
    // its stones to their lists.
    RemoveAllStone();
    SpawnStoneWithStartPosition(position);
}

// --- column upkeep ---

bool GameManager::IsDrillingSpot(float x) const {
    if (!groundMeasured_) {
        // The layer blocks never move: measure their horizontal extent once.
        groundMeasured_ = true;
        // The flag is already set here, so a scene without layers is searched only once too.
        if (const GameObject* layers = GameObject::Find("Environment-Layer"))
            for (const Transform* child : layers->transform().children()) {
                const auto* block = child->gameObject().GetComponent<BoxCollider2D>();
                if (block == nullptr) continue;
                const float centre = child->position().x + block->offset().x;
                // A mirrored block has a negative scale; without fabs its left and right edges
                // would change places. Size 10 at scale -2 gives a half width of 10.
                const float half = std::fabs(block->size().x * child->lossyScale().x) * 0.5f;
                groundLeft_ = std::min(groundLeft_, centre - half);
                groundRight_ = std::max(groundRight_, centre + half);
            }
    }
    if (groundLeft_ > groundRight_) return true;  // no layer blocks to measure
    // With blocks from -50 to 50, the spots from -39 to 39 are accepted, both ends included.
    return x - kColumnReach >= groundLeft_ && x + kColumnReach <= groundRight_;
}

bool GameManager::ColumnX(std::int32_t key, float& x) const {
    if (const auto list = StoneDictionary.find(key); list != StoneDictionary.end())
        for (const Ref<StoneControl>& stone : list->second)
            if (stone) {
                x = stone->transform().position().x;
                return true;
            }
    // Every stone of the column is broken (or it never got one): measure the line it was laid out on.
    if (const auto line = StoneColumnLineX.find(key); line != StoneColumnLineX.end()) {
        x = line->second;
        return true;
    }
    return false;
}

void GameManager::CheckingStoneList() {
    const float head = SinkManager->transform().position().x;

    float a = 0.f;
    // With the head at x 0, an oldest column at 12 is dropped and one at 10 stays. At most one
    // column is dropped and one added per call.
    if (StoneDictionary.contains(indexDic) && ColumnX(indexDic, a) && a - head >= kColumnReach) {
        // The list is swapped for an empty one, not erased, so the table's size still yields the
        // next key. The stones are also out of the table before the pool receives them.
        std::vector<Ref<StoneControl>> column = std::exchange(StoneDictionary[indexDic], {});
        ++indexDic;
        for (const Ref<StoneControl>& stone : column)
            if (stone) PoolSystem->RemoveObject(&stone->gameObject(), stone->StoneName);
    }

    // Keys have no gaps, so the newest is the size minus one: 3 right after a full layout.
    const auto newest = static_cast<std::int32_t>(StoneDictionary.size()) - 1;
    float b = 0.f;
    if (newest >= 0 && ColumnX(newest, b) && head - b <= kColumnReach) AddListStone();
}

void GameManager::RemoveStone(std::int32_t key, StoneControl* stone) {
    const auto list = StoneDictionary.find(key);
    if (list == StoneDictionary.end() || stone == nullptr) return;
    auto& stones = list->second;
    const auto found =
        std::find_if(stones.begin(), stones.end(), [stone](const Ref<StoneControl>& s) { return s.get() == stone; });
    // A stone that is no longer listed, for example because its column was dropped, changes
    // nothing.
    if (found != stones.end()) stones.erase(found);
}

void GameManager::RemoveAllStone() {
    for (auto& [key, stones] : StoneDictionary)
        for (const Ref<StoneControl>& stone : stones)
            if (stone) PoolSystem->RemoveObject(&stone->gameObject(), stone->StoneName);
    // Both maps and the oldest key are reset together, because the next layout counts from 0
    // again. The cursor needs no reset here; SpawnStone sets it.
    StoneDictionary.clear();
    StoneColumnLineX.clear();
    indexDic = 0;
}

// --- victory ---

void GameManager::OnVictory() {
    // The reward is stored in the interface first, and both the popup and its two actions work
    // from that one amount.
    GameUIManager->dollarInGame = StaticVariable::rewardGame(Player().Level);
    VictoryPopup* popup = GameUIManager->ShowPopup<VictoryPopup>(PopupType::VICTORY_POPUP);
    if (popup == nullptr) return;  // the scene registers no victory popup; reported by the popup stack
    popup->SetValue(GameUIManager->dollarInGame);
    popup->SetAction(NextLevelAction(true), NextLevelAction(false));
}

std::function<void()> GameManager::NextLevelAction(bool tripled) {
    const Ref<GameManager> self = this;
    // The popup may run the action much later, so it holds a checked reference and does nothing
    // once this service is gone.
    return [self, tripled] {
        if (!self) return;
        drill::GameUIManager& ui = *self->GameUIManager;
        // The level is already the next one: its oil lies deeper, and the depth is measured again.
        self->PlaceGround();
        if (self->pointGrass && self->pointOil)
            self->distance = self->pointGrass->transform().position().y - self->pointOil->transform().position().y;
        self->PlayerManager->OnNextGame();
        // Two additions make three times the amount: 100 becomes 200, then 300. The saturating
        // form stops at the type's limit instead of wrapping round.
        if (tripled) ui.dollarInGame = SaturatingAdd(SaturatingAdd(ui.dollarInGame, ui.dollarInGame), ui.dollarInGame);
        ui.UpdateDollarPlayer();
        ui.OnUpgradeGame();
        ui.OnLoadLevel();
        ui.OnNextGame([self] {
            if (self && self->CameraTracking) self->CameraTracking->OnViewMapInGame();
        });
    };
}

// --- buttons ---

void GameManager::WireButtons() {
    const Ref<GameManager> self = this;
    // One purchase: the price of the next level of `level`; a price the wallet cannot pay changes nothing.
    const auto upgrade = [self](UpgradePart part, UpgradePrice price) {
        // The part and the price are captured by value, because the button keeps the action after
        // WireButtons has returned.
        return [self, part, price] {
            if (self) BuyUpgrade(*self->GetManager, self->Sound.get(), part, price);
        };
    };
    GameUIManager->InitializedButton("Drill",
                                     upgrade(&CountersinkLevel::drillLevel, &StaticVariable::upgradeDrillCoin));
    GameUIManager->InitializedButton("Cooler",
                                     upgrade(&CountersinkLevel::coolerLevel, &StaticVariable::upgradeCoolerCoin));
    GameUIManager->InitializedButton("Fuel", upgrade(&CountersinkLevel::puelLevel, &StaticVariable::upgradeFuelCoin));
    GameUIManager->InitializedButton("AdsFuel", [self] {
        if (!self) return;
        self->Sound->PlayOnShot(drill::Sound::REVIVE_SOUND, 0.5f);
        self->PlayerManager->AddGas(StaticVariable::rateAddFuelWithAds);
    });
}

// --- tutorial ---

void GameManager::ShowTutorialOne() {
    Debug::Log("Show tutorial 1");
    GameObject* hand = PoolSystem->SpawnObject(PoolName::HAND, Vec3{}, Quaternion{});
    if (hand == nullptr) return;  // no hand template; the pool has logged it
    Vec3 target = PlayerManager->GetHandle()->transform().position();
    target.y -= 1.f;
    hand->transform().SetPosition(target);

    const Ref<GameManager> self = this;
    const Ref<GameObject> handRef = hand;
    Runner::Delay(0.5f, [self, handRef] {
        if (!self || !handRef) return;
        GameObject& h = *handRef;
        // The hand comes from the pool and may still carry a tween from an earlier use.
        Tweens::Kill(h);
        Tweens::MoveY(h.transform(), h.transform().position().y - 5.f, 1.f).OnComplete([self, handRef] {
            if (!self || !handRef) return;
            self->PoolSystem->RemoveObject(handRef.get(), PoolName::HAND);
            // Written only when the gesture has played to its end, so leaving the scene earlier
            // does not set it here.
            PlayerPrefs::SetInt(StaticVariable::TUTORIAL_01, 1);
        });
    });
}

}  // namespace drill
