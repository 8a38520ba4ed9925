#include "model/qx5_block_section_body.h"

#include "block_fixture.h"

#include <gtest/gtest.h>

using namespace qx5;
using namespace model_test;

namespace {

class QX5BlockSectionBodyTest : public ::testing::Test, public BlockWorld { };

TEST_F(QX5BlockSectionBodyTest, ChildListSkipsObjectsWithoutABlock)
{
    GameObject& loop = Place({ .type = BlockTypeEnum::loop, .sections = { { .body = true } } });
    auto& body = *BodyOf(loop).GetComponent<QX5_BlockSectionBody>();
    EXPECT_TRUE(body.ChildBlocksArray().empty()) << "empty at creation";

    body.UpdateChildBlocksList();
    EXPECT_TRUE(body.ChildBlocksArray().empty());
    EXPECT_EQ(body.ChildBlocksCount(), 0);

    GameObject& first = Place({ .name = "first" }, &BodyOf(loop));
    BodyOf(loop).CreateChild("decoration");
    GameObject& second = Place({ .name = "second" }, &BodyOf(loop));
    body.UpdateChildBlocksList();
    ASSERT_EQ(body.ChildBlocksCount(), 2);
    ASSERT_EQ(body.ChildBlocksArray().size(), 2u);
    EXPECT_EQ(&body.ChildBlocksArray()[0]->Transform(), &first);
    EXPECT_EQ(&body.ChildBlocksArray()[1]->Transform(), &second);
}

TEST_F(QX5BlockSectionBodyTest, FindsItsSectionAndSpot)
{
    GameObject& loop = Place({ .type = BlockTypeEnum::loop, .sections = { { .body = true } } });
    auto& body = *BodyOf(loop).GetComponent<QX5_BlockSectionBody>();
    EXPECT_EQ(body.BlockSection(), loop.Child(0).GetComponent<QX5_BlockSection>());
    EXPECT_EQ(body.Spot(), BodyOf(loop).GetComponent<FakeSpot>());
    auto* image = BodyOf(loop).GetComponent<Image>();
    EXPECT_EQ(image->Type(), ImageType::Sliced);
    EXPECT_EQ(image->PixelsPerUnitMultiplier(), 2);
}

} // namespace
