#pragma once
// QX5_TargetObjectSpacecraft3D: the spacecraft, a target that can shoot.
//
// The projectile template is the spacecraft's last child, kept inactive so it is never drawn
// or simulated itself; each shot is an active copy at the scene's top level.
//
// Frame table of a shot fired in frame N:
//   frame N                 copy made at the template's world position, pushed once
//   first frame >= N + 1 s  the copy is destroyed (gone after that frame's late phase)
#include "engine/game_object.h"
#include "engine/routine.h"
#include "instructions/qx5_target_object.h"

class QX5_TargetObjectSpacecraft3D final : public QX5_TargetObject {
public:
    QX5_COMPONENT(QX5_TargetObjectSpacecraft3D)

    // Force applied to a projectile for one physics step, newtons per unit of forward.
    static constexpr float kShotForce = 1000.0f;
    // How long a projectile lives, seconds of frame time.
    static constexpr float kProjectileLifetimeSeconds = 1.0f;

    void OnCreated() override;
    void RemapReferences(const qx5::CloneMap& map) override { map.Remap(_bullet); }

    // Fires one projectile along the spacecraft's forward direction.
    void Shoot();
    // Waits one projectile lifetime, then destroys go (if it still exists).
    qx5::Routine C_DestroyTime(qx5::Ref<qx5::GameObject> go);

    [[nodiscard]] qx5::GameObject* Bullet() const { return _bullet.Get(); }

private:
    qx5::Ref<qx5::GameObject> _bullet;
};
