/*
 * Fires projectiles by copying a template child found at creation; each copy is activated, pushed
 * once and handed to a routine that destroys it after its lifetime.
 */
#include "instructions/qx5_target_object_spacecraft_3d.h"

#include "engine/failure.h"
#include "engine/game_object.h"
#include "engine/rigid_body.h"

void QX5_TargetObjectSpacecraft3D::OnCreated()
{
    qx5::GameObject& owner = Owner();
    // With three children this takes Child(2); with none the reference stays empty and Shoot
    // throws.
    _bullet.Reset(owner.ChildCount() > 0 ? &owner.Child(owner.ChildCount() - 1) : nullptr);
}

void QX5_TargetObjectSpacecraft3D::Shoot()
{
    qx5::GameObject* bullet = _bullet.Get();
    if (!bullet)
        throw qx5::MissingReference("Shoot: expected the spacecraft '" + Owner().Name()
            + "' to have a projectile template as its last child");
    qx5::GameObject& copy = qx5::Instantiate(*bullet, bullet->Position(), qx5::Quaternion::Identity(), nullptr);
    copy.SetActive(true);
    if (auto* body = copy.GetComponent<qx5::RigidBody>())
        body->AddForce(Owner().Forward() * kShotForce);
    StartRoutine(C_DestroyTime(&copy));
}

qx5::Routine QX5_TargetObjectSpacecraft3D::C_DestroyTime(qx5::Ref<qx5::GameObject> go)
{
    co_await qx5::Seconds { kProjectileLifetimeSeconds };
    // The copy may be gone before the wait ends; the reference then gives null.
    if (qx5::GameObject* object = go.Get())
        qx5::Destroy(*object);
}
