#pragma once
// The orthographic camera: the part of the world it shows, and conversions between screen pixels and world
// positions. It looks along +z from its transform's position and is never turned.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace drill {

class Camera : public Component {
public:
    /// Sizes below this are read as this, so a collapsed view still maps points both ways.
    static constexpr float kMinOrthographicSize = 1e-3f;

    Camera();
    ~Camera() override;

    /// Half the view height in world units. Usually 5.
    float orthographicSize = 5.f;
    /// What the screen shows where nothing is drawn.
    Color backgroundColor = Color::black();
    /// A picture under assets/ stretched over the whole view behind the world (a window draws it); empty for
    /// the plain background colour.
    std::string backgroundSprite;
    /// Marks the scene's main camera (see main()).
    bool isMain = false;

    /// Screen width over height.
    [[nodiscard]] float aspect() const;
    /// Screen pixels (origin bottom-left, y up; z = distance in front of the camera) → world position.
    [[nodiscard]] Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// World position → screen pixels (origin bottom-left, y up; z = distance in front of the camera).
    [[nodiscard]] Vec3 WorldToScreenPoint(Vec3 world) const;

    /// The first active, enabled camera marked `isMain`; else the first active, enabled camera; else
    /// nullptr. Cameras are searched in creation order.
    [[nodiscard]] static Camera* main();
};

}  // namespace drill
