// The stand-in ad network: outcomes as callback sequences delivered on the frame loop, video length on game
// time, app keys, availability reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/AdNetwork.h"

namespace drill {
namespace {
// The tests drive the static AdNetwork through a fixture whose handlers turn each callback into a
// short string in a journal, so an outcome is checked by comparing whole sequences. A request only
// queues its answer. Frame then moves game time with an engine step and delivers what is due with
// Pump. Because the network's state is static, it is reset before and after each test. Tests that
// need a working network then call Start, which passes the key and empties the journal.
constexpr float kDt = 1.f / 60.f;
constexpr const char* kKey = "85460dcd";

// The handlers hold a pointer to this fixture while the network outlives it. The destructor body
// resets the network while engine and journal still exist, since members are destroyed only after
// that body has run.
struct AdFixture : ::testing::Test {
    Engine engine;
    std::vector<std::string> journal;

    AdFixture() { Reset(); }
    ~AdFixture() override { AdNetwork::ResetForTests(); }

    /// A fresh network with every callback writing to the journal.
    void Reset() {
        // The reset comes before the handlers are assigned, so it cannot undo the assignments
        // below.
        AdNetwork::ResetForTests();
        journal.clear();
        AdNetwork::onRewardedVideoAdOpened = [this] { journal.push_back("opened"); };
        AdNetwork::onRewardedVideoAdClicked = [this](const std::string& p) { journal.push_back("clicked:" + p); };
        AdNetwork::onRewardedVideoAdClosed = [this] { journal.push_back("closed"); };
        AdNetwork::onRewardedVideoAvailabilityChanged = [this](bool a) {
            journal.push_back(a ? "available:true" : "available:false");
        };
        AdNetwork::onRewardedVideoAdStarted = [this] { journal.push_back("started"); };
        AdNetwork::onRewardedVideoAdEnded = [this] { journal.push_back("ended"); };
        AdNetwork::onRewardedVideoAdRewarded = [this](const std::string& p) { journal.push_back("rewarded:" + p); };
        AdNetwork::onRewardedVideoAdShowFailed = [this](const std::string&) { journal.push_back("failed"); };
    }

    /// Initialises with a valid key and drops the availability report that follows.
    void Start() {
        // Init reports nothing by itself; the availability report comes with the Pump inside
        // Frame. The journal is therefore cleared after the frame, and a test's expected sequence
        // can begin with its own first show.
        AdNetwork::Init(kKey);
        Frame();
        journal.clear();
    }
    /// One frame of the game: the engine step, then the network's callbacks.
    void Frame() {
        // The step must come first: the frame that opens a video then already counts towards its
        // length, which the frame counts in the tests below rely on.
        engine.Step(kDt);
        AdNetwork::Pump();
    }
    using Seq = std::vector<std::string>;
};

TEST_F(AdFixture, EachBehaviourGivesItsCallbacksOnlyOnPump) {
    // Fail and None give the same single callback. They differ in availability, which is why that
    // is checked separately for each case.
    const struct {
        AdBehaviour behaviour;
        std::vector<std::string> callbacks;
    } cases[] = {
        {AdBehaviour::Reward, {"opened", "started", "ended", "rewarded:DefaultRewardedVideo", "closed"}},
        {AdBehaviour::Close, {"opened", "started", "closed"}},
        {AdBehaviour::Fail, {"failed"}},
        {AdBehaviour::None, {"failed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.behaviour)));
        // The network keeps its state between cases, so each one starts from a reset. The
        // behaviour is set before Start so that it is in force when the network is initialised.
        Reset();
        AdNetwork::SetBehaviour(c.behaviour);
        Start();
        EXPECT_EQ(AdNetwork::IsRewardedVideoAvailable(), c.behaviour != AdBehaviour::None);

        AdNetwork::ShowRewardedVideo();
        EXPECT_TRUE(journal.empty()) << "nothing is called back inside the show request";
        engine.Step(kDt);
        EXPECT_TRUE(journal.empty()) << "nothing arrives without Pump";
        // No video length is set here, so one Pump delivers the whole sequence from opened to
        // closed.
        AdNetwork::Pump();
        EXPECT_EQ(journal, c.callbacks);
        Frame();
        EXPECT_EQ(journal, c.callbacks) << "each callback arrives once";
        EXPECT_FALSE(AdNetwork::IsShowing());

        ASSERT_EQ(AdNetwork::Shows().size(), 1u);
        EXPECT_EQ(AdNetwork::Shows()[0].placement, AdNetwork::kDefaultPlacement);
        EXPECT_EQ(AdNetwork::Shows()[0].outcome, c.behaviour);
    }
}

TEST_F(AdFixture, VideoEndsAfterItsLengthOfGameTime) {
    AdNetwork::SetVideoSeconds(3.f);
    Start();
    AdNetwork::ShowRewardedVideo("Revive");
    Frame();
    EXPECT_EQ(journal, (Seq{"opened", "started"}));
    EXPECT_TRUE(AdNetwork::IsShowing());
    // The Frame above was the first, so counting starts at 1 and the loop adds 179 more. It stops
    // when a third entry appears; the limit of 1000 ends the test if the video never does.
    int frames = 1;
    while (journal.size() == 2 && frames < 1000) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 180) << "3 s at 1/60 s a frame";
    EXPECT_EQ(journal, (Seq{"opened", "started", "ended", "rewarded:Revive", "closed"}));
    EXPECT_FALSE(AdNetwork::IsShowing());
    // The comparison is exact: the countdown has to finish at zero and may not keep a small
    // rounding remainder from adding up sixtieths.
    EXPECT_EQ(AdNetwork::RemainingSeconds(), 0.f);
}

TEST_F(AdFixture, ClosingTheBreakEarlyForfeitsTheReward) {
    AdNetwork::SetVideoSeconds(3.f);
    Start();
    AdNetwork::ShowRewardedVideo();
    // Sixty frames use up 1 s of the 3 s, leaving 2 s. The tolerance covers the float error of
    // sixty additions.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_NEAR(AdNetwork::RemainingSeconds(), 2.f, 1e-3);
    AdNetwork::ClickVideo();
    AdNetwork::CloseVideo();
    // The click and the close are requests too, so the journal is unchanged until the next Pump.
    EXPECT_EQ(journal, (Seq{"opened", "started"}));
    // 300 frames are 5 s, well past the 2 s that were left, so a late "ended" or "rewarded" would
    // show up in the journal.
    for (int i = 0; i < 300; ++i) Frame();
    EXPECT_EQ(journal, (Seq{"opened", "started", "clicked:DefaultRewardedVideo", "closed"}));
}

TEST_F(AdFixture, AShowIsFinishedWithWhatThePlayerGotOnceItIsOver) {
    struct Case {
        const char* what;
        bool closeEarly;
        AdBehaviour result;
    };
    const Case cases[] = {
        {"watched to its end", false, AdBehaviour::Reward},
        {"closed after a second", true, AdBehaviour::Close},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        AdNetwork::SetVideoSeconds(3.f);
        Start();
        // This is the reader's place in the record of shows. The early read after one second must
        // not move it past the unfinished show, or the later read would miss that one.
        std::uint64_t seen = 0;
        AdNetwork::ShowRewardedVideo();
        // A second request while it shows fails at once, but waits behind the show on screen.
        AdNetwork::ShowRewardedVideo("second");
        for (int i = 0; i < 60; ++i) Frame();
        EXPECT_TRUE(AdNetwork::FinishedShows(seen).empty()) << "not over yet: its result is not known";
        if (c.closeEarly) AdNetwork::CloseVideo();
        // The video has 120 frames left at this point, so 200 are enough for it to end by itself
        // in the case that is not closed early.
        for (int i = 0; i < 200; ++i) Frame();
        const auto finished = AdNetwork::FinishedShows(seen);
        ASSERT_EQ(finished.size(), 2u);
        // A show carries two answers: outcome is what was configured when it was asked for, result
        // is what really happened. Closing early changes only the second, so Reward and Close can
        // stand side by side.
        EXPECT_EQ(finished[0].outcome, AdBehaviour::Reward) << "what the network was set to answer is kept";
        EXPECT_EQ(finished[0].result, c.result);
        EXPECT_EQ(finished[1].placement, "second");
        EXPECT_EQ(finished[1].result, AdBehaviour::Fail);
        EXPECT_TRUE(AdNetwork::FinishedShows(seen).empty()) << "each show is read once";
    }
}

TEST_F(AdFixture, ASecondShowWhileOneIsShowingFails) {
    AdNetwork::SetVideoSeconds(1.f);
    Start();
    AdNetwork::ShowRewardedVideo();
    // This frame puts the first video on screen before the second request is made. The refusal
    // then appears after "started" and leaves the running video alone.
    Frame();
    AdNetwork::ShowRewardedVideo();
    Frame();
    EXPECT_EQ(journal, (Seq{"opened", "started", "failed"}));
    // Two frames have already passed, so sixty more make 62, just over the video's one second.
    for (int i = 0; i < 60; ++i) Frame();
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.back(), "closed") << "the first video still ends normally";
}

// A long unattended run asks for thousands of videos; the record of them stays bounded, the count does not.
TEST_F(AdFixture, TheRecordOfShowsKeepsTheLatestOnly) {
    Start();
    AdNetwork::SetBehaviour(AdBehaviour::Fail);
    // Ten requests beyond the limit force the record to be trimmed at least once.
    const std::size_t asked = AdNetwork::kMaxRecordedShows + 10;
    for (std::size_t i = 0; i < asked; ++i) AdNetwork::ShowRewardedVideo(i + 1 == asked ? "last" : "");
    EXPECT_EQ(AdNetwork::ShowCount(), asked);
    EXPECT_LE(AdNetwork::Shows().size(), AdNetwork::kMaxRecordedShows);
    // Trimming removes about half of the record at once, not one entry per request, so the size
    // afterwards lies between half the limit and the limit.
    EXPECT_GE(AdNetwork::Shows().size(), AdNetwork::kMaxRecordedShows / 2);
    EXPECT_EQ(AdNetwork::Shows().back().placement, "last");

    // A watcher that reads each show once gets what is kept of those it missed, then only the new ones.
    std::uint64_t seen = 0;
    EXPECT_EQ(AdNetwork::NewShows(seen).size(), AdNetwork::Shows().size());
    // The reader's place counts shows asked for, not positions in the record. It ends at the full
    // count even though the oldest shows were no longer there to return.
    EXPECT_EQ(seen, asked);
    EXPECT_TRUE(AdNetwork::NewShows(seen).empty());
    // These 600 requests can set off another trim while all of them are unread. The reader's place
    // has to stay right although the entries move within the record.
    for (int i = 0; i < 600; ++i) AdNetwork::ShowRewardedVideo(i == 599 ? "after" : "");
    const auto fresh = AdNetwork::NewShows(seen);
    ASSERT_EQ(fresh.size(), 600u) << "the halving of the record lost none of the unread shows";
    EXPECT_EQ(fresh.back().placement, "after");
}

TEST_F(AdFixture, NextOutcomeOverridesOneShowOnly) {
    Start();
    // The override is used up by the first show; the second falls back to the standing behaviour,
    // which is Reward after a reset.
    AdNetwork::SetNextOutcome(AdBehaviour::Fail);
    AdNetwork::ShowRewardedVideo();
    Frame();
    EXPECT_EQ(journal, (Seq{"failed"}));
    journal.clear();
    AdNetwork::ShowRewardedVideo();
    Frame();
    EXPECT_EQ(journal, (Seq{"opened", "started", "ended", "rewarded:DefaultRewardedVideo", "closed"}));
}

TEST_F(AdFixture, AvailabilityIsReportedWhenItChanges) {
    AdNetwork::Init(kKey);
    EXPECT_TRUE(journal.empty());
    Frame();
    EXPECT_EQ(journal, (Seq{"available:true"}));
    AdNetwork::SetBehaviour(AdBehaviour::Close);  // still available: no report
    // An override also counts for availability: with None waiting for the next show, videos are
    // reported as unavailable although the standing behaviour is Close.
    AdNetwork::SetNextOutcome(AdBehaviour::None);
    Frame();
    EXPECT_EQ(journal, (Seq{"available:true", "available:false"}));
    EXPECT_FALSE(AdNetwork::IsRewardedVideoAvailable());
    AdNetwork::ShowRewardedVideo();  // uses up the override
    Frame();
    // The show's own failure is delivered before the report that videos are available again, both
    // in the same Pump.
    EXPECT_EQ(journal, (Seq{"available:true", "available:false", "failed", "available:true"}));
}

TEST_F(AdFixture, AShowAskedForInsideACallbackIsAnsweredOnTheNextPump) {
    Start();
    int shows = 0;
    // This replaces the fixture's handler, so it has to write "closed" itself. The counter lets
    // only the first close ask for another video; without it each close would start the next show
    // endlessly.
    AdNetwork::onRewardedVideoAdClosed = [&] {
        journal.push_back("closed");
        if (++shows < 2) AdNetwork::ShowRewardedVideo();
    };
    AdNetwork::ShowRewardedVideo();
    // Pump is enough without an engine step, because a video with no set length needs no game
    // time. Each show gives five entries, hence 5 and then 10.
    AdNetwork::Pump();
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.back(), "closed");
    EXPECT_EQ(journal.size(), 5u) << "the second video waits for the next Pump";
    AdNetwork::Pump();
    EXPECT_EQ(journal.size(), 10u);
}

TEST_F(AdFixture, MissingOrMalformedKeyLeavesVideosUnavailableWithOneWarning) {
    // A valid key is exactly eight hexadecimal digits. The list breaks that by length (4, 9 and
    // 100000 characters) and, at the right length, by a letter beyond f, a space at either end and
    // a dash.
    const std::string keys[] = {"",         "8546",     "85460dcd0", "85460dcg",
                                "85460dc ", " 85460dc", "8546-dcd",  std::string(100000, 'a')};
    for (const std::string& key : keys) {
        // Only the first 12 characters go into the trace, so the 100000-character key does not
        // flood a failure message.
        SCOPED_TRACE("key of " + std::to_string(key.size()) + " characters: " + key.substr(0, 12));
        Reset();
        LogCapture log;
        AdNetwork::Init(key);
        AdNetwork::Init(kKey);  // too late: the first key counts
        AdNetwork::ShowRewardedVideo();
        AdNetwork::ShowRewardedVideo();
        Frame();
        EXPECT_FALSE(AdNetwork::IsInitialized());
        EXPECT_FALSE(AdNetwork::IsRewardedVideoAvailable());
        EXPECT_EQ(journal, (Seq{"failed", "failed"})) << "the requester still hears about the failure";
        int warnings = 0;
        for (const LogLine& line : log.lines()) warnings += line.kind == LogKind::Warning;
        // Two Init calls and two shows share this one warning.
        EXPECT_EQ(warnings, 1);
        ASSERT_FALSE(log.lines().empty());
        EXPECT_LT(log.lines().front().text.size(), 200u) << "the key is not echoed";
    }
}

TEST_F(AdFixture, ValidKeysInEitherCase) {
    for (const char* key : {"85460dcd", "ABCDEF09", "0a1B2c3D"}) {
        // The first key given is the one that counts, so without a reset the later keys would
        // never be examined.
        AdNetwork::ResetForTests();
        LogCapture log;
        AdNetwork::Init(key);
        EXPECT_TRUE(AdNetwork::IsRewardedVideoAvailable()) << key;
        EXPECT_FALSE(log.Contains(LogKind::Warning, "")) << key;
    }
}

TEST_F(AdFixture, ShowBeforeInitFailsWithOneWarning) {
    // The fixture has reset the network but not initialised it, so these requests come before any
    // key.
    LogCapture log;
    AdNetwork::ShowRewardedVideo();
    AdNetwork::ShowRewardedVideo();
    Frame();
    EXPECT_EQ(journal, (Seq{"failed", "failed"}));
    EXPECT_EQ(log.Count("before Init"), 1);
    ASSERT_EQ(AdNetwork::Shows().size(), 2u);
    // The recorded outcome is None although the standing behaviour is Reward: without a key there
    // is no video to give.
    EXPECT_EQ(AdNetwork::Shows()[0].outcome, AdBehaviour::None);
}

TEST_F(AdFixture, SetUpCallsAreRecordedAndTheSelfCheckLogsOneLine) {
    LogCapture log;
    AdNetwork::Init(kKey);
    AdNetwork::ShouldTrackNetworkState(true);
    AdNetwork::ValidateIntegration();
    EXPECT_TRUE(AdNetwork::IsTrackingNetworkState());
    // Exactly one line means that a valid Init and the tracking call log nothing; the line comes
    // from ValidateIntegration.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("app key valid"), std::string::npos) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find("8 of 8"), std::string::npos) << log.lines()[0].text;
    // Asking twice checks that the identifier stays the same within a run.
    EXPECT_EQ(AdNetwork::GetAdvertiserId(), AdNetwork::GetAdvertiserId());
    EXPECT_FALSE(AdNetwork::GetAdvertiserId().empty());
    AdNetwork::OnApplicationPause(true);
    EXPECT_TRUE(AdNetwork::IsPaused());
    AdNetwork::OnApplicationPause(false);
    EXPECT_FALSE(AdNetwork::IsPaused());
}

TEST(AdBehaviourWords, ParseAndPrintRoundTrip) {
    for (AdBehaviour b : {AdBehaviour::Reward, AdBehaviour::Close, AdBehaviour::Fail, AdBehaviour::None})
        EXPECT_EQ(ParseAdBehaviour(ToString(b)), b);
    // "fill" is accepted as a second word for Reward, so parsing is wider than printing. Matching
    // is case-sensitive, and an unknown word gives nullopt, not a default.
    EXPECT_EQ(ParseAdBehaviour("fill"), AdBehaviour::Reward);
    EXPECT_EQ(ParseAdBehaviour("Reward"), std::nullopt);
    EXPECT_EQ(ParseAdBehaviour(""), std::nullopt);
}

}  // namespace
}  // namespace drill
