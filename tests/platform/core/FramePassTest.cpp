// The Update and LateUpdate passes keep the list of live hooks between changes. Whatever changes before a pass
// or inside its hooks, each pass must call exactly the components that a walk checking every component when it
// gets there would call: started, awake, enabled and active at that moment, in creation order.
#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <vector>

#include "platform/Engine.h"

namespace drill {
namespace {

struct World;

/// Records its Update and LateUpdate calls with the world, which checks them and then changes things at random.
class Hooked : public Component {
public:
    Hooked(World& world, std::size_t order) : world_(&world), order_(order) {}
    void Start() override { started = true; }
    void Update() override;
    void LateUpdate() override;
    bool started = false;
    [[nodiscard]] std::size_t order() const { return order_; }

private:
    World* world_;
    std::size_t order_;
};

struct World {
    static constexpr std::size_t kMostMade = 300;
    std::mt19937 rng{1226};
    std::vector<GameObject*> objects;  // every object made, in creation order (some destroyed since)
    std::vector<Ref<Hooked>> hooks;    // every Hooked made, in creation order
    std::size_t next[2] = {0, 0};      // per pass: the first creation order not yet reached
    bool updatesDone = false;
    std::size_t calls = 0;
    std::size_t changesInHooks = 0;

    void Make(Transform* parent) {
        GameObject* o = GameObject::Create("o");
        if (parent != nullptr) o->transform().SetParent(parent);
        objects.push_back(o);
        hooks.emplace_back(o->AddComponent<Hooked>(*this, hooks.size()));
    }
    [[nodiscard]] bool Live(std::size_t order) const {
        const Hooked* h = hooks[order].get();
        return h != nullptr && h->started && !h->frameHooksAsleep() && h->isActiveAndEnabled();
    }
    /// Everything between the last call of the pass and `upTo` was passed over: none of it may be live now.
    void PassedOver(int pass, std::size_t upTo) {
        for (std::size_t k = next[pass]; k < upTo; ++k)
            EXPECT_FALSE(Live(k)) << "pass " << pass << " skipped live hook " << k;
    }
    void Called(int pass, const Hooked& h) {
        PassedOver(pass, h.order());
        EXPECT_TRUE(Live(h.order()));
        next[pass] = h.order() + 1;
        ++calls;
        if (std::uniform_int_distribution<int>(0, 7)(rng) == 0) {
            ++changesInHooks;
            Change();
        }
    }
    void BeginFrame() {
        next[0] = next[1] = 0;
        updatesDone = false;
    }
    /// The Update pass is over (at the first LateUpdate, or at the frame's end): the rest of it was passed over.
    void EndUpdates() {
        if (updatesDone) return;
        updatesDone = true;
        PassedOver(0, hooks.size());
    }
    void EndFrame() {
        EndUpdates();
        PassedOver(1, hooks.size());
    }
    /// One change of the kinds the kept lists must notice: activity (with children), enabled flags, sleep,
    /// destruction, new components.
    void Change() {
        const std::size_t i = std::uniform_int_distribution<std::size_t>(0, objects.size() - 1)(rng);
        GameObject* o = hooks[i] ? &hooks[i]->gameObject() : nullptr;
        switch (std::uniform_int_distribution<int>(0, 11)(rng)) {
            case 0:
            case 1:
            case 2:
            case 3:
                if (o != nullptr) o->SetActive(!o->activeSelf());
                break;
            case 4:
            case 5:
            case 6:
                if (o != nullptr) hooks[i]->SetEnabled(!hooks[i]->enabled());
                break;
            case 7:
                if (o != nullptr && hooks.size() > 8) GameObject::Destroy(o);
                break;
            case 8:
            case 9:
                if (o != nullptr) hooks[i]->SleepFrameHooks(!hooks[i]->frameHooksAsleep());
                break;
            default:
                if (hooks.size() < kMostMade) Make(o != nullptr ? &o->transform() : nullptr);
                break;
        }
    }
};

void Hooked::Update() { world_->Called(0, *this); }
void Hooked::LateUpdate() {
    world_->EndUpdates();
    world_->Called(1, *this);
}

TEST(FramePass, KeptHookListsCallWhatACheckedWalkWould) {
    Engine engine;
    World world;
    // Some objects hang under the one made before them, so that switching one off switches off a chain.
    for (int i = 0; i < 24; ++i) world.Make(i % 3 == 0 ? nullptr : &world.objects.back()->transform());
    for (int frame = 0; frame < 600; ++frame) {
        // Some frames change nothing (the kept lists are used as they are), some change things between frames.
        if (frame % 4 == 1)
            for (int k = 0; k < 3; ++k) world.Change();
        world.BeginFrame();
        engine.Step(1.f / 60.f);
        world.EndFrame();
        if (::testing::Test::HasFailure()) FAIL() << "frame " << frame;
    }
    EXPECT_GT(world.calls, 5000u);
    EXPECT_GT(world.changesInHooks, 500u);
}

}  // namespace
}  // namespace drill
