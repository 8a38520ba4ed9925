// Registration of stacks with the execution manager.
#include "runtime_fixture.h"

#include <gtest/gtest.h>

namespace qx5::test {
namespace {

// Only trigger blocks are built with a stack, so "Loose" adds nothing to the array, and the two
// triggers appear in the order they were added: T1 at 0, T2 at 1.
TEST(QX5_ExecutionManager, FirstFrameRegistersTopLevelStacksWithTheEnvironmentsTarget)
{
    RuntimeScene scene;
    GameObject& first = scene.Add(Trigger({}, "T1"));
    scene.Add(Count("Loose"));
    GameObject& second = scene.Add(Trigger({}, "T2"));
    scene.Start();
    auto stacks = scene.manager->BlocksStacksArray();
    ASSERT_EQ(stacks.size(), 2u);
    EXPECT_EQ(stacks[0].Get(), &RuntimeScene::StackOf(first));
    EXPECT_EQ(stacks[1].Get(), &RuntimeScene::StackOf(second));
    EXPECT_EQ(RuntimeScene::StackOf(first).TargetObject(), scene.target);
}

// The mark is raised by hand and a second target is passed, so a repeated registration that
// touched either one would show here.
TEST(QX5_ExecutionManager, AddingARegisteredStackChangesNothing)
{
    RuntimeScene scene;
    GameObject& trigger = scene.Add(Trigger({}));
    scene.Start();
    QX5_BlocksStack& stack = RuntimeScene::StackOf(trigger);
    stack.SetMarkToAdd(true);
    auto other = GameObject::Make("Other");
    FakeTarget& otherTarget = other->AddComponent<FakeTarget>();
    scene.manager->AddToBlocksStackArray(&stack, &otherTarget);
    EXPECT_EQ(scene.manager->BlocksStacksArray().size(), 1u);
    EXPECT_EQ(stack.TargetObject(), scene.target);
    EXPECT_TRUE(stack.MarkToAdd());
}

TEST(QX5_ExecutionManager, StackSpawnedLaterRunsOnceAddedAndLeavesWhenDisabled)
{
    RuntimeScene scene;
    scene.Start();
    Log log = std::make_shared<std::vector<std::string>>();
    // The manager's first frame has already passed, so this trigger is not picked up by itself and
    // has to be registered below.
    GameObject& trigger = scene.Add(Trigger({ Count("A", log) }));
    QX5_BlocksStack& stack = RuntimeScene::StackOf(trigger);
    stack.SetMarkToAdd(true);
    scene.Step(); // its first frame and first build
    // Registering lowers the mark and gives the stack its target.
    scene.manager->AddToBlocksStackArray(&stack, scene.target);
    EXPECT_FALSE(stack.MarkToAdd());
    EXPECT_EQ(stack.TargetObject(), scene.target);
    scene.Play();
    scene.Step();
    EXPECT_EQ(*log, std::vector<std::string> { "A" });

    // Deactivating the trigger's object is enough to take its stack off the list, without a call
    // to the manager.
    trigger.SetActive(false);
    EXPECT_TRUE(scene.manager->BlocksStacksArray().empty());
    scene.manager->RemoveFromBlocksStackList(&stack); // not registered: ignored
    EXPECT_TRUE(scene.manager->BlocksStacksArray().empty());
}

} // namespace
} // namespace qx5::test
