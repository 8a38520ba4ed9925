/*
 * Tests how a section body keeps its list of child blocks and finds its section, spot and image.
 * The list is not live: children are placed or moved first, and UpdateChildBlocksList then brings
 * the list in line with them. The main test repeats this over a chain of edits and watches the
 * global layout epoch, which has to move only when the list differs. Blocks come from the shared
 * BlockWorld fixture.
 */
#include "model/qx5_block_section_body.h"

#include "block_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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
    // Stands between the two blocks without being one, so the list must close the gap and put
    // "second" at index 1.
    BodyOf(loop).CreateChild("decoration");
    GameObject& second = Place({ .name = "second" }, &BodyOf(loop));
    body.UpdateChildBlocksList();
    // Both sizes are asserted because the next lines index the array.
    ASSERT_EQ(body.ChildBlocksCount(), 2);
    ASSERT_EQ(body.ChildBlocksArray().size(), 2u);
    EXPECT_EQ(&body.ChildBlocksArray()[0]->Transform(), &first);
    EXPECT_EQ(&body.ChildBlocksArray()[1]->Transform(), &second);
}

// The list is refilled in place: after each edit of a filled list it must match the children
// again, and count as a layout change exactly when it changed.
TEST_F(QX5BlockSectionBodyTest, ChildListFollowsEveryEditOfTheChildren)
{
    GameObject& loop = Place({ .type = BlockTypeEnum::loop, .sections = { { .body = true } } });
    GameObject& bodyObject = BodyOf(loop);
    auto& body = *bodyObject.GetComponent<QX5_BlockSectionBody>();
    GameObject& a = Place({ .name = "a" }, &bodyObject);
    GameObject& b = Place({ .name = "b" }, &bodyObject);
    GameObject& c = Place({ .name = "c" }, &bodyObject);
    body.UpdateChildBlocksList();
    // Set by the step that adds "e" and used by the one after it, which is why the steps capture
    // by reference and must run in order.
    GameObject* e = nullptr;

    struct Step {
        const char* edit;
        std::function<void()> apply;
        std::vector<const char*> expected;
        bool changed;
    };
    // Each step starts from the children the one before it left. The last takes "e" out and
    // appends "b", turning c, d, e into c, d, b: the length stays 3, so a comparison of counts
    // alone would miss the change.
    std::vector<Step> steps {
        { "nothing", [] {}, { "a", "b", "c" }, false },
        { "last to first", [&] { c.SetSiblingIndex(0); }, { "c", "a", "b" }, true },
        { "a plain object in between", [&] { bodyObject.CreateChild("decoration").SetSiblingIndex(1); }, { "c", "a", "b" }, false },
        { "middle block out", [&] { a.SetParent(env); }, { "c", "b" }, true },
        { "last block out", [&] { b.SetParent(env); }, { "c" }, true },
        { "two new at the end", [&] { Place({ .name = "d" }, &bodyObject); e = &Place({ .name = "e" }, &bodyObject); }, { "c", "d", "e" }, true },
        { "one replaced", [&] { e->SetParent(env); b.SetParent(&bodyObject); }, { "c", "d", "b" }, true },
    };
    for (const Step& step : steps) {
        step.apply();
        // Read after the edit and directly before the update, so that only changes made by the
        // update itself are measured.
        std::uint64_t before = detail::gLayoutEpoch;
        body.UpdateChildBlocksList();
        std::vector<std::string> names;
        for (auto& block : body.ChildBlocksArray())
            names.push_back(block->Transform().Name());
        EXPECT_EQ(names, std::vector<std::string>(step.expected.begin(), step.expected.end())) << step.edit;
        EXPECT_EQ(body.ChildBlocksCount(), int(step.expected.size())) << step.edit;
        // Checks both directions: an unchanged list must leave the epoch alone, even when a plain
        // object was added, and a changed one must move it.
        EXPECT_EQ(detail::gLayoutEpoch != before, step.changed) << step.edit;
    }
}

TEST_F(QX5BlockSectionBodyTest, FindsItsSectionAndSpot)
{
    GameObject& loop = Place({ .type = BlockTypeEnum::loop, .sections = { { .body = true } } });
    auto& body = *BodyOf(loop).GetComponent<QX5_BlockSectionBody>();
    EXPECT_EQ(body.BlockSection(), loop.Child(0).GetComponent<QX5_BlockSection>());
    EXPECT_EQ(body.Spot(), BodyOf(loop).GetComponent<FakeSpot>());
    auto* image = BodyOf(loop).GetComponent<Image>();
    // The fixture adds a plain Image and sets nothing on it, so these values come from the body
    // component.
    EXPECT_EQ(image->Type(), ImageType::Sliced);
    EXPECT_EQ(image->PixelsPerUnitMultiplier(), 2);
}

} // namespace
