#pragma once
// Camera: a perspective view from its object, looking along the object's forward (+z) with
// its up (+y). The world view draws the scene through the first active camera.
#include "component.h"
#include "math.h"

namespace qx5 {

class Camera : public Component {
public:
    QX5_COMPONENT(Camera)

    // Vertical field of view, degrees.
    float fieldOfViewDegrees { 60 };
    // Clip distances along the view direction, world units.
    float nearClip { 0.3f };
    float farClip { 1000 };
    // What the viewport is cleared to before the scene is drawn.
    Color background { 0.08f, 0.10f, 0.18f, 1 };
};

} // namespace qx5
