#pragma once
// The engine: scenes, the frame step and the systems it drives. One engine exists at a time; game code
// reaches it through Engine::Current() and the static helpers (GameObject::Find, Time, Runner, ...).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace drill {

class TweenEngine;
class ContactWorld;
class EventSystem;
class FrameRenderer;
class InputDispatcher;
class RoutineScheduler;
class Scene;

enum class LoadSceneMode { Single, Additive };

/// Progress of an asynchronous scene load; `isDone` becomes true on a later frame.
struct AsyncOperation {
    bool isDone = false;
    bool failed = false;
    float progress = 0.f;
};

/// Builds a scene's objects. Components added while it runs get their creation hooks when it returns.
using SceneBuilder = std::function<void(Scene&)>;

struct SceneEntry {
    std::string name;
    SceneBuilder build;
};

class Engine {
public:
    static constexpr float kMaxFrameTime = 0.1f;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The live engine. Calling it with no engine is a set-up error and stops the program with a message.
    static Engine& Current() {
        if (current_ == nullptr) [[unlikely]]
            NoEngine();
        return *current_;
    }
    static Engine* TryCurrent() { return current_; }

    /// One frame, in this order (one private function a phase):
    ///  1. the clock advances   2. scene loads requested earlier   3. input events
    ///  4. first-frame hooks (Start) of new components   5. Update
    ///  6. routines resumed after NextFrame / Seconds / Until   7. delayed actions that are due
    ///  8. tweens   9. trigger contacts   10. LateUpdate   11. draw   12. EndOfFrame routines
    ///  13. memory of objects destroyed during the frame is freed.
    /// `frameSeconds` is clamped to 0.1 s. Usually 1/60.
    /// While the engine is paused (see SetAppPaused, PauseWhile) a Step only adds `frameSeconds` to realTime,
    /// delivers the input (to what is shown over the game), runs the pauses' own per-frame actions and draws: no
    /// game time passes, and no frame hook, routine, delayed action, tween or contact runs.
    void Step(float frameSeconds);

    // --- time ---
    [[nodiscard]] float deltaTime() const { return deltaTime_; }
    [[nodiscard]] float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    [[nodiscard]] double time() const { return time_; }
    [[nodiscard]] std::uint64_t frameCount() const { return frame_; }
    [[nodiscard]] float timeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0.f ? 0.f : s; }

    // --- scenes ---
    void SetBuildList(std::vector<SceneEntry> entries) { buildList_ = std::move(entries); }
    [[nodiscard]] int buildListSize() const { return static_cast<int>(buildList_.size()); }
    /// Starts loading the scene at `buildIndex`; the load happens at the start of the next frame. An index
    /// outside the build list logs an error and gives an operation that is done and failed.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    /// Unloads a scene at once: its objects are destroyed. The persistent scene cannot be unloaded.
    bool UnloadScene(Scene* scene);
    [[nodiscard]] Scene* activeScene() const { return active_; }
    void SetActiveScene(Scene* scene);
    /// The loaded build-list scenes, in load order (the persistent scene is not among them).
    [[nodiscard]] std::vector<Scene*> loadedScenes() const;
    [[nodiscard]] Scene& persistentScene() { return *persistent_; }
    /// Every scene whose objects can be found: the loaded ones, then the persistent one.
    template <class F>
    void ForEachScene(F&& f) const {
        for (const auto& s : scenes_) f(*s);
        f(*persistent_);
    }

    // --- building scenes and templates ---
    /// While a build is open, creation hooks wait until the outermost build closes.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();

    // --- systems ---
    [[nodiscard]] RoutineScheduler& routines() { return *routines_; }
    [[nodiscard]] TweenEngine& tweens() { return *tweens_; }
    [[nodiscard]] ContactWorld& contacts() { return *contacts_; }
    /// The interface's pointer input; it is the input dispatcher unless another one is set.
    [[nodiscard]] EventSystem& eventSystem() { return *events_; }
    void SetInputDispatcher(InputDispatcher* d) { input_ = d; }
    void SetRenderer(FrameRenderer* r) { renderer_ = r; }

    // --- pausing ---
    /// The app goes to the background (true: the window is minimised) or comes back: when that changes, tells
    /// every component (OnApplicationPause), and game time stands still until it comes back.
    void SetAppPaused(bool paused);
    [[nodiscard]] bool appPaused() const { return appPaused_; }
    /// Game time stands still from the next frame on for as long as `condition` holds (a rewarded video's
    /// sponsored break on screen, as a phone pauses the game behind a video). Checked before each frame;
    /// `eachPausedFrame` (if given) runs in every frame it holds, to keep what is shown over the game current.
    void PauseWhile(std::function<bool()> condition, std::function<void()> eachPausedFrame = {});
    /// True when the frame about to run will be a paused one.
    [[nodiscard]] bool paused() const;
    /// Seconds stepped since the engine was made, paused frames included (game time leaves them out).
    [[nodiscard]] double realTime() const { return realTime_; }

    // --- app lifecycle ---
    /// Tells every component the app was paused or resumed.
    void NotifyPause(bool paused);
    /// Tells every component the app is about to quit.
    void NotifyQuit();

private:
    friend class GameObject;
    friend class Component;

    enum class Phase { Idle, SceneLoad, Frame };

    static inline Engine* current_ = nullptr;
    [[noreturn]] static void NoEngine();

    struct PendingLoad {
        int buildIndex;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;
    };

    // The phases of Step, in the order it calls them.
    void AdvanceClock(float frameSeconds);
    void RunSceneLoads();
    void DeliverInput();
    void RunStarts();
    void RunUpdates();
    void ResumeRoutines();
    void RunDelayedActions();
    void TickTweens();
    void StepContacts();
    void RunLateUpdates();
    void DrawFrame();
    void ResumeEndOfFrameRoutines();
    void EndFrame();

    /// The hooks of one per-frame pass (Update or LateUpdate) that would run if the pass ran now: the
    /// positions in its list of the components that are started, awake, enabled and active in the hierarchy.
    /// Kept while hookChanges_ stands still.
    struct LiveHooks {
        std::vector<std::uint32_t> positions;
        std::uint64_t hookChanges = 0;
        bool valid = false;
        bool running = false;  // its pass is calling hooks
        [[nodiscard]] bool Current(std::uint64_t changes) const { return valid && hookChanges == changes; }
    };
    /// Runs `hook` on every component of `list` that is started, enabled and active when the pass reaches
    /// it, in list order: the kept live positions while nothing changes, the checked walk from the first
    /// change on.
    template <class Hook>
    void RunFramePass(const std::vector<Component*>& list, LiveHooks& live, Hook&& hook);
    /// A component was registered, started, enabled, disabled, put to sleep, woken or destroyed, an object
    /// became active or inactive in the hierarchy, or the lists were compacted.
    void TouchHooks() { ++hookChanges_; }

    void RegisterComponent(Component* c);
    void RunCreationHooks(Component* c);
    void RetireObject(std::unique_ptr<GameObject> object);
    void RetireComponent(std::unique_ptr<Component> component);
    void ProcessLoads();
    void LoadNow(const PendingLoad& load);
    void DestroySceneObjects(Scene& scene);
    void FreeRetired();
    template <class Hook>
    void ForEachLiveComponent(Hook&& hook);

    std::vector<SceneEntry> buildList_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    Scene* buildTarget_ = nullptr;  // the scene a builder is filling
    std::vector<PendingLoad> pendingLoads_;
    std::vector<PendingLoad> loadScratch_;

    std::vector<Component*> components_;  // every live component, in creation order
    // The per-frame passes, each in creation order: components not yet started whose type has a frame hook,
    // and those whose type has Update, LateUpdate.
    std::vector<Component*> starters_;
    // Some waiting component may start: one was registered, awoken, enabled or activated, or one waits for its
    // first frame. Otherwise the Start pass has nothing to look at.
    bool startsDue_ = false;
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    LiveHooks liveUpdaters_;
    LiveHooks liveLateUpdaters_;
    std::uint64_t hookChanges_ = 0;
    std::vector<Component*> pendingAwake_;
    std::vector<std::unique_ptr<GameObject>> retiredObjects_;
    std::vector<std::unique_ptr<Component>> retiredComponents_;
    bool componentsDirty_ = false;
    int buildDepth_ = 0;

    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<TweenEngine> tweens_;
    std::unique_ptr<ContactWorld> contacts_;
    std::unique_ptr<EventSystem> events_;
    InputDispatcher* input_ = nullptr;
    FrameRenderer* renderer_ = nullptr;

    Phase phase_ = Phase::Idle;
    float deltaTime_ = 0.f;
    float unscaledDeltaTime_ = 0.f;
    float timeScale_ = 1.f;
    double time_ = 0.0;
    std::uint64_t frame_ = 0;
    double realTime_ = 0.0;
    bool appPaused_ = false;
    struct Pause {
        std::function<bool()> holds;
        std::function<void()> eachPausedFrame;
    };
    std::vector<Pause> pauses_;
};

/// Opens a build for its lifetime (see Engine::BeginBuild).
class BuildScope {
public:
    BuildScope() { Engine::Current().BeginBuild(); }
    ~BuildScope() { Engine::Current().EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace drill
