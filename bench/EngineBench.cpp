// Engine frame cost: Step over 1,000 objects with empty updates, and heap allocations per steady-state Step.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"

namespace drill {
namespace {

struct Empty : Component {
    void Update() override {}
    void LateUpdate() override {}
};

struct Waiter : Component {
    Routine Loop() {
        for (;;) {
            co_await NextFrame{};
            co_await Seconds{0.05f};
        }
    }
    void Start() override { StartRoutine(Loop()); }
};

void BM_EngineStep(benchmark::State& state) {
    Debug::SetEchoToStderr(false);
    Engine engine;
    const auto objects = static_cast<int>(state.range(0));
    for (int i = 0; i < objects; ++i) {
        GameObject* go = GameObject::Create("Object");
        go->AddComponent<Empty>();
        if (i % 10 == 0) go->AddComponent<Waiter>();  // a routine on every tenth object
    }
    for (int i = 0; i < 10; ++i) engine.Step(1.f / 60.f);  // first frames, routine start-up

    std::uint64_t frames = 0;
    bench::AllocationScope allocations;
    for (auto _ : state) {
        engine.Step(1.f / 60.f);
        ++frames;
    }
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(frames));
    Debug::SetEchoToStderr(true);
}
BENCHMARK(BM_EngineStep)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace drill
