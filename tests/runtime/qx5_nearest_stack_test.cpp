// The kept answers of the nearest-stack look-up follow every change of the tree.
#include "runtime/qx5_nearest_stack.h"

#include "engine/engine.h"
#include "runtime/qx5_blocks_stack.h"
#include "tests/support/harness.h"

#include <gtest/gtest.h>

namespace qx5::test {
namespace {

// Two stacks side by side, each over body -> block -> header, live in a world.
struct TwoStacks {
    TwoStacks()
    {
        auto made = GameObject::Make("Root");
        for (int i = 0; i < 2; ++i) {
            GameObject& trigger = made->CreateChild("Trigger" + std::to_string(i));
            stacks[i] = &trigger.AddComponent<QX5_BlocksStack>();
            GameObject& body = trigger.CreateChild("Body");
            blocks[i] = &body.CreateChild("Block");
            headers[i] = &blocks[i]->CreateChild("Header");
        }
        root = &harness.GetWorld().Spawn(std::move(made));
    }

    Harness harness;
    GameObject* root { nullptr };
    QX5_BlocksStack* stacks[2] {};
    GameObject* blocks[2] {};
    GameObject* headers[2] {};
};

TEST(QX5_NearestStack, KeptAnswersFollowMovesAndComponentChanges)
{
    TwoStacks tree;
    // Asked twice, so the second answer comes from what the first walk kept.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(QX5_NearestStack(*tree.headers[0]), tree.stacks[0]);
        EXPECT_EQ(QX5_NearestStack(*tree.blocks[1]), tree.stacks[1]);
    }
    EXPECT_EQ(QX5_NearestStack(*tree.root), nullptr);

    // A block moved into the other stack: its header follows.
    tree.blocks[0]->SetParent(tree.blocks[1]->Parent());
    EXPECT_EQ(QX5_NearestStack(*tree.headers[0]), tree.stacks[1]);

    // A stack added between the header and the trigger is nearer.
    auto& nearer = tree.blocks[0]->AddComponent<QX5_BlocksStack>();
    EXPECT_EQ(QX5_NearestStack(*tree.headers[0]), &nearer);
    EXPECT_EQ(QX5_NearestStack(*tree.headers[1]), tree.stacks[1]);

    // Destroyed stacks are no answer.
    DestroyImmediate(nearer);
    EXPECT_EQ(QX5_NearestStack(*tree.headers[0]), tree.stacks[1]);
    DestroyImmediate(*tree.stacks[1]);
    EXPECT_EQ(QX5_NearestStack(*tree.headers[0]), nullptr);
    EXPECT_EQ(QX5_NearestStack(*tree.headers[1]), nullptr);
}

} // namespace
} // namespace qx5::test
