/*
 * Checks rotation, transform and rigid body maths against results that can be worked out by hand.
 * The quaternion tests pin down the conventions: x is right, y up, z forward, and angles are in
 * degrees. The transform and body tests then put objects into a harness world and move them under
 * those conventions, so each expected position depends on the turns and moves made before it.
 */
#include "engine/game_object.h"
#include "engine/rigid_body.h"
#include "support/harness.h"

#include <gtest/gtest.h>

using namespace qx5;

namespace {

TEST(Math, RotationConventions)
{
    struct Case {
        const char* name;
        Quaternion rotation;
        Vector3 input;
        Vector3 expected;
    };
    // The Euler row tells the orders apart: with x first, forward tips down and the y turn leaves
    // it there, while y first would carry forward to right, which the x turn would then leave
    // alone.
    const Case cases[] = {
        { "positive turn about y carries forward to right", Quaternion::AngleAxis(90, Vector3::Up()), Vector3::Forward(), Vector3::Right() },
        { "negative turn about y carries forward to left", Quaternion::AngleAxis(-90, Vector3::Up()), Vector3::Forward(), Vector3::Left() },
        { "positive turn about x tips forward down", Quaternion::AngleAxis(90, Vector3::Right()), Vector3::Forward(), Vector3::Down() },
        { "positive turn about z carries up to left", Quaternion::AngleAxis(90, Vector3::Forward()), Vector3::Up(), Vector3::Left() },
        { "euler applies z, then x, then y", Quaternion::Euler(90, 90, 0), Vector3::Forward(), Vector3::Down() },
        { "look rotation faces its forward", Quaternion::LookRotation({ 1, 0, 1 }), Vector3::Forward(), Vector3 { 1, 0, 1 }.Normalized() },
        { "look rotation keeps up", Quaternion::LookRotation({ 1, 0, 0 }), Vector3::Up(), Vector3::Up() },
        { "look rotation of zero is identity", Quaternion::LookRotation(Vector3::Zero()), Vector3::Forward(), Vector3::Forward() },
        { "look rotation straight up", Quaternion::LookRotation(Vector3::Up()), Vector3::Forward(), Vector3::Up() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vector3 actual = c.rotation * c.input;
        EXPECT_TRUE(Approximately(actual, c.expected)) << actual.x << ", " << actual.y << ", " << actual.z;
    }
}

TEST(Math, InterpolationAndEulerRoundTrip)
{
    EXPECT_TRUE(Approximately(Vector3::Lerp({ 0, 0, 0 }, { 2, 4, 6 }, 0.5f), Vector3 { 1, 2, 3 }));
    // A factor of 2 is held at the end value; without the clamp the result would be (4, 8, 12).
    EXPECT_TRUE(Approximately(Vector3::Lerp({ 0, 0, 0 }, { 2, 4, 6 }, 2.0f), Vector3 { 2, 4, 6 }));
    Quaternion halfway = Quaternion::Lerp(Quaternion::Identity(), Quaternion::AngleAxis(90, Vector3::Up()), 0.5f);
    EXPECT_NEAR(Quaternion::Angle(halfway, Quaternion::AngleAxis(45, Vector3::Up())), 0.0f, 0.05f);
    Vector3 angles = Quaternion::Euler(30, 45, 60).EulerAngles();
    EXPECT_TRUE(Approximately(angles, Vector3 { 30, 45, 60 }, 1e-2f)) << angles.x << ", " << angles.y << ", " << angles.z;
}

TEST(Transform, LocalRotationTurnsInTheObjectsOwnFrame)
{
    test::Harness harness;
    auto& ship = harness.GetWorld().Spawn(GameObject::Make("ship"));
    ship.Rotate(Vector3::Up(), 90);
    // The move follows the ship's own axes: after the turn its forward is world +x, so two units
    // forward end at (2, 0, 0).
    ship.Translate(Vector3::Forward() * 2);
    EXPECT_TRUE(Approximately(ship.Position(), Vector3 { 2, 0, 0 }));
    ship.Rotate(Vector3::Right(), 90); // pitch about its own right axis, now world -z
    EXPECT_TRUE(Approximately(ship.Forward(), Vector3::Down()));
    auto& child = ship.CreateChild("nose");
    child.SetLocalPosition({ 0, 0, 1 });
    // The ship stands at (2, 0, 0) facing down, so the child's local offset along z becomes (0,
    // -1, 0) in the world.
    EXPECT_TRUE(Approximately(child.Position(), Vector3 { 2, -1, 0 }));
    EXPECT_TRUE(Approximately(ship.InverseTransformPoint(child.Position()), Vector3 { 0, 0, 1 }));
}

TEST(RigidBody, OneStepForceAndIntegration)
{
    test::Harness harness(0.5f);
    auto& ball = harness.GetWorld().Spawn(GameObject::Make("ball"));
    auto& body = ball.AddComponent<RigidBody>();
    body.useGravity = false;
    body.mass = 2;
    body.AddForce({ 0, 0, 1000 }); // velocity change = 1000 * 0.02 / 2 = 10
    EXPECT_TRUE(Approximately(body.velocity, Vector3 { 0, 0, 10 }));
    // Two frames of 0.5 s cover one second, which at 10 units per second carries the ball from z =
    // 0 to z = 10.
    harness.Step(2);
    EXPECT_TRUE(Approximately(ball.Position(), Vector3 { 0, 0, 10 }));
    body.useGravity = true;
    body.velocity = {};
    harness.Step();
    EXPECT_LT(ball.Position().y, 0.0f);
}

} // namespace
