/*
 * Checks what a block does beyond its layout: it enters its spots in the shared list at the first
 * frame, finds its own parts, remembers the section it sits in, and highlights itself with a
 * shadow. The spots are read from the fixture's list in registration order. The parent section is
 * refreshed by the pointer release event on the shared bus, so tests that move a block must raise
 * that event before they expect a new parent.
 */
#include "model/qx5_block.h"

#include "block_fixture.h"
#include "model/qx5_main_events_manager.h"
#include "ui/shadow.h"

#include <gtest/gtest.h>

using namespace qx5;
using namespace model_test;

namespace {

void RaisePointerUpEnd() { QX5_MainEventsManager::Instance().TriggerEvent(QX5EventTypes::OnPointerUpEnd); }

// Turns the spots into the objects that carry them and keeps the list order, so a test can compare
// positions in the block.
std::vector<GameObject*> SpotObjects(FakeSpotsList& list)
{
    std::vector<GameObject*> objects;
    for (auto& spot : list.SpotsList())
        objects.push_back(&spot->Transform());
    return objects;
}

class QX5BlockTest : public ::testing::Test, public BlockWorld { };

TEST_F(QX5BlockTest, RegistersBodyThenInputSpotsPerSectionAndTheOuterAreaOnceAtTheFirstFrame)
{
    GameObject& block = Place({ .sections = {
                                    { .inputs = { { "a" }, { "no spot", false } }, .body = true },
                                    { .inputs = { { "b" } } },
                                    { .body = true },
                                } });
    EXPECT_TRUE(spots->SpotsList().empty()) << "nothing is registered before the first frame";
    harness.Step();

    // The outer area is the block's last child, after the sections.
    GameObject& outer = block.Child(block.ChildCount() - 1);
    // Section 0 gives its body and then the input "a", while the input without a spot adds
    // nothing. The outer area follows once, after the first section. Section 1 then gives "b" and
    // section 2 its body.
    EXPECT_EQ(SpotObjects(*spots), (std::vector<GameObject*> {
                                       &BodyOf(block, 0), &HeaderOf(block, 0).Child(0), &outer,
                                       &HeaderOf(block, 1).Child(0), &BodyOf(block, 2) }));

    // Destroying the block must take its spots out of the shared list, which outlives it.
    DestroyImmediate(block);
    EXPECT_TRUE(spots->SpotsList().empty());
}

// The outer area is whatever spot the block's last child carries when the spots are listed:
// one destroyed there gives way to the next on that child, a new last child brings its own.
TEST_F(QX5BlockTest, RegistersTheOuterAreaSpotTheLastChildCarriesNow)
{
    GameObject& object = Place({});
    QX5_Block& block = BlockOf(object);
    harness.Step();
    GameObject& outer = object.Child(object.ChildCount() - 1);
    auto* first = outer.GetComponent<FakeSpot>();
    // Both spots are on the same child, and the older one is found first as long as it is not
    // destroyed.
    auto& replacement = outer.AddComponent<FakeSpot>();
    spots->RemoveFromSpotsList(first);
    Destroy(*first);
    // Destroying is deferred, so the first spot may still be on the child here. The block has to
    // look again and pass over it instead of using a spot it found earlier.
    block.AddSpotsToManager();
    EXPECT_EQ(spots->SpotsList().back().Get(), &replacement);

    // A child added at the end becomes the outer area without the block being told.
    GameObject& newLast = AddRect(object.CreateChild("New outer area"), { 150, 20 });
    auto& newSpot = newLast.AddComponent<FakeSpot>();
    block.AddSpotsToManager();
    EXPECT_EQ(spots->SpotsList().back().Get(), &newSpot);
}

TEST_F(QX5BlockTest, FindsItsParts)
{
    GameObject& object = Place({});
    QX5_Block& block = BlockOf(object);
    EXPECT_EQ(&block.Transform(), &object);
    EXPECT_EQ(block.Layout(), object.GetComponent<QX5_BlockVerticalLayout>());
    EXPECT_EQ(block.Instruction(), object.GetComponent<FakeInstruction>());
    EXPECT_EQ(block.Drag(), nullptr);
}

TEST_F(QX5BlockTest, ParentSectionFollowsPointerReleasesOnly)
{
    GameObject& loop = Place({ .type = BlockTypeEnum::loop, .sections = { { .body = true } } });
    GameObject& inner = Place({}, &BodyOf(loop));
    // Stands for the object that holds a block while it is dragged. It is no section, so a release
    // there leaves the block without a parent section.
    GameObject& container = harness.GetWorld().Spawn(GameObject::Make("Dragged"));
    harness.Step();
    I_QX5_BlockSection* loopSection = loop.Child(0).GetComponent<QX5_BlockSection>();
    EXPECT_EQ(BlockOf(inner).ParentSection(), loopSection);
    EXPECT_EQ(BlockOf(loop).ParentSection(), nullptr) << "a top-level block has none";

    inner.SetParent(&container);
    // A frame alone does not refresh the parent section. The old one is kept until the release
    // below.
    harness.Step();
    EXPECT_EQ(BlockOf(inner).ParentSection(), loopSection) << "kept while being dragged";
    RaisePointerUpEnd();
    EXPECT_EQ(BlockOf(inner).ParentSection(), nullptr);

    inner.SetParent(&BodyOf(loop));
    RaisePointerUpEnd();
    EXPECT_EQ(BlockOf(inner).ParentSection(), loopSection);
}

TEST_F(QX5BlockTest, ABlockDisabledOnceKeepsItsParentSectionAndStopsFollowingReleases)
{
    GameObject& loop = Place({ .type = BlockTypeEnum::loop, .sections = { { .body = true } } });
    GameObject& inner = Place({}, &BodyOf(loop));
    harness.Step();
    I_QX5_BlockSection* loopSection = BlockOf(inner).ParentSection();
    ASSERT_NE(loopSection, nullptr);

    // Switching the block off and on neither clears the parent section nor subscribes to releases
    // again. The move to the environment that follows therefore goes unnoticed, and the old
    // section stays.
    inner.SetActive(false);
    inner.SetActive(true);
    EXPECT_EQ(BlockOf(inner).ParentSection(), loopSection);
    inner.SetParent(env);
    RaisePointerUpEnd();
    EXPECT_EQ(BlockOf(inner).ParentSection(), loopSection) << "no subscription after re-enabling";
}

TEST_F(QX5BlockTest, ShadowHighlightsHeadersAndBodiesExceptOnOperations)
{
    struct Case {
        const char* name;
        BlockTypeEnum type;
        bool expectShadow;
    };
    const Case cases[] = {
        { "simple", BlockTypeEnum::simple, true },
        { "loop", BlockTypeEnum::loop, true },
        { "operation", BlockTypeEnum::operation, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& object = Place({ .type = c.type, .sections = { { .body = true }, { .body = false } } });
        // The second section has no body, which leaves two headers and one body to look at.
        std::vector<GameObject*> parts { &HeaderOf(object, 0), &BodyOf(object, 0), &HeaderOf(object, 1) };
        BlockOf(object).SetShadowActive(true);
        for (GameObject* part : parts) {
            // The block adds the shadow on demand when the highlight is first switched on. On an
            // operation nothing is added, so the lookup gives null.
            Shadow* shadow = part->GetComponent<Shadow>();
            if (!c.expectShadow) {
                EXPECT_EQ(shadow, nullptr) << part->Name();
                continue;
            }
            ASSERT_NE(shadow, nullptr) << part->Name();
            EXPECT_TRUE(shadow->IsEnabled());
            // The highlight is opaque green, shifted by 6 units on both axes.
            EXPECT_EQ(shadow->EffectColor(), (Color { 0, 1, 0, 1 }));
            EXPECT_EQ(shadow->EffectDistance(), (Vector2 { -6, -6 }));
        }
        BlockOf(object).SetShadowActive(false);
        // Parts of an operation carry no shadow at all, so a missing one counts as switched off.
        for (GameObject* part : parts)
            if (Shadow* shadow = part->GetComponent<Shadow>())
                EXPECT_FALSE(shadow->IsEnabled());
    }
}

TEST_F(QX5BlockTest, HighlightTakesTheExistingDropShadowNotTheOutlineAndAddsNoSecond)
{
    GameObject& object = Place({});
    GameObject& header = HeaderOf(object);
    // An outline is itself a kind of shadow and is added first here, so a search for the base type
    // meets it before the drop shadow. The highlight has to tell the two apart.
    header.AddComponent<Outline>();
    Shadow& existing = header.AddComponent<Shadow>();
    BlockOf(object).SetShadowActive(true);
    // The second call has to reuse the shadow that is there. If it added another, the count below
    // would be 3.
    BlockOf(object).SetShadowActive(true);
    EXPECT_EQ(header.GetComponents<Shadow>().size(), 2u) << "the outline and the one drop shadow";
    EXPECT_EQ(existing.EffectColor(), (Color { 0, 1, 0, 1 }));
    EXPECT_FALSE(header.GetComponent<Outline>()->EffectColor() == (Color { 0, 1, 0, 1 }));
}

} // namespace
