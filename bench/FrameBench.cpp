// Registry and event bus costs: Services::Find of a registered service, ContainsService, and
// Events::TriggerEvent with 1 and 4 listeners, with heap allocations per call.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "frame/DbSceneService.h"
#include "frame/Events.h"
#include "frame/Services.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"

namespace drill {
namespace {

// Two distinct types, so that the lookup benchmark has a second service present beside the one it
// asks for.
class ScoreService final : public DbSceneService {};
class OtherService final : public DbSceneService {};

struct Bump {
    int value = 1;
};

// Summing the values gives the listener a visible effect that the benchmark can read back.
struct Counter : Component {
    void OnBump(const Bump& b) { total += b.value; }
    int total = 0;
};

// Call it after the timed loop, when the iteration count is final: 8 allocations over 4 iterations
// report 2 per call.
void ReportAllocations(benchmark::State& state, const bench::AllocationScope& allocations) {
    state.counters["allocs_per_call"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations()));
}

void BM_ServicesFind(benchmark::State& state) {
    Engine engine;
    GameObject::Create("Other")->AddComponent<OtherService>();
    GameObject::Create("Score")->AddComponent<ScoreService>();
    // Opened after the objects are created, so their set-up allocations stay out of the figure.
    bench::AllocationScope allocations;
    for (auto _ : state) {
        // Cleared in every pass, so no call starts with the previous result.
        ScoreService* found = nullptr;
        benchmark::DoNotOptimize(Services::Find(found));
        benchmark::DoNotOptimize(found);
    }
    ReportAllocations(state, allocations);
}
BENCHMARK(BM_ServicesFind);

void BM_ContainsService(benchmark::State& state) {
    Engine engine;
    GameObject::Create("Score")->AddComponent<ScoreService>();
    bench::AllocationScope allocations;
    for (auto _ : state) benchmark::DoNotOptimize(Services::ContainsService<ScoreService>());
    ReportAllocations(state, allocations);
}
BENCHMARK(BM_ContainsService);

// The benchmark argument is the number of listeners, each on its own object; it must be at least
// 1, since front() is read below.
void BM_TriggerEvent(benchmark::State& state) {
    Engine engine;
    std::vector<Counter*> counters;
    for (int64_t i = 0; i < state.range(0); ++i) {
        counters.push_back(GameObject::Create("Counter")->AddComponent<Counter>());
        Events::AddListener<&Counter::OnBump>(counters.back());
    }
    bench::AllocationScope allocations;
    for (auto _ : state) Events::TriggerEvent(Bump{});
    ReportAllocations(state, allocations);
    benchmark::DoNotOptimize(counters.front()->total);
    // Listeners are removed while their components still exist, before the engine leaves scope, so
    // the next run starts without them.
    for (Counter* c : counters) Events::RemoveListener<&Counter::OnBump>(c);
}
BENCHMARK(BM_TriggerEvent)->Arg(1)->Arg(4);

}  // namespace
}  // namespace drill
