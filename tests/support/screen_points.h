#pragma once
// Points of an object's rect in screen pixels (y up), where tests press and drag.
#include "engine/game_object.h"
#include "ui/rect_transform.h"

namespace qx5::test {

inline Vector2 Centre(const GameObject& object)
{
    Rect r = RectTransform::Of(object)->WorldRect();
    return { r.x + r.width / 2, r.y + r.height / 2 };
}

inline Vector2 TopLeft(const GameObject& object)
{
    Rect r = RectTransform::Of(object)->WorldRect();
    return { r.x, r.YMax() };
}

} // namespace qx5::test
