#pragma once
// The settings button and its drop-down with the sound, music and vibration switches, for the menu and the
// drilling scene.
namespace drill {
class Transform;
}

namespace drill::content {

/// Builds the settings button at the top right of `topBar` and the panel that slides out under it, and the
/// overlay that the open drop-down lays over the screen. `topBar` is a child of `canvas`, placed after the
/// screen's other elements (the overlay goes just before it) and before any popups.
void BuildSettings(Transform& topBar, Transform& canvas);

}  // namespace drill::content
