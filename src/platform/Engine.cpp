#include "platform/Engine.h"

#include "platform/core/FrameInterfaces.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/contacts/Contacts.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Runner.h"
#include "platform/core/Scene.h"
#include "platform/motion/Tween.h"
#include "platform/ui/EventSystem.h"

namespace drill {

Engine::Engine()
    : persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      routines_(std::make_unique<RoutineScheduler>()),
      tweens_(std::make_unique<TweenEngine>()),
      contacts_(std::make_unique<ContactWorld>()),
      events_(std::make_unique<EventSystem>()) {
    if (current_ != nullptr) {
        std::fprintf(stderr, "Only one engine may exist at a time\n");
        std::abort();
    }
    current_ = this;
    input_ = events_.get();
    scenes_.push_back(std::make_unique<Scene>("Untitled", -1));
    active_ = scenes_.back().get();
}

Engine::~Engine() {
    for (auto& s : scenes_) DestroySceneObjects(*s);
    DestroySceneObjects(*persistent_);
    FreeRetired();
    tweens_.reset();
    contacts_.reset();
    events_.reset();
    current_ = nullptr;
}

void Engine::NoEngine() {
    std::fprintf(stderr, "No engine is running: create a drill::Engine first\n");
    std::abort();
}

RoutineHandle Runner::StartRoutine(Routine routine) { return Engine::Current().routines().Start(std::move(routine)); }

void Runner::StopRoutine(RoutineHandle h) { Engine::Current().routines().Stop(h); }

void Runner::Delay(float seconds, InlineAction action) {
    Engine::Current().routines().Delay(seconds, std::move(action));
}

void Engine::Step(float frameSeconds) {
    realTime_ += static_cast<double>(std::clamp(frameSeconds, 0.f, kMaxFrameTime));
    std::erase_if(pauses_, [](const Pause& p) { return !p.holds(); });
    if (paused()) {
        // The game stands still; only what is shown over it (the sponsored break) takes input and changes.
        deltaTime_ = 0.f;
        DeliverInput();
        for (std::size_t i = 0; i < pauses_.size(); ++i)
            if (pauses_[i].eachPausedFrame) pauses_[i].eachPausedFrame();
        DrawFrame();
        FreeRetired();
        return;
    }
    AdvanceClock(frameSeconds);
    RunSceneLoads();
    DeliverInput();
    RunStarts();
    RunUpdates();
    ResumeRoutines();
    RunDelayedActions();
    TickTweens();
    StepContacts();
    RunLateUpdates();
    DrawFrame();
    ResumeEndOfFrameRoutines();
    EndFrame();
}

// --- the phases of a frame, in the order Step calls them ---

void Engine::AdvanceClock(float frameSeconds) {
    unscaledDeltaTime_ = std::clamp(frameSeconds, 0.f, kMaxFrameTime);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    time_ += static_cast<double>(deltaTime_);
    ++frame_;
    routines_->SetClock(frame_, time_);
}

void Engine::RunSceneLoads() {
    phase_ = Phase::SceneLoad;
    ProcessLoads();
    phase_ = Phase::Frame;
}

void Engine::DeliverInput() {
    if (input_ != nullptr) input_->DispatchInput();
}

// Indexes, not iterators, in the hook passes: hooks may create components (appended, first frame next frame).
// Each pass walks only the components whose type has that hook, in creation order.
void Engine::RunStarts() {
    if (!startsDue_) return;
    startsDue_ = false;  // hooks below may set it again
    bool anyStarted = false;
    bool waiting = false;
    for (std::size_t i = 0; i < starters_.size(); ++i) {
        Component* c = starters_[i];
        if (c->started_ || !c->awoken_ || !c->isActiveAndEnabled()) continue;
        if (c->firstFrame_ > frame_) {
            waiting = true;
            continue;
        }
        c->started_ = true;
        anyStarted = true;
        TouchHooks();
        if ((c->frameHooks_ & Component::kStartHook) != 0) c->Start();
    }
    if (anyStarted) std::erase_if(starters_, [](const Component* c) { return c->started_; });
    if (waiting) startsDue_ = true;
}

// A pass calls the same hooks in the same order as a walk that checks each component when it gets there:
// while no component was started, enabled, disabled, put to sleep, woken, registered or destroyed and no
// object became active or inactive (before the pass or in one of its hooks: each of these moves hookChanges_),
// the components live at the last look are the live ones now.
template <class Hook>
void Engine::RunFramePass(const std::vector<Component*>& list, LiveHooks& live, Hook&& hook) {
    // Indexes, not iterators, in the walks below: hooks may register components (appended, first frame next
    // frame).
    const auto checkedFrom = [&](std::size_t first) {
        for (std::size_t i = first; i < list.size(); ++i) {
            Component* c = list[i];
            if (c->started_ && !c->asleep_ && c->isActiveAndEnabled()) hook(*c);
        }
    };
    if (live.running) {  // a hook stepping the engine again: the kept positions belong to the outer pass
        checkedFrom(0);
        return;
    }
    if (!live.Current(hookChanges_)) {
        live.positions.clear();
        live.positions.reserve(list.capacity());  // grows only when the list itself did
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i]->started_ && !list[i]->asleep_ && list[i]->isActiveAndEnabled())
                live.positions.push_back(static_cast<std::uint32_t>(i));
        live.hookChanges = hookChanges_;
        live.valid = true;
    }
    live.running = true;
    // The kept positions hold still while the pass runs (a nested pass takes the checked walk); the list may
    // grow, so it is read afresh at each position. A change ends the kept walk before the list is read again.
    const std::uint32_t* positions = live.positions.data();
    const std::size_t count = live.positions.size();
    const std::uint64_t changes = hookChanges_;
    std::size_t k = 0;
    for (; k < count; ++k) {
        hook(*list[positions[k]]);
        if (hookChanges_ != changes) break;
    }
    live.running = false;
    if (k == count) return;
    // Something changed in a hook: look at each remaining component as the pass reaches it.
    checkedFrom(positions[k] + 1);
}

void Engine::RunUpdates() {
    RunFramePass(updaters_, liveUpdaters_, [](Component& c) { c.Update(); });
}

void Engine::ResumeRoutines() { routines_->ResumeFrameWaits(frame_, time_); }

void Engine::RunDelayedActions() { routines_->RunDueDelays(frame_, time_); }

void Engine::TickTweens() { tweens_->Tick(deltaTime_); }

void Engine::StepContacts() { contacts_->Step(); }

void Engine::RunLateUpdates() {
    RunFramePass(lateUpdaters_, liveLateUpdaters_, [](Component& c) { c.LateUpdate(); });
}

void Engine::DrawFrame() {
    if (renderer_ != nullptr) renderer_->Draw();
}

void Engine::ResumeEndOfFrameRoutines() { routines_->ResumeEndOfFrame(frame_); }

void Engine::EndFrame() {
    phase_ = Phase::Idle;
    FreeRetired();
}

// --- components ---

void Engine::RegisterComponent(Component* c) {
    TouchHooks();
    components_.push_back(c);
    if ((c->frameHooks_ & Component::kFramePassHooks) != 0) {
        starters_.push_back(c);
        startsDue_ = true;
    }
    if ((c->frameHooks_ & Component::kUpdateHook) != 0) updaters_.push_back(c);
    if ((c->frameHooks_ & Component::kLateUpdateHook) != 0) lateUpdaters_.push_back(c);
}

void Engine::RunCreationHooks(Component* c) {
    if (c->destroyed_ || c->awoken_) return;
    c->awoken_ = true;
    startsDue_ = true;
    c->Awake();
    if (!c->destroyed_ && c->enabled_ && c->gameObject_->activeInHierarchy()) c->OnEnable();
}

void Engine::EndBuild() {
    if (buildDepth_ <= 0) return;
    if (--buildDepth_ > 0) return;
    std::vector<Component*> pending;
    pending.swap(pendingAwake_);
    for (Component* c : pending) RunCreationHooks(c);
}

void Engine::RetireObject(std::unique_ptr<GameObject> object) { retiredObjects_.push_back(std::move(object)); }

void Engine::RetireComponent(std::unique_ptr<Component> component) {
    retiredComponents_.push_back(std::move(component));
}

void Engine::FreeRetired() {
    if (componentsDirty_) {
        const auto destroyed = [](const Component* c) { return c->destroyed_; };
        std::erase_if(components_, destroyed);
        std::erase_if(starters_, destroyed);
        std::erase_if(updaters_, destroyed);
        std::erase_if(lateUpdaters_, destroyed);
        std::erase_if(pendingAwake_, destroyed);
        componentsDirty_ = false;
        TouchHooks();
    }
    retiredComponents_.clear();
    retiredObjects_.clear();
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    if (buildIndex < 0 || buildIndex >= buildListSize()) {
        Debug::LogError("Cannot load scene " + std::to_string(buildIndex) + ": the build list has " +
                        std::to_string(buildListSize()) + " scenes");
        op->isDone = true;
        op->failed = true;
        return op;
    }
    pendingLoads_.push_back({buildIndex, mode, op});
    return op;
}

void Engine::ProcessLoads() {
    if (pendingLoads_.empty()) return;
    loadScratch_.clear();
    loadScratch_.swap(pendingLoads_);
    for (const PendingLoad& load : loadScratch_) LoadNow(load);
    loadScratch_.clear();
}

void Engine::LoadNow(const PendingLoad& load) {
    const SceneEntry& entry = buildList_[static_cast<std::size_t>(load.buildIndex)];
    if (load.mode == LoadSceneMode::Single) {
        for (auto& s : scenes_) DestroySceneObjects(*s);
        for (auto& s : scenes_) s->loaded_ = false;
        scenes_.clear();
        active_ = nullptr;
    }
    scenes_.push_back(std::make_unique<Scene>(entry.name, load.buildIndex));
    GameObject::TouchStructure();
    Scene* scene = scenes_.back().get();
    if (active_ == nullptr) active_ = scene;
    Scene* previousTarget = buildTarget_;
    buildTarget_ = scene;
    BeginBuild();
    if (entry.build) entry.build(*scene);
    buildTarget_ = previousTarget;
    EndBuild();
    load.op->progress = 1.f;
    load.op->isDone = true;
    Debug::Log("Scene " + entry.name + " loaded");
}

void Engine::DestroySceneObjects(Scene& scene) {
    std::vector<GameObject*> roots;
    scene.GetRootGameObjects(roots);
    for (GameObject* o : roots) GameObject::Destroy(o);
}

bool Engine::UnloadScene(Scene* scene) {
    if (scene == nullptr || scene == persistent_.get()) return false;
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [scene](const auto& s) { return s.get() == scene; });
    if (it == scenes_.end()) return false;
    DestroySceneObjects(*scene);
    scene->loaded_ = false;
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    GameObject::TouchStructure();
    if (active_ == scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
    return true;
}

void Engine::SetActiveScene(Scene* scene) {
    for (const auto& s : scenes_)
        if (s.get() == scene) active_ = scene;
}

std::vector<Scene*> Engine::loadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_) out.push_back(s.get());
    return out;
}

template <class Hook>
void Engine::ForEachLiveComponent(Hook&& hook) {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c->awoken_ && c->isActiveAndEnabled()) hook(*c);
    }
}

void Engine::SetAppPaused(bool paused) {
    if (paused == appPaused_) return;
    appPaused_ = paused;
    NotifyPause(paused);
}

void Engine::PauseWhile(std::function<bool()> condition, std::function<void()> eachPausedFrame) {
    if (condition) pauses_.push_back({std::move(condition), std::move(eachPausedFrame)});
}

bool Engine::paused() const {
    if (appPaused_) return true;
    for (const Pause& p : pauses_)
        if (p.holds()) return true;
    return false;
}

void Engine::NotifyPause(bool paused) {
    ForEachLiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::NotifyQuit() {
    ForEachLiveComponent([](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace drill
