// A session recording, end to end at the engine's level: what a backend delivered (pauses, pointer events,
// key presses, frame times), the ad settings and every reading of the local clock go into the file, and a replay of that
// file delivers the same again, with matching digests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/backends/Recording.h"
#include "platform/backends/RunLoop.h"
#include "platform/backends/SessionRecorder.h"
#include "platform/backends/headless/ReplayBackend.h"
#include "platform/core/Time.h"
#include "platform/device/LocalClock.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/ui/EventSystem.h"

namespace drill {
namespace {

using Journal = std::vector<std::string>;

/// Plays the part of a window: a pause and resume, a press, a drag and a release, the back key, and uneven
/// frame times.
class PlayedBackend final : public Backend {
public:
    [[nodiscard]] std::string_view name() const override { return "played"; }
    void PumpInput(BackendInput& in) override {
        if (frame_ == 0) in.Pause(true);
        if (frame_ == 1) {
            in.Pause(false);
            in.Pointer({PointerAction::Down, {10.f, 20.5f}});
        }
        if (frame_ == 2) {
            in.Pointer({PointerAction::Move, {11.25f, 19.f}});
            in.Pointer({PointerAction::Up, {11.25f, 19.f}});
            in.KeyDown(Key::Escape);
        }
        ++frame_;
    }
    float NextFrameTime() override { return frame_ % 3 == 0 ? 0.0171f : 0.0163f; }
    void OpenAudio() override {}

private:
    int frame_ = 0;
};

/// Reads the local clock every frame, as a daily timer would, and moves with the frame time.
struct ClockReader : Component {
    std::vector<LocalDateTime>* seen = nullptr;
    void Update() override {
        seen->push_back(LocalClock::Now());
        transform().SetLocalPosition(transform().localPosition() + Vec3{Time::deltaTime(), 0.f, 0.f});
    }
};

/// What reached the engine: pauses, and each frame's time and queued pointer input.
struct Witness final : RunObserver {
    Journal j;
    RunObserver* inner = nullptr;
    void OnPause(bool paused) override {
        j.push_back(paused ? "pause" : "resume");
        if (inner != nullptr) inner->OnPause(paused);
    }
    void BeforeStep(Engine& engine, float frameSeconds) override {
        std::string line = "frame " + std::to_string(frameSeconds);
        for (const PointerInput& p : engine.eventSystem().queued())
            line += " " + std::to_string(static_cast<int>(p.action)) + "@" + std::to_string(p.position.x) + "," +
                    std::to_string(p.position.y);
        for (const Key key : engine.eventSystem().queuedKeys()) line += " key " + std::to_string(static_cast<int>(key));
        if (const auto next = AdNetwork::nextOutcome()) line += " next " + std::string(ToString(*next));
        j.push_back(line);
        if (inner != nullptr) inner->BeforeStep(engine, frameSeconds);
    }
    void AfterStep(Engine& engine) override {
        if (inner != nullptr) inner->AfterStep(engine);
    }
};

constexpr std::uint64_t kFrames = 40;  // past the first digest, at frame 30

struct Seen {
    Journal journal;
    std::vector<LocalDateTime> readings;
};

Seen Play(Backend& backend, RunObserver& observer, LocalClockTap& tap, const std::function<void(int)>& beforeFrame) {
    Seen run;
    AdNetwork::ResetForTests();
    Engine engine;
    GameObject::Create("Reader")->AddComponent<ClockReader>()->seen = &run.readings;
    Witness witness;
    witness.inner = &observer;
    LocalClock::SetTap(&tap);
    RunSettings settings;
    settings.limits.frames = kFrames;
    settings.observer = &witness;
    int frame = 0;
    settings.beforeFrame = [&] { beforeFrame(frame++); };
    const std::atomic<bool> stop{false};
    (void)RunLoop(engine, backend).Run(settings, stop);
    LocalClock::SetTap(nullptr);
    run.journal = witness.j;
    return run;
}

TEST(Recording, AReplayDeliversWhatTheRecordedSessionGot) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("drill-recording-test-" + std::to_string(::getpid()) + ".rec");
    Recording start;
    start.seed = 11;
    start.files = {{"prefs.json", "{\"step\": 2}"}, {"7263541", std::string("\0\x01 binary\n", 10)}};

    SessionRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Open(file.string(), start, [](std::string_view) { return false; }, error)) << error;
    PlayedBackend played;
    const Seen recorded = Play(played, recorder, recorder, [](int frame) {
        // The clock ticks a second after five frames; a script asks for a failing video before the fourth.
        LocalClock::SetFixed({2026, 12, 24, 7, 41, frame < 5 ? 9 : 10});
        if (frame == 3) AdNetwork::SetNextOutcome(AdBehaviour::Fail);
    });
    ASSERT_TRUE(recorder.Finish(error)) << error;

    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    const std::optional<Recording> parsed = Recording::Parse(text, error);
    ASSERT_TRUE(parsed) << error << "\n" << text;
    EXPECT_EQ(parsed->seed, 11u);
    EXPECT_EQ(parsed->files, start.files);
    ASSERT_EQ(parsed->clock.size(), 2u);
    // One line for the readings before the tick and one for those after (the paused first frame reads none).
    const auto beforeTick = std::count_if(recorded.readings.begin(), recorded.readings.end(),
                                          [](const LocalDateTime& t) { return t.second == 9; });
    EXPECT_EQ(parsed->clock[0].count, static_cast<std::uint64_t>(beforeTick));
    EXPECT_EQ(parsed->clock[1].value.second, 10);
    EXPECT_EQ(parsed->clock[0].count + parsed->clock[1].count, recorded.readings.size());
    EXPECT_LT(text.size(), 1000u) << "frames with nothing in them are one line a run";

    LocalClock::SetFixed({1999, 1, 1, 0, 0, 0});  // the device's clock has no say in the replay
    ReplayBackend replay(*parsed);
    const Seen replayed = Play(replay, replay, replay, [](int) {});
    LocalClock::ClearFixed();
    EXPECT_EQ(replayed.journal, recorded.journal);
    EXPECT_EQ(replayed.readings, recorded.readings);
    EXPECT_FALSE(replay.divergence().has_value()) << replay.divergence()->what;
    EXPECT_EQ(replay.frameCount(), kFrames);
    AdNetwork::ResetForTests();
}

TEST(Recording, TheStateDigestTellsEveryMoveAndEveryActiveFlag) {
    // Each change alone must change the digest: a replay that drifts in one coordinate only is still caught.
    struct Case {
        const char* what;
        std::function<void(GameObject&)> change;
    };
    const Case cases[] = {
        {"a move in x only", [](GameObject& o) { o.transform().SetLocalPosition({1.5f, 2.f, 0.f}); }},
        {"a move in y only", [](GameObject& o) { o.transform().SetLocalPosition({1.f, 2.5f, 0.f}); }},
        {"the active flag only", [](GameObject& o) { o.SetActive(false); }},
    };
    for (const Case& c : cases) {
        Engine engine;
        GameObject* object = GameObject::Create("Moved");
        object->transform().SetLocalPosition({1.f, 2.f, 0.f});
        const std::uint64_t before = StateDigest(engine);
        EXPECT_EQ(StateDigest(engine), before) << "the same state gives the same digest";
        c.change(*object);
        EXPECT_NE(StateDigest(engine), before) << c.what;
    }
}

}  // namespace
}  // namespace drill
