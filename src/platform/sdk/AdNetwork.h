#pragma once
// The local stand-in for an ad-mediation SDK with rewarded videos. Calls and callbacks are those of a typical
// mediation SDK; fill and outcome are settings that tests and `--ads` / script steps choose. A shown video is
// a "sponsored break" lasting a set number of seconds of real time, during which the game is paused.
//
// Callbacks are never called from inside a call into the network: they are queued and delivered by Pump,
// which the frame loop calls once per frame. Everything here runs on the frame-loop thread.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/AdBehaviour.h"

namespace drill {

/// One show request as the network saw it.
struct AdShow {
    std::string placement;
    AdBehaviour outcome = AdBehaviour::Reward;  // what the network was set to answer (None before a valid Init)
    double time = 0.0;                          // real time of the request (Engine::realTime)
    /// What the player got: the outcome, except a video closed before its end, which gives Close. Final once
    /// the show is over (FinishedShows).
    AdBehaviour result = AdBehaviour::Reward;
};

class AdNetwork {
public:
    AdNetwork() = delete;

    /// The placement used when a show names none.
    static constexpr const char* kDefaultPlacement = "DefaultRewardedVideo";
    /// The advertising identifier reported: the all-zero id of a device that limits ad tracking.
    static constexpr const char* kAdvertiserId = "00000000-0000-0000-0000-000000000000";

    // --- the SDK's calls, in the order the game first uses them ---
    /// Starts the network with the game's key: exactly 8 hexadecimal digits. A missing or malformed key is
    /// reported by one warning and leaves rewarded videos unavailable for the rest of the process. Only the
    /// first call counts.
    static void Init(std::string_view appKey);
    /// Whether the network should watch the device's connectivity (recorded only).
    static void ShouldTrackNetworkState(bool track);
    /// Writes one self-check line to the debug log: key, network tracking, callbacks set, behaviour.
    static void ValidateIntegration();
    /// A stable fake advertising identifier (kAdvertiserId).
    [[nodiscard]] static std::string GetAdvertiserId();
    /// True when a show now would play a video: initialised with a valid key and the next outcome is not None.
    [[nodiscard]] static bool IsRewardedVideoAvailable();
    /// Asks for a rewarded video at `placement` (empty: kDefaultPlacement). The outcome arrives through the
    /// callbacks on later Pumps: opened, started, then after the video's length ended, rewarded, closed
    /// (Reward) or only closed (Close); show-failed alone when it fails, has no fill, the network is not
    /// initialised or a video is already showing.
    static void ShowRewardedVideo(std::string_view placement = {});
    /// The app was paused (true) or resumed (false).
    static void OnApplicationPause(bool paused);

    // --- rewarded-video callbacks, delivered by Pump ---
    static inline std::function<void()> onRewardedVideoAdOpened;
    static inline std::function<void(const std::string& placement)> onRewardedVideoAdClicked;
    static inline std::function<void()> onRewardedVideoAdClosed;
    static inline std::function<void(bool available)> onRewardedVideoAvailabilityChanged;
    static inline std::function<void()> onRewardedVideoAdStarted;
    static inline std::function<void()> onRewardedVideoAdEnded;
    static inline std::function<void(const std::string& placement)> onRewardedVideoAdRewarded;
    static inline std::function<void(const std::string& error)> onRewardedVideoAdShowFailed;

    // --- the frame loop ---
    /// Delivers every queued callback that is due, in order. Callbacks queued while it delivers wait for
    /// the next Pump. Call once per frame, after the frame's step.
    static void Pump();

    // --- settings (tests, `--ads`, script steps) ---
    /// The fill and outcome of every show from now on. Usually Reward.
    static void SetBehaviour(AdBehaviour behaviour);
    [[nodiscard]] static AdBehaviour behaviour();
    /// Overrides the outcome of the next show only.
    static void SetNextOutcome(AdBehaviour outcome);
    /// The override for the next show, if one is set.
    [[nodiscard]] static std::optional<AdBehaviour> nextOutcome();
    /// How long a shown video lasts, in seconds of real time (frames stepped while the game is paused). Usually 3.
    static void SetVideoSeconds(float seconds);
    [[nodiscard]] static float videoSeconds();

    // --- the sponsored break on screen (SponsoredBreak) ---
    /// True while the sponsored break is on screen: from a successful show until the video's end or the
    /// player's close. The engine stands still meanwhile (Engine::PauseWhile), so the break runs on real time;
    /// its callbacks arrive at the first Pump after it.
    [[nodiscard]] static bool IsShowing();
    /// True from a successful show until its closed callback has been delivered (a show meanwhile fails).
    [[nodiscard]] static bool IsBusy();
    /// Seconds of the showing video still to run (0 when none shows).
    [[nodiscard]] static float RemainingSeconds();
    /// The player closed the break: before the video's end it closes without a reward.
    static void CloseVideo();
    /// The player tapped the video.
    static void ClickVideo();

    // --- for tests ---
    [[nodiscard]] static bool IsInitialized();
    [[nodiscard]] static bool IsTrackingNetworkState();
    [[nodiscard]] static bool IsPaused();
    /// Show requests kept for tests and tools: the latest ones, at most this many.
    static constexpr std::size_t kMaxRecordedShows = 1024;
    /// The show requests since the last reset, oldest first; past kMaxRecordedShows the oldest half goes.
    [[nodiscard]] static const std::vector<AdShow>& Shows();
    /// How many show requests there were since the last reset, also those Shows no longer keeps.
    [[nodiscard]] static std::uint64_t ShowCount();
    /// The show requests that came after the first `seen` of ShowCount, as far as they are still kept; then
    /// `seen` is ShowCount. For watchers that read each show once (the trace, a session recording).
    [[nodiscard]] static std::span<const AdShow> NewShows(std::uint64_t& seen);
    /// Like NewShows, but only shows that are over, so their `result` is final: a video on screen (and any
    /// request after it) waits until its closed callback has been delivered. For the trace.
    [[nodiscard]] static std::span<const AdShow> FinishedShows(std::uint64_t& seen);
    /// Back to the state of a fresh process: not initialised, behaviour Reward, no callbacks, nothing queued.
    static void ResetForTests();
};

}  // namespace drill
