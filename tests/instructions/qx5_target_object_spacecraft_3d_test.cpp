// Shots: copies of the projectile template pushed along the spacecraft's heading, each
// destroyed one second after it was fired.
#include "instructions/instructions_fixture.h"
#include "instructions/qx5_ins_spacecraft_shoot.h"
#include "instructions/qx5_ins_turn_direction.h"

#include <gtest/gtest.h>

namespace qx5::test {
namespace {

// Returns the live shots lying at the top level of the world, matched by the exact name
// "Bullet(Clone)", so the inactive template under the spacecraft is not counted. The pointers are
// borrowed from the world and may be used only while the objects exist.
std::vector<GameObject*> Projectiles(World& world)
{
    std::vector<GameObject*> found;
    for (auto& object : world.TopLevel())
        if (object->Name() == "Bullet(Clone)" && !object->IsDestroyed())
            found.push_back(object.get());
    return found;
}

TEST(SpacecraftShoot, ThreeShotsInOneFrameLiveOneSecondEach)
{
    // At 0.05 s a frame, the one-second life of a shot spans 20 frames, so 18 steps fall short of
    // it and 21 go past it.
    constexpr float kFrameSeconds = 0.05f;
    InstructionScene scene(kFrameSeconds);
    scene.AddPlayStack({ Statement<QX5_Ins_TurnDirection>("Turn", { "Right" }), Statement<QX5_Ins_SpacecraftShoot>("Shoot"),
        Statement<QX5_Ins_SpacecraftShoot>("Shoot"), Statement<QX5_Ins_SpacecraftShoot>("Shoot") });
    scene.Start();
    scene.Play();
    scene.Step();
    World& world = scene.harness.GetWorld();
    auto shots = Projectiles(world);
    // Stops the test on a wrong count, because shots[0] is read further down.
    ASSERT_EQ(shots.size(), 3u);
    for (GameObject* shot : shots) {
        EXPECT_TRUE(shot->ActiveSelf());
        auto* body = shot->GetComponent<RigidBody>();
        // Force 1000 along the heading for one 0.02 s step, mass 1: 20 units per second.
        EXPECT_TRUE(Approximately(body->velocity, { 20, 0, 0 }));
        EXPECT_EQ(shot->Rotation(), Quaternion::Identity());
    }
    EXPECT_FALSE(scene.spacecraft->Child(0).ActiveSelf()) << "the template itself stays inactive";

    scene.Step(18); // 0.9 s after the shots
    EXPECT_EQ(Projectiles(world).size(), 3u);
    // 20 units per second for 0.9 s is 18 units of travel, so the bound of 17 leaves a margin of
    // one.
    EXPECT_GT(shots[0]->Position().x, 17.0f) << "the copies move on their own";
    scene.Step(3); // 1.05 s after the shots
    EXPECT_TRUE(Projectiles(world).empty());
}

TEST(SpacecraftShoot, ATargetThatIsNoSpacecraftIgnoresTheShot)
{
    InstructionScene scene;
    auto plain = GameObject::Make("Plain");
    auto& target = plain->AddComponent<QX5_TargetObject>();
    scene.harness.GetWorld().Spawn(std::move(plain));
    // Swaps the scene's own target for an object that carries only the plain target component.
    scene.env->targetObject.Reset(&target);
    // The marker after the shot proves that the stack runs on past the ignored instruction.
    GameObject& trigger = scene.AddPlayStack({ Statement<QX5_Ins_SpacecraftShoot>("Shoot"), Marker() });
    scene.Start();
    scene.Play();
    scene.Step();
    EXPECT_EQ(trigger.GetComponentInChildren<TestCounting>()->calls, 1);
    EXPECT_TRUE(Projectiles(scene.harness.GetWorld()).empty());
}

} // namespace
} // namespace qx5::test
