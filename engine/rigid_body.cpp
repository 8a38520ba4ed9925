/*
 * Turns forces into velocity changes and, each frame, applies gravity before moving the owner, so
 * the move uses the updated velocity.
 */
#include "rigid_body.h"

#include "game_object.h"
#include "world.h"

namespace qx5 {

void RigidBody::AddForce(Vector3 force)
{
    if (mass > 0)
        velocity += force * (kPhysicsStepSeconds / mass);
}

void RigidBody::OnFrame()
{
    float dt = Owner().GetWorld()->DeltaTime();
    if (useGravity)
        velocity += kGravity * dt;
    Owner().SetPosition(Owner().Position() + velocity * dt);
}

} // namespace qx5
