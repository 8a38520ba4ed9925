// The instant action instructions act on the spacecraft and hand on within the same frame.
#include "engine/log.h"
#include "instructions/instructions_fixture.h"
#include "instructions/custom/qx5_cst_look_at_and_move.h"
#include "instructions/qx5_ins_change_color.h"
#include "instructions/qx5_ins_slide_forward.h"
#include "instructions/qx5_ins_move_forward.h"
#include "instructions/qx5_ins_rotate_axis.h"
#include "instructions/qx5_ins_translate_to_position.h"
#include "instructions/qx5_ins_turn_direction.h"

#include <gtest/gtest.h>

namespace qx5::test {
namespace {

// A row gives the blocks to run and the pose the spacecraft must have afterwards. The expected
// position and heading rely on the ship starting at the origin and facing (0, 0, 1), as the rows
// that do nothing show.
struct ActionCase {
    const char* name;
    std::vector<BlockDef> blocks;
    Vector3 position;
    Vector3 forward;
};

// Each row's blocks are followed by a marker that counts its calls. One step after Play must run
// the blocks and the marker, so an action that waited for a later frame would leave the count at
// 0.
TEST(InstantActions, MoveTurnRotateTranslateAndHandOnInTheSameFrame)
{
    // Order matters in the rows with two blocks. Turn right takes forward from (0, 0, 1) to (1, 0,
    // 0), so a move by 3 then ends at (3, 0, 0). For own-frame rotation, 90 about Y gives (1, 0,
    // 0) and 90 about the ship's own X then pitches it to (0, -1, 0); about the world's X axis
    // that heading would not change. Names match by exact case: "right" turns nothing.
    const ActionCase cases[] = {
        { "move by -2 goes backwards", { Statement<QX5_Ins_MoveForward>("Move", { "-2" }) }, { 0, 0, -2 }, { 0, 0, 1 } },
        { "move by 0 stays", { Statement<QX5_Ins_MoveForward>("Move", { "0" }) }, { 0, 0, 0 }, { 0, 0, 1 } },
        { "move by text stays", { Statement<QX5_Ins_MoveForward>("Move", { "abc" }) }, { 0, 0, 0 }, { 0, 0, 1 } },
        { "move follows the heading",
            { Statement<QX5_Ins_TurnDirection>("Turn", { "Right" }), Statement<QX5_Ins_MoveForward>("Move", { "3" }) },
            { 3, 0, 0 }, { 1, 0, 0 } },
        { "turn right then left returns",
            { Statement<QX5_Ins_TurnDirection>("Turn", { "Right" }), Statement<QX5_Ins_TurnDirection>("Turn", { "Left" }) },
            { 0, 0, 0 }, { 0, 0, 1 } },
        { "turn left", { Statement<QX5_Ins_TurnDirection>("Turn", { "Left" }) }, { 0, 0, 0 }, { -1, 0, 0 } },
        { "turn by other text does nothing", { Statement<QX5_Ins_TurnDirection>("Turn", { "right" }) }, { 0, 0, 0 }, { 0, 0, 1 } },
        { "rotate about X axis pitches down", { Statement<QX5_Ins_RotateAxis>("Rotate", { "X axis", "90" }) }, { 0, 0, 0 }, { 0, -1, 0 } },
        { "rotate about W axis means y", { Statement<QX5_Ins_RotateAxis>("Rotate", { "W axis", "90" }) }, { 0, 0, 0 }, { 1, 0, 0 } },
        { "rotate about Z axis keeps forward", { Statement<QX5_Ins_RotateAxis>("Rotate", { "Z axis", "45" }) }, { 0, 0, 0 }, { 0, 0, 1 } },
        { "rotations are in the own frame",
            { Statement<QX5_Ins_RotateAxis>("Rotate", { "Y axis", "90" }), Statement<QX5_Ins_RotateAxis>("Rotate", { "X axis", "90" }) },
            { 0, 0, 0 }, { 0, -1, 0 } },
        { "translate puts it in world space",
            { Statement<QX5_Ins_TurnDirection>("Turn", { "Right" }), Statement<QX5_Ins_TranslateToPosition>("Translate", { "1", "-2.5", "3" }) },
            { 1, -2.5f, 3 }, { 1, 0, 0 } },
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.name);
        InstructionScene scene;
        std::vector<BlockDef> body = c.blocks;
        // The rows are const and shared with the loop, so the marker is appended to a copy.
        body.push_back(Marker());
        GameObject& trigger = scene.AddPlayStack(body);
        scene.Start();
        scene.Play();
        scene.Step();
        EXPECT_EQ(trigger.GetComponentInChildren<TestCounting>()->calls, 1) << "the next block runs in the same frame";
        // Turns go through rotations that leave rounding errors, so the pose is compared with a
        // tolerance.
        EXPECT_TRUE(Approximately(scene.spacecraft->Position(), c.position));
        EXPECT_TRUE(Approximately(scene.spacecraft->Forward(), c.forward));
    }
}

// "NaN" and "Infinity" are numbers to the blocks, and two big moves overflow: none of them may
// leave the ship at a place that cannot be drawn or moved from again.
TEST(OutOfReachMoves, AreRefusedWithAWarningAndTheShipStaysWhereItWas)
{
    // The largest float is about 3.4e38. A move by 3e38 still fits and is kept, while a second one
    // would reach 6e38 and become infinite, so z stays at 3e38. In the translate row a single NaN
    // refuses the whole target: x and z stay 0 too, although 1 and 3 are usable.
    const ActionCase cases[] = {
        { "move by NaN", { Statement<QX5_Ins_MoveForward>("Move", { "NaN" }) }, { 0, 0, 0 }, { 0, 0, 1 } },
        { "move by -Infinity", { Statement<QX5_Ins_MoveForward>("Move", { "-Infinity" }) }, { 0, 0, 0 }, { 0, 0, 1 } },
        { "a second big move overflows",
            { Statement<QX5_Ins_MoveForward>("Move", { "3e38" }), Statement<QX5_Ins_MoveForward>("Move", { "3e38" }) }, { 0, 0, 3e38f },
            { 0, 0, 1 } },
        { "translate to NaN", { Statement<QX5_Ins_TranslateToPosition>("Translate", { "1", "NaN", "3" }) }, { 0, 0, 0 }, { 0, 0, 1 } },
        { "rotate by Infinity", { Statement<QX5_Ins_RotateAxis>("Rotate", { "Y axis", "Infinity" }) }, { 0, 0, 0 }, { 0, 0, 1 } },
        { "slide by NaN ends at once", { Statement<QX5_Ins_SlideForward>("Slide", { "NaN" }) }, { 0, 0, 0 }, { 0, 0, 1 } },
        { "look and move by Infinity ends at once", { Statement<QX5_Cst_LookAtAndMove>("LookMove", { "Up", "Infinity" }) }, { 0, 0, 0 },
            { 0, 0, 1 } },
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.name);
        InstructionScene scene;
        std::vector<BlockDef> body = c.blocks;
        body.push_back(Marker());
        GameObject& trigger = scene.AddPlayStack(body);
        scene.Start();
        // Clearing after Start and before Play leaves only messages from the run itself for the
        // check on the last entry.
        Log::ClearHistory();
        scene.Play();
        // The slide and look-and-move rows need more than one frame, since the stack's first turn
        // only enters their body. With nothing to move they hand on in the second frame; the third
        // shows that the marker is not called again.
        scene.Step(3);
        EXPECT_EQ(trigger.GetComponentInChildren<TestCounting>()->calls, 1) << "the stack goes on";
        // The comparison is exact because a refused move must leave the position untouched. A NaN
        // in the position would fail here as well, being unequal to itself.
        EXPECT_EQ(scene.spacecraft->Position(), c.position);
        EXPECT_TRUE(Approximately(scene.spacecraft->Forward(), c.forward));
        // back() on an empty history is undefined, so the test stops here if nothing was logged.
        ASSERT_FALSE(Log::History().empty());
        EXPECT_NE(Log::History().back().message.find("out of reach"), std::string::npos) << Log::History().back().message;
    }
}

struct ColorCase {
    const char* input;
    Color color;
};

TEST(ChangeColor, NamesSetTheOwnCopyOfTheFirstMaterial)
{
    // Names outside the table give white, and matching is case-sensitive, so "red" is not Red.
    // Orange's green is 127 / 255, about 0.498, which the 1e-6 tolerance below tells apart from
    // 0.5.
    const ColorCase cases[] = {
        { "Red", { 1, 0, 0, 1 } },
        { "Orange", { 1, 127 / 255.0f, 0, 1 } },
        { "Yellow", { 1, 1, 0, 1 } },
        { "Green", { 0, 1, 0, 1 } },
        { "Blue", { 0, 0, 1, 1 } },
        { "Indigo", { 0x2E / 255.0f, 0x2B / 255.0f, 0x5F / 255.0f, 1 } },
        { "Violet", { 0x8B / 255.0f, 0, 1, 1 } },
        { "red", Color::White() },
        { "", Color::White() },
    };
    for (const ColorCase& c : cases) {
        SCOPED_TRACE(c.input);
        InstructionScene scene;
        auto* renderer = scene.spacecraft->GetComponent<MeshRenderer>();
        // Starting from black proves that the instruction wrote the colour: a white result cannot
        // be left over from the template. This edit must stay in the renderer's own copy too, as
        // the hull material is expected to be white at the end.
        renderer->EditMaterial(0)->SetColor(Material::kMainColor, Color::Black());
        scene.AddPlayStack({ Statement<QX5_Ins_ChangeColor>("Color", { c.input }), Marker() });
        scene.Start();
        scene.Play();
        scene.Step();
        Color got = renderer->SharedMaterial(0)->MainColor();
        EXPECT_NEAR(got.r, c.color.r, 1e-6f);
        EXPECT_NEAR(got.g, c.color.g, 1e-6f);
        EXPECT_NEAR(got.b, c.color.b, 1e-6f);
        EXPECT_EQ(got.a, 1.0f);
        EXPECT_EQ(scene.hullMaterial->MainColor(), Color::White()) << "the template's material is never changed";
    }
}

TEST(ChangeColor, RandomDrawsOpaqueColoursRedGreenBlueInOrder)
{
    // The fixed seed makes the inequality below repeatable instead of a matter of chance.
    Random::Seed(42);
    Color first = QX5_Ins_ChangeColor::ColorFromName("Random");
    Color second = QX5_Ins_ChangeColor::ColorFromName("Random");
    EXPECT_EQ(first.a, 1.0f);
    EXPECT_NE(first, second);
    // Seeding again replays the same sequence. The three declarators run from left to right, so
    // the first value drawn is red; an extra draw or another channel order in ColorFromName would
    // break the match.
    Random::Seed(42);
    float r = Random::Value(), g = Random::Value(), b = Random::Value();
    EXPECT_EQ(first, (Color { r, g, b, 1 }));
}

// "Random" is accepted by ColorFromName but is not an entry of the table, so it is absent here.
TEST(ChangeColor, DropdownListsTheTableInOrder)
{
    std::vector<std::string_view> names;
    for (auto& entry : QX5_Ins_ChangeColor::ColorTable())
        names.push_back(entry.name);
    EXPECT_EQ(names, (std::vector<std::string_view> { "Red", "Orange", "Yellow", "Green", "Blue", "Indigo", "Violet" }));
}

} // namespace
} // namespace qx5::test
