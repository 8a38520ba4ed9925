// A finger works the pointer as the mouse does: the first finger down moves the pointer and
// holds the primary button until it lifts; other fingers leave both alone, and mouse events a
// device layer makes from the same touches add no second press.
#include "engine/input.h"

#include <gtest/gtest.h>

namespace qx5 {
namespace {

TEST(InputTouch, PrimaryFingerDrivesThePointerAndButtonZero)
{
    Input input;
    input.QueueTouch(3, TouchPhase::Began, { 10, 20 });
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_EQ(input.PointerPosition(), (Vector2 { 10, 20 }));

    // A second finger neither moves the pointer nor presses again.
    input.QueueTouch(4, TouchPhase::Began, { 300, 300 });
    input.QueueTouch(3, TouchPhase::Moved, { 15, 25 });
    input.BeginFrame();
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_EQ(input.PointerPosition(), (Vector2 { 15, 25 }));

    input.QueueTouch(4, TouchPhase::Moved, { 310, 310 });
    input.QueueTouch(4, TouchPhase::Ended, { 310, 310 });
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButton(0)) << "the other finger lifting releases nothing";
    EXPECT_EQ(input.PointerPosition(), (Vector2 { 15, 25 }));

    input.QueueTouch(3, TouchPhase::Ended, { 16, 26 });
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_EQ(input.PointerPosition(), (Vector2 { 16, 26 }));

    // With no finger down, the next one to touch is the primary one.
    input.QueueTouch(4, TouchPhase::Began, { 50, 60 });
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.PointerPosition(), (Vector2 { 50, 60 }));
    input.QueueReleaseAll();
    input.BeginFrame();
    EXPECT_FALSE(input.GetMouseButton(0));
    input.BeginFrame();
    input.QueueTouch(5, TouchPhase::Began, { 70, 80 });
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonDown(0)) << "focus loss ended the old primary finger";
}

TEST(InputTouch, MouseEventsMadeFromTheSameTouchAddNothing)
{
    Input input;
    input.QueueTouch(0, TouchPhase::Began, { 10, 20 });
    input.QueuePointerMove({ 10, 20 });
    input.QueueButton(0, true);
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_FALSE(input.GetMouseButtonUp(0));

    input.QueueButton(0, false);
    input.QueueTouch(0, TouchPhase::Ended, { 10, 20 });
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_FALSE(input.GetMouseButton(0));
}

} // namespace
} // namespace qx5
