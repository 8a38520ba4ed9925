#pragma once
// Light: a directional light shining along its object's forward (+z). Flat shading takes the
// first active light; without one, meshes are lit from above and behind the camera.
#include "component.h"
#include "math.h"

namespace qx5 {

class Light : public Component {
public:
    QX5_COMPONENT(Light)

    [[nodiscard]] Vector3 Direction() const;

    Color color { Color::White() };
    float intensity { 1 };
    // The share of the colour every face gets whatever way it faces, in [0, 1].
    float ambient { 0.35f };
};

} // namespace qx5
