/*
 * Turns script text into timed steps and plays them through the pointer layer as game time passes.
 * Parse checks the whole text before anything runs and gives back a runner only when every line is
 * valid. Update walks the steps strictly in order: it holds at a step that is not due or not ready
 * and hands the others to Run. Once the status has left Running, further Update calls only return
 * it.
 */
#include "platform/ui/script/ScriptRunner.h"

#include "platform/core/Compat.h"
#include <cmath>
#include <sstream>

#include "platform/core/GameObject.h"
#include "platform/ui/script/PointerScript.h"

namespace drill {
namespace {

// The number must use up the whole text: "3.5" passes, while "3.5s" fails because parsing stops at
// the "s", short of the end.
bool ParseNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = FromChars(text.data(), end, out);
    return ec == std::errc{} && p == end;
}

// A step later than this would keep a headless run going for good: a week of game time is past any real script.
constexpr double kMaxStepSeconds = 7.0 * 24.0 * 3600.0;

bool NeedsPath(const std::string& verb) { return verb == "tap" || verb == "press" || verb == "drag" || verb == "await"; }

}  // namespace

std::optional<ScriptRunner> ScriptRunner::Parse(const std::string& text, std::string& error) {
    ScriptRunner runner;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    double written = 0.0;  // the written time of the step so far, relative steps added up
    while (std::getline(in, raw)) {
        ++lineNo;
        if (const auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::string when;
        if (!(words >> when)) continue;
        ScriptStep step;
        step.line = lineNo;
        const bool relative = when.front() == '+';
        double t = 0.0;
        // A lone "+" leaves an empty text and is refused. The finite check matters because number
        // parsing accepts "inf" and "nan", and a NaN would slip through both comparisons.
        if (!ParseNumber(relative ? when.substr(1) : when, t) || !std::isfinite(t) || t < 0.0) {
            error = "script line " + std::to_string(lineNo) + ": bad time \"" + when +
                    "\" (seconds since launch, or +S after the previous step: finite and not negative)";
            return std::nullopt;
        }
        // An absolute time restarts the sum: after 8.0, "+0.5" makes 8.5 and a following "3" makes
        // 3. The sum serves only the limit check; the step keeps its own number, since a relative
        // step counts from when the previous one really ran.
        written = relative ? written + t : t;
        if (written > kMaxStepSeconds) {
            error = "script line " + std::to_string(lineNo) + ": the time \"" + when +
                    "\" comes more than a week of game time after launch";
            return std::nullopt;
        }
        step.time = t;
        step.relative = relative;
        if (!(words >> step.verb)) {
            error = "script line " + std::to_string(lineNo) + ": missing action";
            return std::nullopt;
        }
        const std::string& v = step.verb;
        if (v != "tap" && v != "press" && v != "drag" && v != "await" && v != "release" && v != "ads" && v != "quit") {
            error = "script line " + std::to_string(lineNo) + ": unknown action \"" + v + "\"";
            return std::nullopt;
        }
        if (NeedsPath(v) && !(words >> step.path)) {
            error = "script line " + std::to_string(lineNo) + ": \"" + v + "\" needs an object path";
            return std::nullopt;
        }
        if (v == "drag" && !(words >> step.dx >> step.dy)) {
            error = "script line " + std::to_string(lineNo) + ": drag needs an x and a y offset";
            return std::nullopt;
        }
        if (v == "ads") {
            // With no word left the argument stays empty, which the check below refuses as well.
            words >> step.argument;
            if (step.argument != "reward" && step.argument != "close" && step.argument != "fail" && step.argument != "none") {
                error = "script line " + std::to_string(lineNo) + ": ads needs reward, close, fail or none";
                return std::nullopt;
            }
        }
        // A path is a single word, so "tap My Button" ends here with "Button" left over.
        std::string extra;
        if (words >> extra) {
            error = "script line " + std::to_string(lineNo) + ": unexpected \"" + extra + "\"";
            return std::nullopt;
        }
        // `v` refers into `step` and must not be used after this move.
        runner.steps_.push_back(std::move(step));
    }
    return runner;
}

// False means "not ready, try again next time" and leaves everything unchanged; true means the
// step is done. An `ads` step with no handler set also counts as done.
bool ScriptRunner::Run(const ScriptStep& step) {
    const std::string& v = step.verb;
    if (v == "await") return PointerScript::Resolve(step.path) != nullptr && PointerScript::Resolve(step.path)->activeInHierarchy();
    if (NeedsPath(v) && !PointerScript::Ready(step.path)) return false;
    if (v == "tap") PointerScript::Tap(step.path);
    else if (v == "press") PointerScript::Press(step.path);
    else if (v == "drag") PointerScript::Drag(step.path, {step.dx, step.dy});
    else if (v == "release") PointerScript::Release();
    else if (v == "ads" && onAds) onAds(step.argument);
    else if (v == "quit") status_ = Status::Quit;
    return true;
}

ScriptRunner::Status ScriptRunner::Update(double now) {
    while (status_ == Status::Running && next_ < steps_.size()) {
        const ScriptStep& step = steps_[next_];
        // If the previous step was written for 8.0 but had to wait until 11.0, "+0.5" is due at
        // 11.5.
        const double due = step.relative ? lastRan_ + step.time : step.time;
        // The small tolerance keeps rounding in the game time from delaying a step by a frame.
        if (now + 1e-6 < due) break;
        if (!Run(step)) {
            // The wait is counted from the first failed try, not from the due time. A step first
            // tried at 8.0 fails at the first unsuccessful try after 38.0.
            if (!waitingSince_) waitingSince_ = now;
            if (now - *waitingSince_ > kStepTimeout) {
                status_ = Status::Failed;
                failure_ = "script line " + std::to_string(step.line) + " (" + step.verb + " " + step.path +
                           "): the object was not ready within 30 s";
            }
            break;
        }
        // Cleared so that the next step gets its own full waiting time.
        waitingSince_.reset();
        lastRan_ = now;
        ++next_;
        if (step.verb == "press" || step.verb == "tap" || step.verb == "release") break;  // one pointer change a frame
    }
    // The status test keeps a script that ends in `quit` at Quit rather than Finished.
    if (status_ == Status::Running && next_ >= steps_.size()) status_ = Status::Finished;
    return status_;
}

}  // namespace drill
