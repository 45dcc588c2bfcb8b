#pragma once
// The sponsored break on screen: while a rewarded video of the stand-in ad network shows, an interface element
// covers everything: a stand-in for the video (a small moving picture in a frame, a progress bar and "reward
// in N s"), and a close button in the top-right corner. It is an element
// like any other, on a canvas in front of the game's: its backdrop catches every tap, so the game behind gets
// none, and a click on its close button (`SponsoredBreak/Panel/BtnClose`) closes the video early. Backends
// draw it and deliver pointer input to it as they do for the rest of the interface.
//
// It is built once, when the ad network starts (Prepare), on a standby canvas (`Canvas::standby`) with its root
// inactive: none of its hooks runs while no video shows, and the window makes its labels and looks meanwhile, so
// that the frame a video first shows in draws it whole without making any of them. A video shows it by making
// its root active; once the video is over the root is inactive again, with the countdown and the moving picture
// back at a video's first frame.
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

    /// Builds the break hidden, on standby, in the scene that persists across loads, unless it is built already.
    /// Does nothing without an engine.
    static void Prepare();
    /// Shows the break, building it first if it is not yet. Does nothing without an engine.
    static void Show();

    /// Hides the break once the video is no longer showing, and keeps the countdown current.
    void LateUpdate() override;
    /// The same for the break on screen, if any: the engine calls it in the frames it stands still for the video.
    static void KeepCurrent();

private:
    void Build();
    void Refresh();
    /// Moves the stand-in video's picture and its progress bar to where the video stands: `done` of it run, 0 to 1.
    void Animate(float done);
    /// Writes the countdown's text for `seconds` left, unless it shows that already.
    void ShowSeconds(int seconds);
    /// Hidden again, as the next video's first frame will show it.
    void Standby();

    Ref<Text> countdown_;
    // The moving pieces' rectangles, kept so that a frame of the break looks nothing up.
    Ref<RectTransform> sun_;
    Ref<RectTransform> ball_;
    Ref<RectTransform> fill_;
    int shownSeconds_ = -1;
};

}  // namespace drill
