#pragma once
// The settings button and its drop-down with the sound, music and vibration switches, for the menu and the
// drilling scene.
namespace drill {
class Transform;
}

namespace drill::content {

/// Builds the settings button at the top right of `topBar` and the panel that slides out under it.
void BuildSettings(Transform& topBar, Transform& canvas);

}  // namespace drill::content
