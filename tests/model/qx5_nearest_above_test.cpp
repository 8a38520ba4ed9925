// The kept answers of the nearest-above look-up follow every change of the tree.
#include "model/qx5_nearest_above.h"

#include "engine/engine.h"
#include "support/harness.h"

#include <gtest/gtest.h>

using namespace qx5;

namespace {

class Marker final : public Component {
public:
    QX5_COMPONENT(Marker)
};

// Two marked roots side by side, each over body -> block -> header, live in a world.
struct TwoTrees {
    TwoTrees()
    {
        auto made = GameObject::Make("Root");
        for (int i = 0; i < 2; ++i) {
            GameObject& top = made->CreateChild("Top" + std::to_string(i));
            markers[i] = &top.AddComponent<Marker>();
            GameObject& body = top.CreateChild("Body");
            blocks[i] = &body.CreateChild("Block");
            headers[i] = &blocks[i]->CreateChild("Header");
        }
        root = &harness.GetWorld().Spawn(std::move(made));
    }

    test::Harness harness;
    GameObject* root { nullptr };
    Marker* markers[2] {};
    GameObject* blocks[2] {};
    GameObject* headers[2] {};
};

TEST(QX5_NearestAbove, KeptAnswersFollowMovesAndComponentChanges)
{
    TwoTrees tree;
    // Asked twice, so the second answers come from what the first walks kept.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(QX5_NearestAbove<Marker>(*tree.headers[0]), tree.markers[0]);
        EXPECT_EQ(QX5_NearestAbove<Marker>(*tree.blocks[1]), tree.markers[1]);
    }
    EXPECT_EQ(QX5_NearestAbove<Marker>(*tree.root), nullptr);

    // A block moved under the other root: its header follows.
    tree.blocks[0]->SetParent(tree.blocks[1]->Parent());
    EXPECT_EQ(QX5_NearestAbove<Marker>(*tree.headers[0]), tree.markers[1]);

    // A marker added between the header and the root is nearer.
    auto& nearer = tree.blocks[0]->AddComponent<Marker>();
    EXPECT_EQ(QX5_NearestAbove<Marker>(*tree.headers[0]), &nearer);
    EXPECT_EQ(QX5_NearestAbove<Marker>(*tree.headers[1]), tree.markers[1]);

    // Destroyed markers are no answer, from the moment they are destroyed.
    Destroy(nearer);
    EXPECT_EQ(QX5_NearestAbove<Marker>(*tree.headers[0]), tree.markers[1]);
    DestroyImmediate(*tree.markers[1]);
    EXPECT_EQ(QX5_NearestAbove<Marker>(*tree.headers[0]), nullptr);
    EXPECT_EQ(QX5_NearestAbove<Marker>(*tree.headers[1]), nullptr);
}

// The remembered fact that an object carries no marker ends when one is added to it, and a
// removal has it looked at again.
TEST(QX5_NearestAbove, OwnObjectKnownAbsentFollowsComponentChanges)
{
    TwoTrees tree;
    GameObject& block = *tree.blocks[0];
    QX5_KnownAbsent blockHasNone;
    for (int pass = 0; pass < 2; ++pass)
        EXPECT_EQ(QX5_NearestAbove<Marker>(block, blockHasNone), tree.markers[0]);
    EXPECT_TRUE(blockHasNone.Holds(block));

    auto& own = block.AddComponent<Marker>();
    EXPECT_EQ(QX5_NearestAbove<Marker>(block, blockHasNone), &own);
    DestroyImmediate(own);
    EXPECT_EQ(QX5_NearestAbove<Marker>(block, blockHasNone), tree.markers[0]);
    auto& again = block.AddComponent<Marker>();
    EXPECT_EQ(QX5_NearestAbove<Marker>(block, blockHasNone), &again);
}

} // namespace
