#pragma once
// ShipReset: puts the ship back where the program found it. It remembers the ship's start at
// its first frame (position, rotation, the colour of its first material) and Reset stops the
// program (the execution manager's Stop, so every stack and its run state stop as with the
// Stop button), puts the ship back and removes every projectile in flight.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/signal.h"

class ShipReset final : public qx5::Component {
public:
    QX5_COMPONENT(ShipReset)

    void OnFirstFrame() override;
    void RemapReferences(const qx5::CloneMap& map) override { map.Remap(ship); }

    // The Reset button's tap.
    void Reset();

    // The spacecraft, set in the scene.
    qx5::Ref<qx5::GameObject> ship;
    // Raised once the ship is back (the stage's camera jumps back with it).
    qx5::Signal<> onReset;

private:
    void RemoveProjectiles();

    qx5::Vector3 _startPosition {};
    qx5::Quaternion _startRotation = qx5::Quaternion::Identity();
    qx5::Color _startColor = qx5::Color::White();
};
