#pragma once
// How the stand-in ad network answers a show, apart from the network itself so that settings and recordings
// that name a behaviour need not include the network.
#include <optional>
#include <string_view>

namespace drill {

/// How the network answers a show: `Reward` shown and rewarded, `Close` shown and closed early without a
/// reward, `Fail` fails to show, `None` has no video (reported unavailable).
enum class AdBehaviour { Reward, Close, Fail, None };

/// "reward" (or "fill"), "close", "fail", "none"; nothing for any other word.
[[nodiscard]] std::optional<AdBehaviour> ParseAdBehaviour(std::string_view word);
/// The lower-case word of a behaviour ("reward", "close", "fail", "none").
[[nodiscard]] std::string_view ToString(AdBehaviour behaviour);

}  // namespace drill
