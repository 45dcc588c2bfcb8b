#pragma once
// The three Java bridge objects that reach Android's vibrator service, made in this order: the player class,
// its running activity, the activity's "vibrator" system service.
#include <string>

#include "platform/sdk/JavaBridge.h"

namespace drill {

struct VibratorBridge {
    AndroidJavaClass hostPlayer{JavaBridge::kPlayerClass};
    AndroidJavaObject currentActivity = hostPlayer.GetStatic<AndroidJavaObject>("currentActivity");
    AndroidJavaObject vibrator = currentActivity.Call<AndroidJavaObject>("getSystemService", std::string("vibrator"));
};

/// The app's one bridge to the vibrator, made on first use and kept for the app's life.
inline const VibratorBridge& SharedVibratorBridge() {
    static const VibratorBridge bridge;
    return bridge;
}

}  // namespace drill
