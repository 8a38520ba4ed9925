#pragma once
// The size of the screen the UI is laid out for, in screen pixels. Process-wide: the window sets
// it when it opens or resizes, the headless runner and tests set it to their target size.
#include "engine/math.h"

namespace qx5 {

class Screen {
public:
    [[nodiscard]] static Vector2 Size();
    [[nodiscard]] static float Width() { return Size().x; }
    [[nodiscard]] static float Height() { return Size().y; }
    // Sizes that are not positive are ignored (a minimised window reports 0 x 0).
    static void SetSize(Vector2 sizePx);
    // Counts SetSize calls that changed the size, so canvases notice a resize cheaply.
    [[nodiscard]] static unsigned Version();
};

} // namespace qx5
