#pragma once
// A minimal rigid body: mass, velocity, gravity on or off, integrated once per frame.
// Forces act for one fixed physics step of 0.02 s (velocity change = force x 0.02 / mass).
#include "component.h"
#include "math.h"

namespace qx5 {

class RigidBody : public Component {
public:
    QX5_COMPONENT(RigidBody)
    static constexpr float kPhysicsStepSeconds = 0.02f;
    static constexpr Vector3 kGravity { 0, -9.81f, 0 };

    // Applies force (newtons, world space) for one physics step.
    void AddForce(Vector3 force);

    float mass { 1 };
    bool useGravity { true };
    // World units per second.
    Vector3 velocity;

protected:
    void OnFrame() override;
};

} // namespace qx5
