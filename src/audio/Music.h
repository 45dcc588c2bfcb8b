#pragma once
// The music tracks, by the value the configured clip table uses.
namespace drill {

enum class Music : int {
    MAIN1 = 0,  // played at start-up
    MAIN2 = 1,
};

}  // namespace drill
