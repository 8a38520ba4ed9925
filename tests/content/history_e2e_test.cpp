// Undo, redo and the autosave in the real programming scene, driven by pointer and keyboard
// input only: each kind of change a child makes is undone and redone with the buttons and the
// keys; the program comes back after Back and in a new process on the same data folder.
#include "content/blocks_control.h"
#include "content/content_registry.h"
#include "content/program_builder.h"
#include "content/programming_scene.h"
#include "editor/qx5_ui_selection_block.h"
#include "editor_ui/qx5_ui_block_context_menu.h"
#include "editor_ui/qx5_ui_context_menu_manager.h"
#include "engine/data_folder.h"
#include "engine/failure.h"
#include "engine/key_code.h"
#include "engine/scenes.h"
#include "instructions/qx5_ui_new_variable_panel.h"
#include "instructions/qx5_variables_manager.h"
#include "model/i_qx5_block.h"
#include "model/i_qx5_block_section_header_input.h"
#include "model/qx5_programming_env.h"
#include "persistence/qx5_blocks_serializer.h"
#include "runtime/qx5_blocks_stack.h"
#include "studio/autosave.h"
#include "studio/autosave_file.h"
#include "studio/history_program.h"
#include "studio/history_recorder.h"
#include "support/harness.h"
#include "support/screen_points.h"
#include "ui/button.h"
#include "ui/dropdown.h"
#include "ui/input_field.h"
#include "ui/rect_transform.h"
#include "ui/screen.h"
#include "ui/text_widget.h"
#include "ui/toggle.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qx5::test {
namespace {

// The point 6 units right of and 6 below the top-left corner, with y growing upward. Drags take
// blocks here and also aim here, so a block is held near its corner and not on a field in its
// header.
Vector2 Grip(const GameObject& object) { return TopLeft(object) + Vector2 { 6, -6 }; }

// How a step is taken back or done again.
enum class Via { Buttons, Keys };

// Every test gets its own data folder and world. The helpers look blocks up anew on each call
// because rebuilding the scene replaces all its objects, so a GameObject reference must not be
// kept across OpenScene or FreshScene.
class HistoryE2e : public ::testing::Test {
public:
    // The data folder, screen size, autosave switch and registrations are global state, so they
    // are all set before OpenScene builds a world that reads them.
    HistoryE2e()
    {
        // Process id plus test name keeps test processes running side by side out of each other's
        // folder.
        dataFolder = std::filesystem::temp_directory_path()
            / ("qx5_history_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so a folder left by an earlier run that did not
        // finish is emptied first. A leftover autosave would otherwise be restored as this test's
        // program.
        std::filesystem::remove_all(dataFolder);
        std::filesystem::create_directories(dataFolder);
        DataFolder::Set(dataFolder);
        Screen::SetSize(kProgrammingCanvasResolution);
        Autosave::enabled = true;
        RegisterContent();
        AddControlSceneParts();
        RegisterProgrammingScene();
        OpenScene();
    }
    ~HistoryE2e() override
    {
        // The world goes first, while autosave is still on and the data folder still points at
        // this test's directory. What it writes on the way out lands there and is deleted with it.
        harness.reset();
        Autosave::enabled = false;
        DataFolder::Set({});
        std::filesystem::remove_all(dataFolder);
    }

    // A new world (a new run of the app) on the same data folder.
    void OpenScene()
    {
        // Without this reset, make_unique would build the new harness before the assignment
        // destroyed the old one, and two worlds would exist at once. It also lets the old scene
        // finish its writing before the new one reads the folder.
        harness.reset();
        harness = std::make_unique<Harness>();
        scene = BuildProgrammingScene(harness->GetWorld());
        Settle();
    }
    // A first run: no program saved yet.
    void FreshScene()
    {
        // If the folder were emptied first, that last write would land in the clean folder and the
        // next scene would restore it.
        harness.reset(); // the old scene writes what it still holds
        std::filesystem::remove_all(dataFolder);
        std::filesystem::create_directories(dataFolder);
        OpenScene();
    }
    // Lets queued block restores finish, for at most 120 frames, then runs 3 more for whatever
    // follows them. It does not fail when the limit is reached; the checks after it would then see
    // a half-restored program.
    void Settle()
    {
        for (int i = 0; i < 120 && QX5_BlocksSerializer::PendingRestores() > 0; ++i)
            harness->Step();
        harness->Step(3);
    }

    World& GetWorld() { return harness->GetWorld(); }
    GameObject& Env() { return scene.programmingEnv->Transform(); }
    GameObject& Find(const std::string& path)
    {
        GameObject* object = GetWorld().Find(path);
        if (!object)
            throw MissingReference("no '" + path + "' in the scene");
        return *object;
    }
    // Looked up through scene.canvas on each call and dereferenced unchecked, so a test that loads
    // a scene by itself must point scene.canvas at the new canvas first.
    HistoryRecorder& Recorder() { return *scene.canvas->GetComponent<HistoryRecorder>(); }
    // The program text alone. A change to the variable store need not show here; use Capture where
    // variables matter.
    std::string Code() { return CaptureProgram(*scene.programmingEnv).code; }
    // Counts only direct children of the environment that carry a blocks stack. Children already
    // marked destroyed may still be in the list, so they are skipped.
    std::vector<GameObject*> Triggers()
    {
        std::vector<GameObject*> triggers;
        for (auto& child : Env().Children())
            if (child->GetComponent<QX5_BlocksStack>() && !child->IsDestroyed())
                triggers.push_back(child.get());
        return triggers;
    }
    // The first stack in child order. With several stacks, as after a load that adds to the
    // program, it is simply the one that comes first.
    GameObject& StartingTrigger()
    {
        std::vector<GameObject*> triggers = Triggers();
        if (triggers.empty())
            throw MissingReference("no trigger in the environment");
        return *triggers.front();
    }
    // Expects a block in the body, so call it after AddMove or another drop.
    GameObject& FirstInBody() { return ProgramBuilder::Body(StartingTrigger()).Child(0); }
    // Finds the input with the given zero-based index among the header's active inputs. The
    // operation cases use it both before and after plugging, so once an operation is plugged in,
    // they count on it being returned in place of the field.
    static GameObject& InputOf(GameObject& block, int input = 0)
    {
        int seen = 0;
        // The order of the conditions matters: seen grows only for active children that are
        // inputs. For a header of label, input, hidden input, input and index 1, the label and the
        // hidden one leave seen alone, the first input raises it to 1, and the last is returned.
        for (auto& child : ProgramBuilder::Header(block).Children())
            if (child->ActiveSelf() && child->GetComponent<I_QX5_BlockSectionHeaderInput>() && seen++ == input)
                return *child;
        throw IndexOutOfRange("'" + block.Name() + "' has no input " + std::to_string(input));
    }

    // --- the pointer and keys ---
    void Down(Vector2 at)
    {
        // The pointer rests on the spot for one frame before the press, so the press meets an
        // interface that already knows what lies under it.
        harness->MovePointer(at);
        harness->Step();
        harness->Press();
        harness->Step();
    }
    void MoveTo(Vector2 at)
    {
        harness->MovePointer(at);
        harness->Step();
    }
    void Up()
    {
        // The extra frames let the effects of a drop or click, which may come over several
        // updates, finish before the caller looks.
        harness->Release();
        harness->Step(3);
    }
    void Tap(Vector2 at)
    {
        Down(at);
        Up();
    }
    void Tap(const GameObject& object) { Tap(Centre(object)); }
    // Presses, moves in small frames and releases. From (100, 100) to (181, 20) in 8 steps, start
    // is (101, 100), each step adds (10, -10), and the last lands on the target because its factor
    // is 1.
    void DragTo(Vector2 from, Vector2 to, int steps = 8)
    {
        Down(from);
        // A first move of one unit leaves the pointer still on the grabbed corner in the frame
        // where the movement begins.
        Vector2 start = from + Vector2 { 1, 0 };
        MoveTo(start);
        for (int i = 1; i <= steps; ++i)
            MoveTo(start + (to - start) * (float(i) / float(steps)));
        Up();
    }
    // All keys go down before a single frame runs, so a chord such as Control and Z is seen held
    // together. List modifiers first, as the callers do.
    void Keys(std::initializer_list<KeyCode> keys)
    {
        for (KeyCode key : keys)
            harness->HoldKey(key);
        harness->Step();
        for (KeyCode key : keys)
            harness->ReleaseKey(key);
        harness->Step(2);
    }

    // --- what a child does ---
    void ShowCategory(const std::string& name) { Tap(Find("Canvas/Palette/Categories/" + name)); }
    // Only entries visible in the hierarchy match, so the entry's category must be shown first;
    // otherwise this throws.
    GameObject& PaletteEntry(const std::string& templateName)
    {
        for (auto* entry : Find("Canvas/Palette").GetComponentsInChildren<QX5_UI_SelectionBlock>())
            if (entry->blockTemplatePath == "Blocks/" + templateName && entry->Owner().ActiveInHierarchy())
                return entry->Owner();
        throw MissingReference("no palette entry '" + templateName + "' shown");
    }
    void DragFromPalette(const std::string& category, const std::string& templateName, const GameObject& target)
    {
        // Comes before both grips are worked out: the entry can be found only once its category is
        // open, and the positions are then those of the current layout.
        ShowCategory(category);
        DragTo(Grip(PaletteEntry(templateName)), Grip(target));
    }
    void TypeInto(GameObject& field, const std::string& text)
    {
        Tap(field);
        for (char c : text) { // a key at a time, as a child types
            harness->Type(std::string(1, c));
            harness->Step();
        }
        // Return ends the edit. The typing case relies on this to get one history step for "427"
        // although three keys were pressed.
        Keys({ KeyCode::Return });
    }
    // The list object is asked for only after the tap that opens it. A failed ASSERT here, as in
    // the other helpers, leaves just the helper; the calling test goes on.
    void Choose(GameObject& dropdownObject, const std::string& option)
    {
        Tap(dropdownObject);
        GameObject* list = dropdownObject.GetComponent<Dropdown>()->ListObject();
        ASSERT_NE(list, nullptr);
        for (auto* toggle : list->GetComponentsInChildren<Toggle>())
            if (auto* label = toggle->Owner().GetComponentInChildren<TextWidget>(); label && label->GetText() == option) {
                Tap(toggle->Owner());
                // Leaving at once skips the failure below and keeps the loop off the toggles of a
                // list that the tap may have closed.
                return;
            }
        FAIL() << "no option '" << option << "' in the list";
    }
    void OpenBlockMenu(GameObject& block)
    {
        harness->Click(Grip(block), 1);
        harness->Step();
        ASSERT_TRUE(QX5_UI_ContextMenuManager::instance->IsActive());
    }
    void MenuEntry(const char* name)
    {
        // The manager can hold other kinds of menu. The cast gives null for those as well as for
        // no menu, so a wrong menu fails here and not at the lookup of the entry.
        auto* menu = dynamic_cast<QX5_UI_BlockContextMenu*>(QX5_UI_ContextMenuManager::instance->CurrentContextMenu());
        ASSERT_NE(menu, nullptr);
        Tap(*menu->Owner().Find(name));
        harness->Step(2);
    }
    GameObject& SaveLoadMenu() { return Find("Canvas/ContextMenus/SaveLoadContextMenu"); }
    // Takes the name without an extension; LoadFile needs the listed name, so "onemove" is loaded
    // as "onemove.QX5". Cancel leaves the menu afterwards, since the next steps work on the blocks
    // again.
    void SaveAs(const std::string& name)
    {
        Tap(Find("Canvas/Stage/Toolbar/SaveLoad"));
        TypeInto(*SaveLoadMenu().Find("FileName"), name);
        Tap(*SaveLoadMenu().Find("DefaultButtons/Save"));
        Tap(*SaveLoadMenu().Find("DefaultButtons/Cancel"));
    }
    // choice: "Replace" or "Add" when the menu asks (a program beyond the bare starting trigger).
    void LoadFile(const std::string& file, const char* choice = nullptr)
    {
        Tap(Find("Canvas/Stage/Toolbar/SaveLoad"));
        GameObject* entry = nullptr;
        for (auto* toggle : SaveLoadMenu().Find("Files")->GetComponentsInChildren<Toggle>())
            if (auto* label = toggle->Owner().GetComponentInChildren<TextWidget>(); label && label->GetText() == file)
                entry = &toggle->Owner();
        ASSERT_NE(entry, nullptr) << "the saved file is listed";
        Tap(*entry);
        Tap(*SaveLoadMenu().Find("DefaultButtons/Load"));
        // Pass no choice when only the bare trigger is there, as no question is asked then and
        // there is no answer to tap.
        if (choice)
            Tap(*SaveLoadMenu().Find(std::string("ConfirmLoad/") + choice));
    }
    // Needs an empty trigger body, because it asserts exactly one block afterwards. A second call
    // in the same program would fail.
    void AddMove()
    {
        DragFromPalette("Motion", "Block Ins MoveForward", ProgramBuilder::Body(StartingTrigger()));
        ASSERT_EQ(ProgramBuilder::Body(StartingTrigger()).ChildCount(), 1);
    }

    void Undo(Via via)
    {
        if (via == Via::Buttons)
            Tap(Find("Canvas/ProgrammingView/HistoryButtons/Undo"));
        else
            Keys({ KeyCode::LeftControl, KeyCode::Z });
        // Settling is part of the undo, because putting blocks back can take several frames and
        // callers compare the program right after.
        Settle();
    }
    void Redo(Via via)
    {
        if (via == Via::Buttons)
            Tap(Find("Canvas/ProgrammingView/HistoryButtons/Redo"));
        else
            Keys({ KeyCode::LeftControl, KeyCode::LeftShift, KeyCode::Z });
        Settle();
    }

    // Equality covers both members, and the order of the variable names counts too.
    struct CapturedState {
        std::string code;
        std::vector<std::string> variables;
        bool operator==(const CapturedState&) const = default;
    };
    CapturedState Capture()
    {
        ProgramState state = CaptureProgram(*scene.programmingEnv);
        return { state.code, state.variables };
    }
    // The field and the button are taken by position, as children 1 and 2 of the panel, so
    // reordering the panel's children breaks this helper.
    void CreateVariable(const std::string& name)
    {
        ShowCategory("Variables");
        GameObject* panel = nullptr;
        for (auto* candidate : GetWorld().FindObjectsOfType<QX5_UI_NewVariablePanel>())
            panel = &candidate->Owner();
        ASSERT_NE(panel, nullptr);
        TypeInto(panel->Child(1), name);
        Tap(panel->Child(2));
    }

    // Owns the world that the pointers in scene lead into. After a reset those pointers dangle
    // until OpenScene assigns a new scene.
    std::unique_ptr<Harness> harness;
    ProgrammingScene scene;
    std::filesystem::path dataFolder;
};

// setUp may be null for a change that starts from the bare trigger. Both functions receive the
// fixture as an argument, so the table's lambdas capture nothing.
struct ChangeCase {
    const char* name;
    std::function<void(HistoryE2e&)> setUp; // what the program holds before
    std::function<void(HistoryE2e&)> change;
};

// Each kind of change, one step: undo gives the program before it back, redo the one after,
// with the buttons and with the keys.
TEST_F(HistoryE2e, EachKindOfChangeIsOneStepBackAndForth)
{
    const ChangeCase cases[] = {
        { "drop into a body", nullptr, [](HistoryE2e& t) { t.AddMove(); } },
        { "move a stack", nullptr,
            [](HistoryE2e& t) { t.DragTo(Grip(t.StartingTrigger()), Grip(t.StartingTrigger()) + Vector2 { 120, -150 }); } },
        { "nest under another block", [](HistoryE2e& t) { t.AddMove(); },
            [](HistoryE2e& t) { t.DragFromPalette("Motion", "Block Ins TurnDirection", *t.FirstInBody().Find("OuterArea")); } },
        { "delete by dragging to the palette", [](HistoryE2e& t) { t.AddMove(); },
            [](HistoryE2e& t) { t.DragTo(Grip(t.FirstInBody()), { 200, 400 }); } },
        { "delete from the block menu", [](HistoryE2e& t) { t.AddMove(); },
            [](HistoryE2e& t) {
                t.OpenBlockMenu(t.FirstInBody());
                t.MenuEntry("Delete");
            } },
        { "duplicate from the block menu", [](HistoryE2e& t) { t.AddMove(); },
            [](HistoryE2e& t) {
                t.OpenBlockMenu(t.FirstInBody());
                t.MenuEntry("Duplicate");
            } },
        { "type a number, key by key", [](HistoryE2e& t) { t.AddMove(); },
            [](HistoryE2e& t) { t.TypeInto(InputOf(t.FirstInBody()), "427"); } },
        { "choose an option",
            [](HistoryE2e& t) { t.DragFromPalette("Motion", "Block Ins TurnDirection", ProgramBuilder::Body(t.StartingTrigger())); },
            [](HistoryE2e& t) { t.Choose(InputOf(t.FirstInBody()), "Right"); } },
        { "plug an operation into an input", [](HistoryE2e& t) { t.AddMove(); },
            [](HistoryE2e& t) { t.DragFromPalette("Operators", "Block Op Sum", InputOf(t.FirstInBody())); } },
        { "unplug an operation",
            [](HistoryE2e& t) {
                // Grabbing the input's corner in the change takes hold of the operation plugged in
                // here, and dropping it on an empty part of the view unplugs it.
                t.AddMove();
                t.DragFromPalette("Operators", "Block Op Sum", InputOf(t.FirstInBody()));
            },
            [](HistoryE2e& t) { t.DragTo(Grip(InputOf(t.FirstInBody())), { 900, 300 }); } },
        { "load into the bare starting trigger",
            [](HistoryE2e& t) {
                t.AddMove();
                t.SaveAs("onemove");
                // Dropping the block on the palette deletes it. This leaves the bare trigger, so
                // the load that follows needs no choice.
                t.DragTo(Grip(t.FirstInBody()), { 200, 400 });
            },
            [](HistoryE2e& t) { t.LoadFile("onemove.QX5"); } },
        { "load replacing the program",
            [](HistoryE2e& t) {
                t.AddMove();
                t.SaveAs("onemove");
                // Makes the program differ from the saved file. Without this block, Replace would
                // give back the same program and the check that something changed would fail.
                t.DragFromPalette("Motion", "Block Ins TurnDirection", *t.FirstInBody().Find("OuterArea"));
            },
            [](HistoryE2e& t) { t.LoadFile("onemove.QX5", "Replace"); } },
        { "load added to the program",
            [](HistoryE2e& t) {
                // Here the program may equal the file, since adding a second copy changes it
                // anyway.
                t.AddMove();
                t.SaveAs("onemove");
            },
            [](HistoryE2e& t) { t.LoadFile("onemove.QX5", "Add"); } },
        { "clear all", [](HistoryE2e& t) { t.AddMove(); },
            [](HistoryE2e& t) {
                // Two taps on the same button make up one clear, and the history must still grow
                // by only one step.
                t.Tap(t.Find("Canvas/Stage/Toolbar/ClearAll"));
                t.Tap(t.Find("Canvas/Stage/Toolbar/ClearAll"));
                t.harness->Step(2);
            } },
    };
    for (Via via : { Via::Buttons, Via::Keys })
        for (const ChangeCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (via == Via::Buttons ? ", buttons" : ", keys"));
            // A fresh scene for each pairing of case and input way, so no history, saved program
            // or open menu carries over.
            FreshScene();
            if (c.setUp)
                c.setUp(*this);
            Settle();
            const std::string before = Code();
            // Taken after the setup has settled, and compared relatively, because the setup makes
            // steps of its own. For the unplug case it is 2, one for the drop and one for the
            // plug, and must be 3 after the change.
            const std::size_t steps = Recorder().GetHistory().UndoCount();
            c.change(*this);
            Settle();
            const std::string after = Code();
            // Stops the test here, since undo and redo would prove nothing if the two programs
            // were equal.
            ASSERT_NE(after, before) << "the change changed the program";
            EXPECT_EQ(Recorder().GetHistory().UndoCount(), steps + 1);
            Undo(via);
            EXPECT_EQ(Code(), before);
            Redo(via);
            EXPECT_EQ(Code(), after);
            // A second undo shows that redo put the step back on the undo side and did not merely
            // show the later program.
            Undo(via);
            EXPECT_EQ(Code(), before);
        }
}

// A child's session step by step, then every step undone and every one redone: each state on
// the way back and forth is the one the child had, the variable store included.
TEST_F(HistoryE2e, UndoAllThenRedoAllPassesThroughEveryState)
{
    // states[0] is the untouched program and states[i] the one after i steps. The loops below
    // depend on this numbering.
    std::vector<CapturedState> states { Capture() };
    // The state is stored before the assertion, and a failed assertion leaves only this lambda, so
    // the indices stay in line with the steps even then.
    auto step = [&](const char* name, const std::function<void()>& change) {
        SCOPED_TRACE(name);
        change();
        Settle();
        states.push_back(Capture());
        ASSERT_NE(states.back(), states[states.size() - 2]) << "the step changed the program";
    };
    step("drop", [&] { AddMove(); });
    step("type", [&] { TypeInto(InputOf(FirstInBody()), "5"); });
    step("nest", [&] { DragFromPalette("Motion", "Block Ins TurnDirection", *FirstInBody().Find("OuterArea")); });
    // Child 1 is the turn block, which the step before placed after the move block in the same
    // body.
    step("choose", [&] { Choose(InputOf(ProgramBuilder::Body(StartingTrigger()).Child(1)), "Right"); });
    step("create a variable", [&] { CreateVariable("score"); });
    step("move the stack", [&] { DragTo(Grip(StartingTrigger()), Grip(StartingTrigger()) + Vector2 { 80, -120 }); });
    ASSERT_EQ(states.back().variables, std::vector<std::string> { "score" });
    // Six steps and seven states: no step was split in two, merged or left out.
    ASSERT_EQ(Recorder().GetHistory().UndoCount(), states.size() - 1);

    // The index is unsigned, so it is tested and lowered in one go. With 7 states it starts at 6,
    // the body sees 5 down to 0, and the test then fails at 0 before the wrapped value is used.
    for (std::size_t i = states.size() - 1; i-- > 0;) {
        SCOPED_TRACE("undo to state " + std::to_string(i));
        // Buttons for odd states and keys for even ones, so both ways work on one shared history.
        Undo(i % 2 ? Via::Buttons : Via::Keys);
        EXPECT_EQ(Capture(), states[i]);
    }
    EXPECT_FALSE(Recorder().GetHistory().CanUndo());
    EXPECT_FALSE(Find("Canvas/ProgrammingView/HistoryButtons/Undo").GetComponent<Button>()->Interactable());
    Undo(Via::Buttons); // nothing left: nothing happens
    EXPECT_EQ(Capture(), states.front());
    for (std::size_t i = 1; i < states.size(); ++i) {
        SCOPED_TRACE("redo to state " + std::to_string(i));
        // Odd states use Control and Y, the second redo chord, which the Redo helper does not
        // cover. Keys alone does not settle, hence the call after the branch.
        if (i % 2)
            Keys({ KeyCode::LeftControl, KeyCode::Y });
        else
            Redo(Via::Buttons);
        Settle();
        EXPECT_EQ(Capture(), states[i]);
    }
    EXPECT_FALSE(Recorder().GetHistory().CanRedo());
}

// A new change after an undo drops the steps that could have been redone.
TEST_F(HistoryE2e, AChangeAfterUndoDropsTheRedoSteps)
{
    AddMove();
    Settle();
    Undo(Via::Buttons);
    DragTo(Grip(StartingTrigger()), Grip(StartingTrigger()) + Vector2 { 60, -60 });
    Settle();
    const std::string moved = Code();
    EXPECT_FALSE(Recorder().GetHistory().CanRedo());
    // The keys must do nothing here. If the dropped step were still held, the move block would
    // come back.
    Redo(Via::Keys);
    EXPECT_EQ(Code(), moved);
}

// Undo while a program runs stops it: a forever loop moving the ship stops moving it.
TEST_F(HistoryE2e, UndoStopsARunningProgram)
{
    DragFromPalette("Control", "Block Ins RepeatForever", ProgramBuilder::Body(StartingTrigger()));
    DragFromPalette("Motion", "Block Ins MoveForward", ProgramBuilder::Body(FirstInBody()));
    // Gives the undo below a step that only changes position. The loop is still in the program
    // afterwards, so the ship can stop only because the run was stopped, not because its blocks
    // were taken away.
    DragTo(Grip(StartingTrigger()), Grip(StartingTrigger()) + Vector2 { 40, -40 });
    Settle();
    Tap(Find("Canvas/Stage/Toolbar/Play"));
    harness->Step(10);
    const Vector3 flying = scene.spacecraft->Position();
    harness->Step(10);
    ASSERT_NE(scene.spacecraft->Position().z, flying.z) << "the loop moves the ship";
    Undo(Via::Buttons); // the stack goes back where it was; the program stays the same
    // Sampled after the undo has settled. From then on no frame may move the ship, so the
    // comparison is exact.
    const Vector3 stopped = scene.spacecraft->Position();
    harness->Step(20);
    EXPECT_EQ(scene.spacecraft->Position().z, stopped.z);
}

// Back leaves the scene and the main scene comes; opening the programming scene again shows
// the program as the child left it, and so does a new run on the same data folder. The
// starting trigger comes only into a program that was never edited: a cleared one stays empty.
TEST_F(HistoryE2e, ProgramComesBackAfterBackAndInANewRun)
{
    AddMove();
    TypeInto(InputOf(FirstInBody()), "7");
    Settle();
    const CapturedState left = Capture();

    Tap(Find("Canvas/Stage/Toolbar/Back"));
    harness->Step(3);
    ASSERT_EQ(GetWorld().SceneName(), "MainScene");
    ASSERT_TRUE(GetWorld().LoadSceneNow("QX5SampleScene"));
    // The scene was loaded inside the same world, so the old pointers no longer fit. Only these
    // two are renewed; scene.spacecraft must not be used until OpenScene fills in the whole
    // structure.
    scene.programmingEnv = GetWorld().FindObjectOfType<QX5_ProgrammingEnv>();
    scene.canvas = GetWorld().Find("Canvas");
    Settle();
    EXPECT_EQ(Capture(), left) << "after Back";
    EXPECT_EQ(Triggers().size(), 1u);
    EXPECT_FALSE(Recorder().GetHistory().CanUndo()) << "the restored program is where the history starts";

    OpenScene();
    EXPECT_EQ(Capture(), left) << "in a new run";
    EXPECT_EQ(Triggers().size(), 1u);
    Tap(Find("Canvas/Stage/Toolbar/Play"));
    harness->Step(30);
    // The 7 typed into the move block is the distance, so a ship that ends near z = 7 shows that
    // the input's value was restored along with the block.
    EXPECT_NEAR(scene.spacecraft->Position().z, 7, 1e-3f) << "the restored program runs";

    Tap(Find("Canvas/Stage/Toolbar/ClearAll"));
    Tap(Find("Canvas/Stage/Toolbar/ClearAll"));
    // Gives the clear time to be recorded before the world is torn down and built again.
    Settle();
    OpenScene();
    EXPECT_TRUE(Triggers().empty());
    EXPECT_EQ(Code(), "");
}

// A file damaged outside the app is set aside, not restored and not lost; the scene starts fresh.
TEST_F(HistoryE2e, DamagedAutosaveIsKeptAsideAndTheSceneStartsFresh)
{
    // The running scene must be gone before the file is planted, or its closing write could
    // replace the damaged text.
    harness.reset();
    std::filesystem::create_directories(AutosavePath().parent_path());
    // The text breaks off inside a JSON string, so it cannot be parsed. The temporary stream
    // closes at the end of the statement, which puts the bytes in the file before the scene opens.
    std::ofstream(AutosavePath()) << "{\"autosave\": 1, \"code\": \"<Blo";
    OpenScene();
    EXPECT_EQ(Triggers().size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(AutosavePath().string() + ".damaged"));
    EXPECT_FALSE(std::filesystem::exists(AutosavePath()));
}

// Scrolling the view and resizing the window move every block on the screen but change nothing
// in the program: no step, and a new run in another window size puts the blocks where they were
// in the programming area.
TEST_F(HistoryE2e, ScrollAndWindowSizeAreNoSteps)
{
    AddMove();
    Settle();
    const std::string program = Code();
    const std::size_t steps = Recorder().GetHistory().UndoCount();
    // Measured from the environment's corner and not the screen's, so scrolling, which moves both,
    // leaves it unchanged.
    const Vector2 trigger = TopLeft(StartingTrigger()) - TopLeft(Env());

    DragTo({ 800, 200 }, { 700, 300 }); // an empty part of the view scrolls it
    Screen::SetSize({ 1600, 900 });
    harness->Step(3);
    // A tap in the resized window gives ordinary pointer input the chance to be mistaken for a
    // change.
    Tap({ 800, 150 });
    Settle();
    EXPECT_EQ(Recorder().GetHistory().UndoCount(), steps);
    EXPECT_EQ(Code(), program);

    OpenScene();
    // Brings the restored offset back to the units of the first measurement. With a canvas width
    // of 1280 the scale would be 1.25, so an offset of 100 would appear as 125 and be divided back
    // to 100.
    const float scale = 1600.0f / kProgrammingCanvasResolution.x;
    const Vector2 restored = (TopLeft(StartingTrigger()) - TopLeft(Env())) / scale;
    EXPECT_NEAR(restored.x, trigger.x, 0.5f);
    EXPECT_NEAR(restored.y, trigger.y, 0.5f);
    EXPECT_EQ(Code(), program);
    // The screen size is global and would otherwise carry over into whatever runs next in this
    // process.
    Screen::SetSize(kProgrammingCanvasResolution);
}

// The buttons keep to the programming area's top-right corner and stay big enough for a finger
// in every window, landscape or portrait, large or small.
TEST_F(HistoryE2e, ButtonsKeepToTheAreasCornerAndAFingersSize)
{
    for (Vector2 size : { Vector2 { 1280, 720 }, Vector2 { 900, 1200 }, Vector2 { 1024, 600 }, Vector2 { 1920, 1080 } }) {
        SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
        Screen::SetSize(size);
        harness->Step(3);
        // The rectangles are values read after the resize has been laid out, so they must be
        // fetched again for each size.
        Rect view = RectTransform::Of(Find("Canvas/ProgrammingView"))->WorldRect();
        Rect undo = RectTransform::Of(Find("Canvas/ProgrammingView/HistoryButtons/Undo"))->WorldRect();
        Rect redo = RectTransform::Of(Find("Canvas/ProgrammingView/HistoryButtons/Redo"))->WorldRect();
        for (const Rect& button : { undo, redo }) {
            EXPECT_GE(button.width, 48 - 1e-3f);
            EXPECT_GE(button.height, 48 - 1e-3f);
            EXPECT_GE(button.x, view.x);
            EXPECT_LE(button.YMax(), view.YMax());
        }
        EXPECT_LT(undo.x + undo.width, redo.x) << "Undo left of Redo, apart";
        // The right margin is 10 units at 1280 by 720 and is expected to grow with the width,
        // while the tolerance grows with the height. At 900 by 1200 the expected gap is about 7
        // with a tolerance of about 17.2; at 1920 by 1080 it is 15 with 15.5.
        EXPECT_NEAR(view.x + view.width - (redo.x + redo.width), 10 * size.x / 1280, 0.5f + 10 * size.y / 720);
        EXPECT_LT(view.YMax() - undo.YMax(), 30) << "at the top";
    }
    Screen::SetSize(kProgrammingCanvasResolution);
}

} // namespace
} // namespace qx5::test
