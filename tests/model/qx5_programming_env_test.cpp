/*
 * Checks which blocks a programming environment lists and what clearing it destroys. The list is a
 * kept copy, so the tests refresh it after changing the tree and before reading it again.
 */
#include "model/qx5_programming_env.h"

#include "block_fixture.h"

#include <gtest/gtest.h>

using namespace qx5;
using namespace model_test;

namespace {

class QX5ProgrammingEnvTest : public ::testing::Test, public BlockWorld {
protected:
    std::vector<std::string> Listed(const QX5_ProgrammingEnv& programmingEnv) const
    {
        std::vector<std::string> names;
        // The names are read in list order, so comparing them checks both the choice of blocks and
        // their order.
        for (auto& block : programmingEnv.BlocksList())
            names.push_back(block->Transform().Name());
        return names;
    }
};

TEST_F(QX5ProgrammingEnvTest, ListsActiveTopLevelBlocksInChildOrder)
{
    Place({ .name = "a" });
    env->CreateChild("not a block");
    Place({ .name = "hidden" }).SetActive(false);
    GameObject& b = Place({ .name = "b" });
    // This block sits inside b, two levels down, so it must stay out of the list although it is
    // active.
    Place({ .name = "nested" }, &b.Child(0).Child(0));
    auto& programmingEnv = env->AddComponent<QX5_ProgrammingEnv>();
    EXPECT_EQ(Listed(programmingEnv), (std::vector<std::string> { "a", "b" })) << "listed at creation";
    EXPECT_EQ(&programmingEnv.Transform(), env);

    b.SetSiblingIndex(0);
    programmingEnv.UpdateBlocksList();
    EXPECT_EQ(Listed(programmingEnv), (std::vector<std::string> { "b", "a" }));
}

TEST_F(QX5ProgrammingEnvTest, ClearBlocksDestroysActiveBlocksAtTheEndOfTheFrame)
{
    Place({ .name = "a" });
    GameObject& hidden = Place({ .name = "hidden" });
    hidden.SetActive(false);
    Place({ .name = "b" });
    auto& programmingEnv = env->AddComponent<QX5_ProgrammingEnv>();

    programmingEnv.ClearBlocks();
    EXPECT_EQ(Listed(programmingEnv), (std::vector<std::string> { "a", "b" })) << "the refresh right after still sees them";
    // Destruction waits for the end of the frame; only after this step does a refresh find the
    // list empty.
    harness.Step();
    programmingEnv.UpdateBlocksList();
    EXPECT_TRUE(programmingEnv.BlocksList().empty());
    ASSERT_EQ(env->ChildCount(), 1);
    EXPECT_EQ(&env->Child(0), &hidden) << "an inactive block is not destroyed";
}

} // namespace
