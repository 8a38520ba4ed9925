/*
 * Gives the owner's position, without its depth, as the ray point.
 */
#include "studio/press_shield.h"

#include "engine/game_object.h"

qx5::Vector2 PressShield::RayPoint()
{
    qx5::Vector3 at = Owner().Position();
    return { at.x, at.y };
}
