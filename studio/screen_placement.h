#pragma once
// Puts a popup's pivot at a screen point, through its anchored position (a rect's place is
// worked out from its anchors, so a world position set on a popup that was just shown would
// not last). The popup is anchored at its parent's bottom-left corner.
#include "engine/math.h"

namespace qx5 {
class GameObject;
}

void PlacePivotAt(qx5::GameObject& popup, qx5::Vector2 screenPx);
