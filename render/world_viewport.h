#pragma once
// WorldViewport: put on a UI object to give the 3D view that object's rect on the screen.
// The scene renderer reads the one enabled last, each frame, so the view follows the layout
// as the window is resized; without one the view keeps whatever viewport it was given. It may
// also ask for a larger ground grid, for a scene whose camera follows the ship far out.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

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
    int gridHalfExtent { 0 };
};

} // namespace qx5
