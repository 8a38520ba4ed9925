/*
 * Takes a light's direction from its owning object's forward vector.
 */
#include "light.h"

#include "game_object.h"

namespace qx5 {

Vector3 Light::Direction() const { return Owner().Forward(); }

} // namespace qx5
