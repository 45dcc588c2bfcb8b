#pragma once
// Timed pointer input from a script file (`--script FILE`), one step a line:
//
//   3.5   tap     BtnPlay                 # press and release on the object's centre
//   8.0   press   Control                 # press on the object's centre
//   8.0   drag    Control 0 -300          # move to the object's centre plus an offset in interface units
//   0     await   DrillOverheatedPopup    # wait until the object is active
//   +0.5  release
//   20.5  ads     reward                  # the next rewarded video: reward | close | fail | none
//   60.0  quit
//
// Times are finite seconds of game time since launch, or +S: S seconds after the previous step ran (which may be
// later than its written time, when it waited for its object); no step is written past a week after launch.
// A step with a path also waits
// until its object is active and accepts taps (await: only active), for at most 30 s; then the run fails with
// a message naming the step.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace drill {

struct ScriptStep {
    int line = 0;
    /// Seconds since launch, or with `relative` seconds after the previous step ran.
    double time = 0.0;
    bool relative = false;
    std::string verb;
    std::string path;
    float dx = 0.f;
    float dy = 0.f;
    std::string argument;
};

class ScriptRunner {
public:
    enum class Status { Running, Finished, Quit, Failed };

    /// Parses a script; on a syntax error returns nullopt and sets `error` to a message naming the line.
    static std::optional<ScriptRunner> Parse(const std::string& text, std::string& error);

    /// Handler of the `ads` verb (the stand-in ad network's next outcome).
    std::function<void(const std::string&)> onAds;

    /// Runs every step that is due at game time `now` (call once before each frame).
    Status Update(double now);
    [[nodiscard]] Status status() const { return status_; }
    [[nodiscard]] const std::string& failure() const { return failure_; }
    [[nodiscard]] const std::vector<ScriptStep>& steps() const { return steps_; }

private:
    static constexpr double kStepTimeout = 30.0;
    bool Run(const ScriptStep& step);
    std::vector<ScriptStep> steps_;
    std::size_t next_ = 0;
    std::optional<double> waitingSince_;
    /// Game time at which the last step ran (0 before the first).
    double lastRan_ = 0.0;
    Status status_ = Status::Running;
    std::string failure_;
};

}  // namespace drill
