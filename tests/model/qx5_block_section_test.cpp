/*
 * Checks how a block section works out its size and finds the parts around it. The size is
 * computed from the header and the body when they exist, and comes from the section's own
 * rectangle when there is no header. The links lead down to the header and body and up to the
 * block and its layout.
 */
#include "model/qx5_block_section.h"

#include "block_fixture.h"
#include "engine/failure.h"

#include <gtest/gtest.h>

using namespace qx5;
using namespace model_test;

namespace {

class QX5BlockSectionTest : public ::testing::Test, public BlockWorld { };

TEST_F(QX5BlockSectionTest, SizeIsHeaderPlusBodyOrTheOwnRectWithoutHeader)
{
    GameObject& block = Place({ .sections = { { .body = true }, {} } });
    // Section 0 takes its width from the header and adds the heights, 60 + 80 = 140. Section 1 has
    // no body, so its size is the header's.
    HeaderOf(block, 0).GetComponent<QX5_BlockSectionHeader>()->SetSize({ 200, 60 });
    BodyOf(block, 0).GetComponent<QX5_BlockSectionBody>()->SetSize({ 200, 80 });
    HeaderOf(block, 1).GetComponent<QX5_BlockSectionHeader>()->SetSize({ 170, 40 });
    EXPECT_EQ(block.Child(0).GetComponent<QX5_BlockSection>()->Size(), (Vector2 { 200, 140 }));
    EXPECT_EQ(block.Child(1).GetComponent<QX5_BlockSection>()->Size(), (Vector2 { 170, 40 }));

    GameObject& bare = AddRect(env->CreateChild("bare section"), { 33, 44 });
    auto& section = bare.AddComponent<QX5_BlockSection>();
    EXPECT_EQ(section.Header(), nullptr);
    EXPECT_EQ(section.Body(), nullptr);
    EXPECT_EQ(section.Size(), (Vector2 { 33, 44 }));
}

TEST_F(QX5BlockSectionTest, ResolvesItsNeighboursAndInitializeIsNotImplemented)
{
    GameObject& block = Place({ .sections = { { .body = true } } });
    auto& section = *block.Child(0).GetComponent<QX5_BlockSection>();
    EXPECT_EQ(section.Header(), HeaderOf(block).GetComponent<QX5_BlockSectionHeader>());
    EXPECT_EQ(section.Body(), BodyOf(block).GetComponent<QX5_BlockSectionBody>());
    EXPECT_EQ(section.Block(), block.GetComponent<QX5_Block>());
    EXPECT_EQ(section.BlockLayout(), block.GetComponent<QX5_BlockVerticalLayout>());
    // Calling Initialize is a failure by contract, so the exception is the expected result.
    EXPECT_THROW(section.Initialize(), EngineFailure);
}

} // namespace
