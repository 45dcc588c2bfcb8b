// The soak: the bot plays 200 levels from a fresh data folder, under AddressSanitizer and UBSan in the asan
// build. Counted in levels won, not in seconds. Along the way no error is logged, the object pool never holds
// more objects of a kind than were in use at one time, the objects outside the pool do not pile up, and the
// heap in use after level 200 is within 10 % of the heap after level 20. Leaks are LeakSanitizer's to find
// when the program ends.
#include <gtest/gtest.h>

#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <optional>

#include "Autoplay.h"
#include "content/GameContent.h"
#include "frame/Services.h"
#include "platform/Engine.h"
#include "platform/backends/RunLoop.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/sdk/AdNetwork.h"
#include "progress/RuntimeStorageData.h"
#include "progress/SaveSettings.h"
#include "scenes/SceneName.h"
#include "support/TempDataFolder.h"
#include "world/PoolManager.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count of heap bytes in use (GCC ships no header that declares it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace drill::app {
namespace {

constexpr int kLevels = 200;
constexpr int kEarlyLevel = 20;
// The bot wins the first 200 levels in about 12,000 s of game time (their oil lies deeper level by level, down to
// 150 units from level 52 on); three times that is the limit, so a stalled bot fails the soak instead of running on.
constexpr double kGameSecondsLimit = 36000.0;

std::size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

/// What the pool holds, by kind: objects made so far and the most of them in use at one time.
class PoolWatch {
public:
    void Look(const PoolManager& pool) {
        const Scene* scene = pool.gameObject().scene();
        if (scene == nullptr) return;
        // Pooled objects are never destroyed, so what was made changes only when the scene's object count does.
        if (scene->objects().size() != objectsSeen_) {
            objectsSeen_ = scene->objects().size();
            Count(pool, *scene);
        }
        for (auto& [kind, counts] : kinds_) {
            const auto queue = pool.pools.find(kind);
            const std::size_t idle = queue == pool.pools.end() ? 0 : queue->second.size();
            counts.peakInUse = std::max(counts.peakInUse, counts.made - std::min(idle, counts.made));
        }
    }
    /// Kinds whose pool made more objects than were ever in use at one time.
    [[nodiscard]] std::vector<std::string> Overgrown() const {
        std::vector<std::string> out;
        for (const auto& [kind, counts] : kinds_)
            if (counts.made > counts.peakInUse)
                out.push_back(counts.name + ": " + std::to_string(counts.made) + " made, at most " +
                              std::to_string(counts.peakInUse) + " in use");
        return out;
    }
    [[nodiscard]] std::size_t Made() const {
        std::size_t n = 0;
        for (const auto& [kind, counts] : kinds_) n += counts.made;
        return n;
    }
    [[nodiscard]] std::size_t objects() const { return objectsSeen_; }

private:
    struct Counts {
        std::string name;
        std::size_t made = 0;
        std::size_t peakInUse = 0;
    };
    // A pooled object is named as its template, which is the kind's `nameRef`.
    void Count(const PoolManager& pool, const Scene& scene) {
        std::map<std::string, std::size_t> byName;
        for (const auto& object : scene.objects()) ++byName[object->name()];
        for (const PoolNameAndNamePrefab& row : pool.poolNameAndNamePrefab) {
            Counts& counts = kinds_[row.poolName];
            counts.name = row.nameRef;
            counts.made = byName[row.nameRef];
        }
    }
    std::map<PoolName, Counts> kinds_;
    std::size_t objectsSeen_ = 0;
};

struct Sample {
    double gameSeconds = 0.0;
    std::size_t heap = 0;
    std::size_t sceneObjects = 0;
    std::size_t pooled = 0;
};

TEST(Soak, TwoHundredLevelsOfAutoplayStayFlat) {
    test::TempDataFolder folder;
    SaveSettings::ResetForTests();
    RuntimeStorageData::ResetForTests();
    Debug::SetEchoToStderr(false);
    int errors = 0;
    std::string firstError;
    Debug::SetObserver([&](LogKind kind, std::string_view text) {
        if (kind == LogKind::Error && errors++ == 0) firstError = text;
    });
    Random::InitState(1);
    AdNetwork::SetBehaviour(AdBehaviour::Reward);
    AdNetwork::SetVideoSeconds(3.f);

    std::optional<Sample> early, late;
    PoolWatch watch;
    std::size_t mostOutsideThePoolEarly = 0, mostOutsideThePool = 0;
    int level = 0;
    {
        Engine engine;
        content::InstallGameContent(engine);
        engine.LoadSceneAsync(static_cast<int>(SceneName::INIT));
        HeadlessBackend backend;
        Autoplay bot;
        std::atomic<bool> done{false};
        const auto sample = [&] {
            return Sample{engine.time(), HeapInUse(), watch.objects(), watch.Made()};
        };
        RunSettings run;
        run.limits.seconds = kGameSecondsLimit;
        run.beforeFrame = [&] {
            bot.Update();
            PoolManager* pool = nullptr;
            if (Services::Find(pool)) {
                watch.Look(*pool);
                const std::size_t outside = watch.objects() - watch.Made();
                mostOutsideThePool = std::max(mostOutsideThePool, outside);
            }
            if (!RuntimeStorageData::PLAYER) return;
            level = RuntimeStorageData::PLAYER->Level;
            if (level > kEarlyLevel && !early) {
                early = sample();
                mostOutsideThePoolEarly = mostOutsideThePool;
            }
            if (level > kLevels && !late) {
                late = sample();
                done = true;
            }
        };
        RunLoop(engine, backend).Run(run, done);
        engine.NotifyQuit();
    }
    Debug::SetObserver(nullptr);
    Debug::SetEchoToStderr(true);
    RuntimeStorageData::SOUND.reset();
    RuntimeStorageData::PLAYER.reset();

    ASSERT_TRUE(early && late) << "the bot won only " << level - 1 << " levels in " << kGameSecondsLimit
                               << " s of game time";
    std::printf("soak: level %d at %.0f s: heap %zu bytes, %zu scene objects, %zu pooled\n", kEarlyLevel + 1,
                early->gameSeconds, early->heap, early->sceneObjects, early->pooled);
    std::printf("soak: level %d at %.0f s: heap %zu bytes, %zu scene objects, %zu pooled\n", kLevels + 1,
                late->gameSeconds, late->heap, late->sceneObjects, late->pooled);
    EXPECT_EQ(errors, 0) << "first error: " << firstError;
    for (const std::string& kind : watch.Overgrown()) ADD_FAILURE() << "the pool made more than it needed: " << kind;
    EXPECT_LE(mostOutsideThePool, mostOutsideThePoolEarly) << "objects outside the pool piled up after level 20";
    const double growth = static_cast<double>(late->heap) / static_cast<double>(early->heap) - 1.0;
    EXPECT_LE(std::abs(growth), 0.10) << "heap " << early->heap << " -> " << late->heap << " bytes";
}

}  // namespace
}  // namespace drill::app
