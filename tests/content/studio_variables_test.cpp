// Renaming and deleting a variable from its palette panel, with a program that uses it: the
// blocks follow a rename, a deletion asks first and takes the blocks with it.
#include "instructions/qx5_op_variable.h"
#include "instructions/qx5_ui_new_variable_panel.h"
#include "instructions/qx5_ui_variable_viewer.h"
#include "instructions/qx5_variables_manager.h"
#include "model/i_qx5_block_section_header_input.h"
#include "model/qx5_text.h"
#include "runtime/qx5_execution_manager.h"
#include "studio/stage_variable_monitor.h"
#include "studio/variable_menu.h"
#include "ui/text_widget.h"
#include "studio_fixture.h"
#include "ui/dropdown.h"
#include "ui/input_field.h"

#include <gtest/gtest.h>

#include <string>

namespace qx5::test {
namespace {

// Checks how the palette, the variable menu and the stage monitor treat a variable that a program
// is using. The constructor builds that program once per test, and SetUp stops the test if the
// drag that completes it failed. The tests then act through simulated clicks or directly on the
// variables manager, and read the result back from the blocks, the panels and the ship's position
// after a run. The block pointers are shared by all of this, so a test that deletes blocks may go
// on using only those that remain.
class StudioVariables : public ::testing::Test {
protected:
    StudioVariables()
    {
        // when Play clicked { set score to 5; change score by 1; move forward (score) }
        GameObject& trigger = studio.Trigger();
        set = &studio.Put(trigger, "Block Ins SetVariable");
        change = &studio.Put(trigger, "Block Ins AddVariable");
        move = &studio.Put(trigger, "Block Ins MoveForward");
        studio.Settle();
        // Both variables are made before the inputs below name score. Their order matters too: the
        // rename test expects lives at index 0 and score at index 1.
        for (const char* name : { "lives", "score" })
            QX5_VariablesManager::instance->CreateAndAddVarToPanel(name);
        studio.harness.Step();
        studio.program.SetInput(*set, 0, "score");
        studio.program.SetInput(*set, 1, "5");
        studio.program.SetInput(*change, 0, "score");
        studio.Settle();
        // The variable's block dragged from its panel into the move's field.
        studio.harness.Click(CentreOf(studio.Find("Canvas/Palette/Categories/Variables")));
        studio.harness.Step(2);
        studio.DragTo(GripOf(Panel("score")->Child(0)), GripOf(move->GetComponentInChildren<InputField>()->Owner()));
        // A missed drop leaves value null instead of crashing here, so that SetUp can report it.
        if (auto* dropped = move->GetComponentInChildren<QX5_Op_Variable>())
            value = &dropped->Owner();
    }
    // The checks stand here because a fatal assertion cannot be used in a constructor; a failure
    // here also skips the test body, which would dereference value.
    void SetUp() override
    {
        ASSERT_NE(value, nullptr) << "the variable's block was dropped into the move";
        ASSERT_EQ(Shown(*value), "score");
    }
    static std::string Chosen(GameObject& block) { return block.GetComponentInChildren<Dropdown>()->SelectedText(); }
    // Gives the name the variable block carries, not the variable's value: score, even after a run
    // has made it 6.
    static std::string Shown(GameObject& variableBlock)
    {
        return variableBlock.GetComponent<QX5_Op_Variable>()->Section0Input(0).StringValue();
    }
    VariableMenu& Menu() { return *studio.Find("Canvas").GetComponent<VariableMenu>(); }
    QX5_VariablesManager& Store() { return *QX5_VariablesManager::instance; }
    // Searches the world on each call, because a rename or deletion changes which panel matches. A
    // panel already destroyed but still found is passed over, and null means that no live panel
    // has the name.
    GameObject* Panel(const std::string& variable)
    {
        for (auto* viewer : studio.harness.GetWorld().FindObjectsOfType<QX5_UI_VariableViewer>())
            if (viewer->Variable() == variable && !viewer->Owner().IsDestroyed())
                return &viewer->Owner();
        return nullptr;
    }
    void TapMenu(const std::string& path) { studio.harness.Click(CentreOf(studio.Find("Canvas/VariableMenu/Panel/" + path))); }
    // Returns where the ship stands after ten frames, not the distance covered. The full program
    // sets 5, adds 1 and moves by the sum, so a ship starting at 0 ends at 6.
    float PlayAndGetZ()
    {
        QX5_ExecutionManager::instance->Play();
        studio.harness.Step(10);
        return studio.scene.spacecraft->Position().z;
    }

    // The pointers below do not own their blocks, which live in this scene.
    StudioScene studio;
    GameObject* set { nullptr };
    GameObject* change { nullptr };
    GameObject* move { nullptr };
    GameObject* value { nullptr };
};

TEST_F(StudioVariables, RenameIsFollowedByEveryBlockThatUsesTheVariable)
{
    ASSERT_NE(Panel("score"), nullptr);
    studio.RightClick(CentreOf(*Panel("score")));
    ASSERT_TRUE(Menu().IsOpen());
    EXPECT_EQ(Menu().Variable(), "score");
    Rect shown = RectTransform::Of(studio.Find("Canvas/VariableMenu/Panel"))->WorldRect();
    EXPECT_GT(shown.x, CentreOf(*Panel("score")).x) << "beside the pointer";
    EXPECT_TRUE(shown.y >= 0 && shown.YMax() <= Screen::Height()) << "on the screen";

    // A taken name, or none, changes nothing and keeps the menu open.
    auto* field = studio.Find("Canvas/VariableMenu/Panel/Name").GetComponent<InputField>();
    // Since a refused name leaves the menu open, both rounds and the accepted rename after them
    // use the same field without opening it again.
    for (const char* refused : { "lives", "" }) {
        SCOPED_TRACE(std::string("name '") + refused + "'");
        field->SetText(refused);
        TapMenu("Rename");
        EXPECT_TRUE(Menu().IsOpen());
        ASSERT_EQ(Store().Variables().size(), 2u);
        EXPECT_EQ(Store().Variables()[0].first, "lives");
        EXPECT_EQ(Store().Variables()[1].first, "score");
    }

    field->SetText("points");
    TapMenu("Rename");
    EXPECT_FALSE(Menu().IsOpen());
    EXPECT_FALSE(Store().ContainsVariable("score"));
    ASSERT_EQ(Store().Variables()[1].first, "points") << "it keeps its place";
    EXPECT_EQ(Chosen(*set), "points");
    EXPECT_EQ(Chosen(*change), "points");
    EXPECT_EQ(Shown(*value), "points");
    EXPECT_NE(Panel("points"), nullptr);
    EXPECT_EQ(Chosen(*set), "points");

    EXPECT_NEAR(PlayAndGetZ(), 6, 1e-4f) << "the program runs on the renamed variable";
    EXPECT_EQ(Store().GetVariableStringValue("points"), "6");
}

// The menu's variable taken away while it is open (an undo by the keys): the menu goes with it.
TEST_F(StudioVariables, MenuClosesWhenItsVariableIsGone)
{
    studio.RightClick(CentreOf(*Panel("score")));
    ASSERT_TRUE(Menu().IsOpen());
    // Deleted through the manager, not the menu, so the menu has to notice the loss itself in the
    // frames that follow.
    Store().DeleteVariable("score");
    studio.harness.Step(2);
    EXPECT_FALSE(Menu().IsOpen());
}

TEST_F(StudioVariables, DeletingAVariableInUseAsksFirstAndTakesItsBlocks)
{
    // An unused variable goes at once; a long press opens the menu too.
    studio.Down(CentreOf(*Panel("lives")));
    // The pointer is held still for these frames to make a long press, and the menu must still be
    // open after the release.
    studio.harness.Step(40);
    studio.Up();
    ASSERT_TRUE(Menu().IsOpen());
    TapMenu("Delete");
    EXPECT_FALSE(Menu().IsOpen());
    EXPECT_FALSE(Store().ContainsVariable("lives"));
    studio.harness.Step();
    EXPECT_EQ(Panel("lives"), nullptr);

    studio.RightClick(CentreOf(*Panel("score")));
    TapMenu("Delete");
    ASSERT_TRUE(Menu().IsAsking());
    // The three are the set block, the change block and the variable block inside the move; the
    // move itself is not counted.
    EXPECT_NE(studio.Find("Canvas/VariableMenu/Panel/Confirm/Question").GetComponent<Text>()->GetText().find("3 blocks"), std::string::npos);
    TapMenu("Confirm/No");
    EXPECT_FALSE(Menu().IsOpen());
    EXPECT_TRUE(Store().ContainsVariable("score"));
    // Three parents up from the move is the trigger. Its body still holds set, change and move;
    // the variable block sits inside the move and is not a child of the body.
    EXPECT_EQ(ProgramBuilder::Body(*move->Parent()->Parent()->Parent()).ChildCount(), 3);

    studio.RightClick(CentreOf(*Panel("score")));
    TapMenu("Delete");
    TapMenu("Confirm/Yes");
    studio.harness.Step(2);
    EXPECT_FALSE(Store().ContainsVariable("score"));
    EXPECT_EQ(Panel("score"), nullptr);
    // The body is reached through move because that block stays, while set, change and value must
    // not be used after the deletion.
    GameObject& body = *move->Parent();
    ASSERT_EQ(body.ChildCount(), 1) << "the set and change blocks went";
    EXPECT_EQ(&body.Child(0), move);
    EXPECT_EQ(move->GetComponentInChildren<QX5_Op_Variable>(), nullptr) << "and the variable block";
    EXPECT_NEAR(PlayAndGetZ(), 1, 1e-4f) << "the move's own field is back, with its 1";
}

TEST_F(StudioVariables, ATickedVariableShowsItsValueOnTheStage)
{
    auto& monitor = *StageVariableMonitor::instance;
    GameObject& label = studio.Find("Canvas/Stage/Stage3D/VariableMonitor");
    // Score is ticked before lives although lives was created first, so the expected text can tell
    // the order of ticking from the order of creation.
    studio.harness.Click(CentreOf(*Panel("score")->Find("OnStage")));
    EXPECT_EQ(monitor.ShownText(), "score: 0");
    studio.harness.Click(CentreOf(*Panel("lives")->Find("OnStage")));

    // Run only for its effect on the variables: score becomes 5 + 1 = 6, while no block touches
    // lives.
    PlayAndGetZ();
    EXPECT_EQ(label.GetComponent<Text>()->GetText(), "score: 6\nlives: 0") << "in the order ticked, as the program left them";

    ASSERT_TRUE(Store().RenameVariable("score", "points"));
    EXPECT_EQ(monitor.ShownText(), "points: 6\nlives: 0");
    // A second click on the same toggle unticks it; the panel now has to be looked up by its new
    // name.
    studio.harness.Click(CentreOf(*Panel("points")->Find("OnStage")));
    EXPECT_EQ(monitor.ShownText(), "lives: 0") << "unticked";
    // Lives is still ticked when it is deleted, so its line has to go without a click.
    Store().DeleteVariable("lives");
    studio.harness.Step();
    EXPECT_EQ(label.GetComponent<Text>()->GetText(), "") << "a deleted variable leaves the stage";
}

} // namespace
} // namespace qx5::test
