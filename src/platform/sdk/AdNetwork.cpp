/*
 * Simulates a rewarded-video ad network inside the process. Its state, apart from the callbacks,
 * is one Network object that the static calls share. A call changes that state and appends timed
 * entries to a queue; Pump later takes out the due ones and runs the matching callbacks. Init must
 * accept a key before a show can play, and a playing show blocks others until Pump delivers its
 * Closed entry. Beside the queue runs a numbered log of show requests, which NewShows and
 * FinishedShows read from a position the caller keeps.
 */
#include "platform/sdk/AdNetwork.h"
#include "platform/core/Routine.h"
#include "platform/sdk/SponsoredBreak.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Engine.h"
#include "platform/core/Log.h"

namespace drill {
namespace {

// The same tolerance as timed routines: a video of S seconds ends in the frame a Seconds{S} wait resumes.
constexpr double kTimeTolerance = 1e-5;

enum class Callback { Opened, Clicked, Closed, Availability, Started, Ended, Rewarded, ShowFailed };

struct Pending {
    Callback callback;
    double dueAt = 0.0;
    bool flag = false;  // availability
    std::string text;   // placement or error
};

struct Network {
    enum class KeyState { NotGiven, Valid, Invalid };
    KeyState key = KeyState::NotGiven;
    bool trackNetwork = false;
    bool paused = false;
    bool warnedNotInitialized = false;
    AdBehaviour behaviour = AdBehaviour::Reward;
    // Wins over behaviour for one show. ShowRewardedVideo clears it only after the key and showing
    // checks, so a request refused by those leaves it set.
    std::optional<AdBehaviour> nextOutcome;
    bool reportedAvailable = false;  // the value of the last availability callback queued
    float videoSeconds = 0.f;

    // Cleared when Closed is delivered, not when showEndsAt passes; between the two, IsBusy is
    // true and IsShowing is false.
    bool showing = false;
    std::uint64_t showingRecord = 0;  // ShowCount before the record of the show on screen
    double showEndsAt = 0.0;
    std::string showPlacement;

    std::vector<Pending> queue;
    std::vector<Pending> due;  // scratch for Pump
    bool pumping = false;
    std::vector<AdShow> shows;
    // Counts dropped records too, so shows[i] has the number showCount - shows.size() + i, which
    // stays the same when older records go.
    std::uint64_t showCount = 0;
};

Network& Net() {
    static Network network;
    return network;
}

// Each level of play asks for a few videos; a long unattended run keeps only the latest shows.
void RecordShow(Network& n, AdShow show) {
    show.result = show.outcome;
    if (n.shows.capacity() < AdNetwork::kMaxRecordedShows) n.shows.reserve(AdNetwork::kMaxRecordedShows);
    // Dropping half at once keeps the shifting rare: at 1024 records the oldest 512 go, the new
    // one makes 513, and 511 more fit before the next drop.
    if (n.shows.size() >= AdNetwork::kMaxRecordedShows)
        n.shows.erase(n.shows.begin(), n.shows.begin() + static_cast<std::ptrdiff_t>(AdNetwork::kMaxRecordedShows / 2));
    n.shows.push_back(std::move(show));
    ++n.showCount;
}

// The network's clock is real time: game time stands still while the sponsored break is on screen.
double Now() {
    // Without an engine the clock stands at 0: entries due at once still go out, but a 3-second
    // video doesn't reach its end.
    const Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? engine->realTime() : 0.0;
}

bool IsValidKey(std::string_view key) {
    return key.size() == 8 && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

AdBehaviour NextOutcome(const Network& n) { return n.nextOutcome.value_or(n.behaviour); }

void Queue(Callback callback, double dueAt, bool flag = false, std::string text = {}) {
    Net().queue.push_back({callback, dueAt, flag, std::move(text)});
}

// Availability is reported as a change, the way mediation SDKs do, and only on its way through Pump.
void ReportAvailability() {
    Network& n = Net();
    const bool available = AdNetwork::IsRewardedVideoAvailable();
    // Compares with the last value queued, not delivered: going unavailable and back before a Pump
    // gives two callbacks, false then true.
    if (available == n.reportedAvailable) return;
    n.reportedAvailable = available;
    Queue(Callback::Availability, Now(), available);
}

// Copies the callback first: a callback may replace itself while it runs.
template <class F, class... Args>
void Call(const F& callback, Args&&... args) {
    if (!callback) return;
    F copy = callback;
    copy(std::forward<Args>(args)...);
}

void Deliver(const Pending& p) {
    switch (p.callback) {
        case Callback::Opened: Call(AdNetwork::onRewardedVideoAdOpened); break;
        case Callback::Clicked: Call(AdNetwork::onRewardedVideoAdClicked, p.text); break;
        case Callback::Closed:
            // Cleared before the callback runs, so a game that asks for the next video from its
            // closed callback isn't refused as already showing.
            Net().showing = false;  // the show is over: its result is final
            Call(AdNetwork::onRewardedVideoAdClosed);
            break;
        case Callback::Availability: Call(AdNetwork::onRewardedVideoAvailabilityChanged, p.flag); break;
        case Callback::Started: Call(AdNetwork::onRewardedVideoAdStarted); break;
        case Callback::Ended: Call(AdNetwork::onRewardedVideoAdEnded); break;
        case Callback::Rewarded: Call(AdNetwork::onRewardedVideoAdRewarded, p.text); break;
        case Callback::ShowFailed: Call(AdNetwork::onRewardedVideoAdShowFailed, p.text); break;
    }
}

// Leaves the showing state alone, so a request refused during a video doesn't disturb that video.
// The outcome to record comes from the caller, as a refusal may not depend on the settings.
void FailShow(std::string_view placement, AdBehaviour recorded, std::string error) {
    const double now = Now();
    RecordShow(Net(), {std::string(placement), recorded, now});
    Queue(Callback::ShowFailed, now, false, std::move(error));
}

int CallbacksSet() {
    return static_cast<int>(static_cast<bool>(AdNetwork::onRewardedVideoAdOpened)) +
           static_cast<bool>(AdNetwork::onRewardedVideoAdClicked) +
           static_cast<bool>(AdNetwork::onRewardedVideoAdClosed) +
           static_cast<bool>(AdNetwork::onRewardedVideoAvailabilityChanged) +
           static_cast<bool>(AdNetwork::onRewardedVideoAdStarted) +
           static_cast<bool>(AdNetwork::onRewardedVideoAdEnded) +
           static_cast<bool>(AdNetwork::onRewardedVideoAdRewarded) +
           static_cast<bool>(AdNetwork::onRewardedVideoAdShowFailed);
}

}  // namespace

// Matches whole words in lower case, so "Reward" gives nothing. "fill" works on input only: it
// parses to Reward, which ToString writes as "reward".
std::optional<AdBehaviour> ParseAdBehaviour(std::string_view word) {
    if (word == "reward" || word == "fill") return AdBehaviour::Reward;
    if (word == "close") return AdBehaviour::Close;
    if (word == "fail") return AdBehaviour::Fail;
    if (word == "none") return AdBehaviour::None;
    return std::nullopt;
}

std::string_view ToString(AdBehaviour behaviour) {
    switch (behaviour) {
        case AdBehaviour::Reward: return "reward";
        case AdBehaviour::Close: return "close";
        case AdBehaviour::Fail: return "fail";
        case AdBehaviour::None: return "none";
    }
    return "reward";
}

void AdNetwork::Init(std::string_view appKey) {
    Network& n = Net();
    // An invalid key counts as given too, so a later call with a good key changes nothing until
    // ResetForTests.
    if (n.key != Network::KeyState::NotGiven) return;
    if (!IsValidKey(appKey)) {
        n.key = Network::KeyState::Invalid;
        // The key itself is not echoed: it may be anything, of any length.
        Debug::LogWarning(appKey.empty() ? std::string("Ad network: no app key given; rewarded videos are unavailable")
                                         : "Ad network: the app key is not 8 hexadecimal digits (" +
                                               std::to_string(appKey.size()) +
                                               " characters given); rewarded videos are unavailable");
        return;
    }
    n.key = Network::KeyState::Valid;
    // Built now, hidden, so that the first video's frame finds it ready.
    SponsoredBreak::Prepare();
    ReportAvailability();
}

void AdNetwork::ShouldTrackNetworkState(bool track) { Net().trackNetwork = track; }

void AdNetwork::ValidateIntegration() {
    const Network& n = Net();
    const char* key = n.key == Network::KeyState::Valid     ? "valid"
                      : n.key == Network::KeyState::Invalid ? "missing or malformed"
                                                            : "not given yet";
    Debug::Log(std::string("Ad network self-check: app key ") + key + ", network state tracking " +
               (n.trackNetwork ? "on" : "off") + ", " + std::to_string(CallbacksSet()) +
               " of 8 rewarded-video callbacks set, behaviour " + std::string(ToString(n.behaviour)));
}

std::string AdNetwork::GetAdvertiserId() { return kAdvertiserId; }

// Fail counts as available, so a show can be offered and still fail; a video already on screen
// doesn't make this false either.
bool AdNetwork::IsRewardedVideoAvailable() {
    const Network& n = Net();
    return n.key == Network::KeyState::Valid && NextOutcome(n) != AdBehaviour::None;
}

void AdNetwork::ShowRewardedVideo(std::string_view placement) {
    Network& n = Net();
    if (placement.empty()) placement = kDefaultPlacement;
    if (n.key != Network::KeyState::Valid) {
        if (n.key == Network::KeyState::NotGiven && !n.warnedNotInitialized) {
            n.warnedNotInitialized = true;
            Debug::LogWarning("Ad network: a rewarded video was asked for before Init");
        }
        FailShow(placement, AdBehaviour::None, "The ad network is not initialised");
        return;
    }
    if (n.showing) {
        FailShow(placement, AdBehaviour::Fail, "A rewarded video is already showing");
        return;
    }
    const AdBehaviour outcome = NextOutcome(n);
    // Used up whatever the outcome is. With behaviour Reward and a one-time None, this show fails
    // and the ReportAvailability below queues true behind the failure.
    n.nextOutcome.reset();
    switch (outcome) {
        case AdBehaviour::Fail: FailShow(placement, outcome, "The rewarded video failed to show"); break;
        case AdBehaviour::None: FailShow(placement, outcome, "No rewarded video is available"); break;
        case AdBehaviour::Reward:
        case AdBehaviour::Close: {
            const double now = Now();
            // Taken before RecordShow raises the count, so it is the number of the record about to
            // be added: 7 after 7 earlier requests.
            n.showingRecord = n.showCount;
            RecordShow(n, {std::string(placement), outcome, now});
            n.showing = true;
            n.showPlacement = std::string(placement);
            // At a clock of 10.0 with 3 seconds the end is 13.0. With 0 seconds every entry is due
            // at the next Pump and IsShowing stays false.
            n.showEndsAt = now + static_cast<double>(n.videoSeconds);
            Queue(Callback::Opened, now);
            Queue(Callback::Started, now);
            if (outcome == AdBehaviour::Reward) {
                Queue(Callback::Ended, n.showEndsAt);
                Queue(Callback::Rewarded, n.showEndsAt, false, n.showPlacement);
            }
            Queue(Callback::Closed, n.showEndsAt);
            SponsoredBreak::Show();
            if (Engine* engine = Engine::TryCurrent())
                engine->PauseWhile([] { return AdNetwork::IsShowing(); }, [] { SponsoredBreak::KeepCurrent(); });
            break;
        }
    }
    ReportAvailability();
}

void AdNetwork::OnApplicationPause(bool paused) { Net().paused = paused; }

void AdNetwork::Pump() {
    Network& n = Net();
    if (n.pumping || n.queue.empty()) return;  // nothing waits to be delivered (most frames)
    const double now = Now();
    n.due.clear();
    // Must be stable: ended, rewarded and closed share one due time, and only their order in the
    // queue puts them in sequence. The tolerance keeps a rounding difference from holding an entry
    // back a frame.
    auto notDue = std::stable_partition(n.queue.begin(), n.queue.end(),
                                        [now](const Pending& p) { return now + kTimeTolerance >= p.dueAt; });
    std::move(n.queue.begin(), notDue, std::back_inserter(n.due));
    n.queue.erase(n.queue.begin(), notDue);
    n.pumping = true;
    // Index loop: a callback may reset the network, which clears `due`.
    for (std::size_t i = 0; i < n.due.size(); ++i) {
        // A copy, since the entry itself is destroyed if the callback calls ResetForTests.
        const Pending p = n.due[i];
        Deliver(p);
    }
    n.pumping = false;
    n.due.clear();
}

void AdNetwork::SetBehaviour(AdBehaviour behaviour) {
    Net().behaviour = behaviour;
    ReportAvailability();
}

AdBehaviour AdNetwork::behaviour() { return Net().behaviour; }

std::optional<AdBehaviour> AdNetwork::nextOutcome() { return Net().nextOutcome; }

void AdNetwork::SetNextOutcome(AdBehaviour outcome) {
    Net().nextOutcome = outcome;
    ReportAvailability();
}

void AdNetwork::SetVideoSeconds(float seconds) {
    // NaN, infinity and negative lengths become 0; an infinite video would never come to its
    // closed entry. The length is read when a show starts, so a running video keeps its own.
    Net().videoSeconds = std::isfinite(seconds) && seconds > 0.f ? seconds : 0.f;
}

float AdNetwork::videoSeconds() { return Net().videoSeconds; }

// The exact opposite of Pump's due test for showEndsAt: at one clock value the video is either on
// screen or its closing entries are due, never both.
bool AdNetwork::IsShowing() {
    const Network& n = Net();
    return n.showing && Now() + kTimeTolerance < n.showEndsAt;
}

bool AdNetwork::IsBusy() { return Net().showing; }

float AdNetwork::RemainingSeconds() {
    const Network& n = Net();
    if (!IsShowing()) return 0.f;
    return static_cast<float>(std::max(0.0, n.showEndsAt - Now()));
}

// Replaces the entries waiting for the video's end by one Closed due now; Opened or Started
// entries not yet delivered stay in front of it. IsShowing turns false at once, IsBusy only when
// Pump delivers Closed.
void AdNetwork::CloseVideo() {
    Network& n = Net();
    if (!n.showing) return;
    const double now = Now();
    if (now + kTimeTolerance >= n.showEndsAt) return;  // the video has ended; its callbacks are on their way
    // Closing early forfeits the reward: drop the end of the video and close now.
    std::erase_if(n.queue, [](const Pending& p) {
        return p.callback == Callback::Ended || p.callback == Callback::Rewarded || p.callback == Callback::Closed;
    });
    n.showEndsAt = now;
    Queue(Callback::Closed, now);
    // The record of the show on screen, unless so many requests came since that it is no longer kept.
    const std::uint64_t firstKept = n.showCount - n.shows.size();
    // With 1025 requests and 513 kept, firstKept is 512: a video numbered 600 sits at index 88,
    // while one numbered 300 is gone and is skipped.
    if (n.showingRecord >= firstKept && n.showingRecord < n.showCount)
        n.shows[static_cast<std::size_t>(n.showingRecord - firstKept)].result = AdBehaviour::Close;
}

void AdNetwork::ClickVideo() {
    const Network& n = Net();
    if (n.showing) Queue(Callback::Clicked, Now(), false, n.showPlacement);
}

bool AdNetwork::IsInitialized() { return Net().key == Network::KeyState::Valid; }

bool AdNetwork::IsTrackingNetworkState() { return Net().trackNetwork; }

bool AdNetwork::IsPaused() { return Net().paused; }

const std::vector<AdShow>& AdNetwork::Shows() { return Net().shows; }

std::uint64_t AdNetwork::ShowCount() { return Net().showCount; }

// Clamps `seen` to the kept range: with 1025 requests, 513 kept and `seen` 100, reading starts at
// number 512. A `seen` above the count gives an empty span. The span points into the log, so use
// it before the next show request or reset.
std::span<const AdShow> AdNetwork::NewShows(std::uint64_t& seen) {
    const Network& n = Net();
    const std::uint64_t firstKept = n.showCount - n.shows.size();
    const std::uint64_t from = std::clamp(seen, firstKept, n.showCount);
    seen = n.showCount;
    return std::span<const AdShow>(n.shows).subspan(static_cast<std::size_t>(from - firstKept));
}

// Stops at the video on screen: with 10 requests, showingRecord 7 and `seen` 5, it gives numbers 5
// and 6 and sets `seen` to 7. The video and the refusals behind it follow after its closed
// callback. A `seen` already past the video stays put.
std::span<const AdShow> AdNetwork::FinishedShows(std::uint64_t& seen) {
    const Network& n = Net();
    const std::uint64_t firstKept = n.showCount - n.shows.size();
    const std::uint64_t from = std::clamp(seen, firstKept, n.showCount);
    const std::uint64_t to = n.showing ? std::clamp(n.showingRecord, from, n.showCount) : n.showCount;
    seen = to;
    return std::span<const AdShow>(n.shows).subspan(static_cast<std::size_t>(from - firstKept),
                                                    static_cast<std::size_t>(to - from));
}

// pumping survives, so when a callback calls this, the Pump around it keeps its guard against
// re-entry and ends because `due` is now empty. The callbacks live outside Network and need
// clearing one by one.
void AdNetwork::ResetForTests() {
    Network& n = Net();
    const bool pumping = n.pumping;
    n = Network{};
    n.pumping = pumping;
    onRewardedVideoAdOpened = nullptr;
    onRewardedVideoAdClicked = nullptr;
    onRewardedVideoAdClosed = nullptr;
    onRewardedVideoAvailabilityChanged = nullptr;
    onRewardedVideoAdStarted = nullptr;
    onRewardedVideoAdEnded = nullptr;
    onRewardedVideoAdRewarded = nullptr;
    onRewardedVideoAdShowFailed = nullptr;
}

}  // namespace drill
