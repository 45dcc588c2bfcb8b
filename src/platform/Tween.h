#pragma once
// Tweens: timed movements of positions, scales, opacities and interface rectangles. (Stub; filled in next.)
namespace drill {
class TweenEngine {
public:
    void Tick(float dt) { (void)dt; }
};
}  // namespace drill
