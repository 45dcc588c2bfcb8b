#pragma once
// The sponsored break on screen: while a rewarded video of the stand-in ad network shows, an interface element
// covers everything: a stand-in for the video (a small moving picture in a frame, a progress bar and "reward
// in N s"), and a close button in the top-right corner. It is an element
// like any other, on a canvas in front of the game's: its backdrop catches every tap, so the game behind gets
// none, and a click on its close button (`SponsoredBreak/Panel/BtnClose`) closes the video early. Backends
// draw it and deliver pointer input to it as they do for the rest of the interface.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace drill {

class RectTransform;
class Text;

class SponsoredBreak final : public Component {
public:
    static constexpr const char* kName = "SponsoredBreak";
    /// In front of every canvas of the game.
    static constexpr int kSortingOrder = 1000;

    /// Shows the break, making it on first use in the scene that persists across loads. Does nothing without
    /// an engine.
    static void Show();

    /// Hides the break once the video is no longer showing, and keeps the countdown current.
    void LateUpdate() override;
    /// The same for the break on screen, if any: the engine calls it in the frames it stands still for the video.
    static void KeepCurrent();

private:
    void Build();
    void Refresh();
    /// Moves the stand-in video's picture and its progress bar to where the video stands.
    void Animate();

    Ref<GameObject> panel_;
    Ref<Text> countdown_;
    // The moving pieces' rectangles, kept so that a frame of the break looks nothing up.
    Ref<RectTransform> sun_;
    Ref<RectTransform> ball_;
    Ref<RectTransform> fill_;
    int shownSeconds_ = -1;
};

}  // namespace drill
