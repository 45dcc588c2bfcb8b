/*
 * Answers calls by method name, argument count and argument types, and logs the ones it accepts.
 * HandleCall builds an entry with Request, Record appends it to the single shared state, and only
 * then is the output driven, if one is set. An empty optional means no form matched and nothing
 * was logged; a refused pattern gets an empty value but is not logged either.
 */
#include "platform/sdk/Vibrator.h"

#include <utility>

#include "platform/Engine.h"

namespace drill {
namespace {

struct VibratorState {
    std::vector<VibrationRequest> requests;
    VibrationOutput* output = nullptr;
};
VibratorState& State() {
    static VibratorState state;
    return state;
}

double Now() {
    // Without a running engine the entry is stamped 0, so calls can still be logged.
    const Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? engine->time() : 0.0;
}

VibrationRequest Request(std::string method, std::int64_t milliseconds = 0) {
    VibrationRequest r;
    r.method = std::move(method);
    r.milliseconds = milliseconds;
    r.time = Now();
    return r;
}

void Record(VibrationRequest request) {
    auto& requests = State().requests;
    // The drill asks for a pulse in every frame of it; keep a long unattended run bounded.
    constexpr std::size_t kMaxRequests = std::size_t{1} << 12;
    if (requests.capacity() < kMaxRequests) requests.reserve(kMaxRequests);  // once: no growth while drilling
    // At 4096 entries the oldest 2048 are dropped, so the next append leaves 2049 and the cost of
    // shifting is paid once per 2048 calls.
    if (requests.size() >= kMaxRequests)
        requests.erase(requests.begin(), requests.begin() + static_cast<std::ptrdiff_t>(kMaxRequests / 2));
    requests.push_back(std::move(request));
}

template <class T>
const T* Arg(std::span<const JavaArg> args, std::size_t i) {
    // Null covers both a missing argument and one of another type, since get_if converts nothing.
    return i < args.size() ? std::get_if<T>(&args[i]) : nullptr;
}

// The vibrating parts of a pattern: the entries at odd indexes (a pattern starts with a wait).
std::int64_t VibratingTotal(const std::vector<std::int64_t>& pattern) {
    std::int64_t total = 0;
    // {0, 100, 50, 200} gives 300. An entry that is not positive, or would overflow the sum, is
    // skipped.
    for (std::size_t i = 1; i < pattern.size(); i += 2)
        if (pattern[i] > 0 && total <= INT64_MAX - pattern[i]) total += pattern[i];
    return total;
}

}  // namespace

const std::vector<VibrationRequest>& Vibrator::Requests() { return State().requests; }

void Vibrator::ClearRequests() { State().requests.clear(); }

void Vibrator::SetOutput(VibrationOutput* output) { State().output = output; }

std::optional<JavaValue> Vibrator::HandleCall(std::string_view method, std::span<const JavaArg> args) {
    VibrationOutput* output = State().output;
    if (method == "vibrate" && args.size() == 1) {
        const auto* ms = Arg<std::int64_t>(args, 0);
        if (ms == nullptr) return std::nullopt;
        Record(Request("vibrate", *ms));
        if (output != nullptr && *ms > 0) output->Vibrate(*ms);
        return JavaValue{};
    }
    if (method == "vibrate" && args.size() == 2) {
        const auto* pattern = Arg<std::vector<std::int64_t>>(args, 0);
        const auto* repeat = Arg<std::int64_t>(args, 1);
        if (pattern == nullptr || repeat == nullptr) return std::nullopt;
        // The size is cast to signed because -1 compared as unsigned would exceed it and be
        // refused. An empty pattern passes only with -1, and its total of 0 leaves the output
        // alone.
        if (*repeat < -1 || *repeat >= static_cast<std::int64_t>(pattern->size())) {
            JavaBridge::WarnOnce("Java bridge: vibrate pattern of " + std::to_string(pattern->size()) +
                                 " entries with repeat index " + std::to_string(*repeat) + " refused");
            return JavaValue{};
        }
        const std::int64_t total = VibratingTotal(*pattern);
        VibrationRequest r = Request("vibrate", total);
        r.pattern = *pattern;
        r.repeat = *repeat;
        Record(std::move(r));
        // A rumble cannot follow a pattern; one pass of its vibrating time stands in for it.
        if (output != nullptr && total > 0) output->Vibrate(total);
        return JavaValue{};
    }
    if (method == "cancel" && args.empty()) {
        Record(Request("cancel"));
        if (output != nullptr) output->Cancel();
        return JavaValue{};
    }
    if (method == "hasVibrator" && args.empty()) {
        Record(Request("hasVibrator"));
        return JavaValue{true};
    }
    return std::nullopt;
}

}  // namespace drill
