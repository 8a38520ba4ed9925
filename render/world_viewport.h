#pragma once
// WorldViewport: put on a UI object to give the 3D view that object's rect on the screen.
// The scene renderer reads the one enabled last, each frame, so the view follows the layout
// as the window is resized; without one the view keeps whatever viewport it was given. It may
// also ask for a larger ground grid, for a scene whose camera follows the ship far out, and
// name the object the view keeps in sight.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

#include <optional>

namespace qx5 {

class WorldViewport : public Component {
public:
    QX5_COMPONENT(WorldViewport)

    void OnEnabled() override;
    void OnDisabled() override;

    // The viewport enabled last; none when there is none.
    static Ref<WorldViewport> instance;

    // The object's rect in screen pixels, origin bottom-left; empty without a rect transform.
    [[nodiscard]] Rect ScreenRect() const;

    // Grid lines from -gridHalfExtent to +gridHalfExtent world units; 0 keeps the view's own.
    // A double, so it reaches past a ship far out, where a float could not.
    double gridHalfExtent { 0 };
    // The object kept in sight: while it is off the view an arrow at the view's edge points to
    // it. None: no arrow.
    Ref<GameObject> tracked;
    // Where the camera is from the tracked object, for whoever moves the camera after it: far
    // from the origin it is finer than the difference of their coarse positions.
    std::optional<Vector3> cameraFromTracked;
};

} // namespace qx5
