// The variable store, its events, the set and add instructions, the variable operation and the
// variable panels.
#include "instructions/instructions_fixture.h"
#include "instructions/qx5_ins_add_variable.h"
#include "instructions/qx5_ins_set_variable.h"
#include "instructions/qx5_op_multiply.h"
#include "instructions/qx5_op_variable.h"
#include "instructions/qx5_ui_new_variable_panel.h"
#include "instructions/qx5_ui_variable_viewer.h"
#include "instructions/qx5_variables_manager.h"
#include "model/qx5_main_events_manager.h"
#include "model/qx5_text.h"
#include "ui/button.h"
#include "ui/input_field.h"
#include "ui/text_widget.h"

#include <gtest/gtest.h>

namespace qx5::test {
namespace {

// Records the variable events in the order they arrive.
class EventRecorder final : public Component {
public:
    QX5_COMPONENT(EventRecorder)
    void OnCreated() override
    {
        // Nothing steps a frame between spawning the recorder and the first change to the store,
        // so listening has to begin on creation.
        auto& bus = QX5_MainEventsManager::Instance();
        bus.StartListening(QX5EventTypes::OnAnyVariableAddedOrRemoved, this, &EventRecorder::Added);
        bus.StartListening(QX5EventTypes::OnAnyVariableValueChanged, this, &EventRecorder::Changed);
    }
    void OnDestroyed() override
    {
        // The bus is shared through Instance, so a subscription left behind could still call this
        // component after its end. Stopping takes the same event, object and method as starting
        // did.
        auto& bus = QX5_MainEventsManager::Instance();
        bus.StopListening(QX5EventTypes::OnAnyVariableAddedOrRemoved, this, &EventRecorder::Added);
        bus.StopListening(QX5EventTypes::OnAnyVariableValueChanged, this, &EventRecorder::Changed);
    }
    void Added() { events.push_back("added or removed"); }
    void Changed() { events.push_back("value changed"); }

    // The test clears this between actions, so each comparison sees the events of one call and
    // their order.
    std::vector<std::string> events;
};

// Reads a dropdown's options when a value event arrives, as a viewer would act on it.
class OptionsAtValueEvent final : public Component {
public:
    QX5_COMPONENT(OptionsAtValueEvent)
    void OnCreated() override { QX5_MainEventsManager::Instance().StartListening(QX5EventTypes::OnAnyVariableValueChanged, this, &OptionsAtValueEvent::Changed); }
    void OnDestroyed() override { QX5_MainEventsManager::Instance().StopListening(QX5EventTypes::OnAnyVariableValueChanged, this, &OptionsAtValueEvent::Changed); }
    // The options are copied inside the handler, so they show the list at the moment of the event
    // and not after later refills.
    void Changed() { seen = OptionTexts(*dropdown); }

    // Must be set before a value event arrives, because the handler dereferences it without
    // asking.
    Ref<Dropdown> dropdown;
    std::vector<std::string> seen;
};

// The caller gets a reference to a store that the world owns. Moving the owning pointer into the
// world does not move the object, so the reference stays valid while the world keeps it.
QX5_VariablesManager& SpawnStore(World& world)
{
    auto object = GameObject::Make("Variables");
    auto& store = object->AddComponent<QX5_VariablesManager>();
    world.Spawn(std::move(object));
    return store;
}

TEST(VariablesManager, EventsComeInOrderAndValuesReadByTheNumberRule)
{
    Harness harness;
    QX5_VariablesManager& store = SpawnStore(harness.GetWorld());
    auto recorderObject = GameObject::Make("Recorder");
    auto& recorder = recorderObject->AddComponent<EventRecorder>();
    harness.GetWorld().Spawn(std::move(recorderObject));

    // A new name raises two events, the change of the list first and the value second. Updating
    // the same name below raises the value event alone.
    store.AddOrUpdateVariable("x", "2.5");
    EXPECT_EQ(recorder.events, (std::vector<std::string> { "added or removed", "value changed" }));
    recorder.events.clear();
    store.AddOrUpdateVariable("x", "abc");
    EXPECT_EQ(recorder.events, (std::vector<std::string> { "value changed" }));
    recorder.events.clear();
    // Removing a name that is not there still raises the list event, so listeners cannot take it
    // as proof that the list changed.
    store.RemoveVariable("missing");
    EXPECT_EQ(recorder.events, (std::vector<std::string> { "added or removed" }));

    // "x" was added first and keeps its place after its update. "X" is a separate variable.
    store.AddOrUpdateVariable("", "1e3");
    store.AddOrUpdateVariable("X", "7");
    std::vector<std::string> names;
    for (auto& [name, value] : store.Variables())
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string> { "x", "", "X" })) << "first-added order, names case-sensitive";

    struct ReadCase {
        const char* name;
        QX5_InputValues expected;
    };
    // The expected values are text, number and whether it is text. "abc" is text and reads as 0.
    // "1e3" is the number 1000 but keeps the text as typed. An unknown name reads as 0 and is not
    // marked as text.
    const ReadCase reads[] = {
        { "x", { "abc", 0, true } },
        { "", { "1e3", 1000, false } },
        { "unknown", { "", 0, false } },
    };
    for (const ReadCase& c : reads) {
        SCOPED_TRACE(c.name);
        QX5_InputValues got = store.GetVariableValues(c.name);
        EXPECT_EQ(got.stringValue, c.expected.stringValue);
        EXPECT_EQ(got.floatValue, c.expected.floatValue);
        EXPECT_EQ(got.isText, c.expected.isText);
        // The short way to the number must agree with the full read above.
        EXPECT_EQ(store.GetVariableFloatValue(c.name), c.expected.floatValue);
    }
    // Removing the first of three names moves "X" from third place to second, and the lookup below
    // must still find it.
    store.RemoveVariable("x");
    EXPECT_FALSE(store.ContainsVariable("x"));
    EXPECT_EQ(store.GetVariableStringValue("X"), "7") << "removal keeps the index of later names";
}

// The empty list gives the block a dropdown with no options of its own; they are filled from the
// store's variables.
BlockDef SetBlock(std::string value) { return { .name = "Set", .instruction = Make<QX5_Ins_SetVariable>(), .inputs = { std::move(value) }, .dropdown = std::vector<std::string> {} }; }
BlockDef AddBlock(std::string value) { return { .name = "Add", .instruction = Make<QX5_Ins_AddVariable>(), .inputs = { std::move(value) }, .dropdown = std::vector<std::string> {} }; }

// The blocks run in order on variable x, and expected is the text x holds at the end.
struct SequenceCase {
    const char* name;
    std::vector<BlockDef> blocks;
    const char* expected;
};

TEST(SetAndAddVariable, SequencesOnTheChosenVariable)
{
    // Add follows the sum rule: 2 and 3 give 5, but a text on either side joins, so 1 and "a" give
    // "1a". The last row has no set block and builds on the 0 stored before the start: 0 + 0.1 +
    // 0.2 is written "0.3".
    const SequenceCase cases[] = {
        { "set abc, add 1", { SetBlock("abc"), AddBlock("1") }, "abc1" },
        { "set 2, add 3", { SetBlock("2"), AddBlock("3") }, "5" },
        { "set 2.5, add -2.5", { SetBlock("2.5"), AddBlock("-2.5") }, "0" },
        { "set 1, add text", { SetBlock("1"), AddBlock("a") }, "1a" },
        { "add to the initial 0", { AddBlock("0.1"), AddBlock("0.2") }, "0.3" },
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        InstructionScene scene;
        QX5_VariablesManager& store = SpawnStore(scene.harness.GetWorld());
        // "other" is added first so that x is the second option. A block that ignored its dropdown
        // and used the first option would change "other", which is checked at the end.
        store.AddOrUpdateVariable("other", "9");
        store.AddOrUpdateVariable("x", "0");
        std::vector<BlockDef> body = c.blocks;
        body.push_back(Marker());
        GameObject& trigger = scene.AddPlayStack(body);
        scene.Start();
        // Choose x in every block's dropdown, as the player would.
        for (auto* instruction : trigger.GetComponentsInChildren<QX5_VariableInstruction>()) {
            Dropdown& dropdown = DropdownOf(instruction->Owner());
            EXPECT_EQ(OptionTexts(dropdown), (std::vector<std::string> { "other", "x" }));
            // The choice can be made only now, after Start, when the options checked above are in
            // the list. Index 1 is x.
            dropdown.SetValue(1);
        }
        scene.Play();
        // Set, add and the marker must all run within this one frame.
        scene.Step();
        EXPECT_EQ(trigger.GetComponentInChildren<TestCounting>()->calls, 1);
        EXPECT_EQ(store.GetVariableStringValue("x"), c.expected);
        EXPECT_EQ(store.GetVariableStringValue("other"), "9");
    }
}

TEST(SetAndAddVariable, ChoiceSurvivesRefillsAndNewNamesAreListedBeforeTheirValueEvent)
{
    InstructionScene scene;
    QX5_VariablesManager& store = SpawnStore(scene.harness.GetWorld());
    store.AddOrUpdateVariable("a", "0");
    store.AddOrUpdateVariable("b", "0");
    GameObject& trigger = scene.AddPlayStack({ SetBlock("1") });
    scene.Start();
    GameObject& setBlock = trigger.GetComponentInChildren<QX5_Ins_SetVariable>()->Owner();
    Dropdown& dropdown = DropdownOf(setBlock);
    // Chooses "b" by its index. From here on the list changes around that choice.
    dropdown.SetValue(1);
    auto watcherObject = GameObject::Make("Watcher");
    auto& watcher = watcherObject->AddComponent<OptionsAtValueEvent>();
    // The dropdown is handed over before the store changes again, since the next value event makes
    // the watcher read it.
    watcher.dropdown.Reset(&dropdown);
    scene.harness.GetWorld().Spawn(std::move(watcherObject));
    // Adding "c" raises the list event, in which the block refills its dropdown, and then the
    // value event, in which the watcher reads it.
    store.AddOrUpdateVariable("c", "0");
    EXPECT_EQ(watcher.seen, (std::vector<std::string> { "a", "b", "c" })) << "listed before the value event";
    EXPECT_EQ(dropdown.SelectedText(), "b") << "the choice is kept by its text";
    // Removing "a" moves "b" from index 1 to 0. A choice kept as an index would now point at "c".
    store.RemoveVariable("a");
    EXPECT_EQ(dropdown.SelectedText(), "b");
    EXPECT_EQ(setBlock.Child(0).Child(0).Child(0).GetComponent<I_QX5_BlockSectionHeaderInput>()->StringValue(), "b")
        << "the input follows although the index changed without an event";
    // With "b" gone there is no text left to match, and "c" is the only option remaining.
    store.RemoveVariable("b");
    EXPECT_EQ(dropdown.SelectedText(), "c") << "a missing choice falls back to the first option";
}

TEST(SetAndAddVariable, WithNoVariablesTheEmptyNameIsUsedAndThenListed)
{
    // Set and add take the same path when there is nothing to choose, so both are run, each in a
    // scene of its own.
    for (bool adding : { false, true }) {
        SCOPED_TRACE(adding ? "add 5" : "set 5");
        InstructionScene scene;
        QX5_VariablesManager& store = SpawnStore(scene.harness.GetWorld());
        GameObject& trigger = scene.AddPlayStack({ adding ? AddBlock("5") : SetBlock("5") });
        scene.Start();
        Dropdown& dropdown = DropdownOf(trigger.GetComponentInChildren<QX5_VariableInstruction>()->Owner());
        EXPECT_TRUE(dropdown.Options().empty());
        scene.Play();
        scene.Step();
        // Adding to a variable that does not exist yet gives the added value itself, the same
        // result as setting it.
        EXPECT_EQ(store.GetVariableStringValue(""), "5");
        // Storing the value created the variable, so the dropdown that had no options now lists
        // it.
        EXPECT_EQ(OptionTexts(dropdown), (std::vector<std::string> { "" }));
    }
}

TEST(VariableOperation, ReadsTheNamedVariableAndUnknownNamesGiveTheEmptyText)
{
    Harness harness;
    QX5_VariablesManager& store = SpawnStore(harness.GetWorld());
    store.AddOrUpdateVariable("n", "4");
    // The variable's name is the operation's typed operand, just as a number would be for another
    // operation.
    auto variableOp = [](std::string name) { return OperandDef { .op = Make<QX5_Op_Variable>(), .operands = { { .text = std::move(name) } } }; };
    // Multiplying by 3 shows how the value was read: the number 4 gives 12, while the text "ab" is
    // repeated three times.
    auto times3 = [](OperandDef operand) {
        return OperandDef { .op = Make<QX5_Op_Multiply>(), .operands = { std::move(operand), { .text = "3" } } };
    };
    GameObject& known = harness.GetWorld().Spawn(BuildOperand(times3(variableOp("n"))));
    GameObject& unknown = harness.GetWorld().Spawn(BuildOperand(times3(variableOp("m"))));
    harness.Step();
    auto value = [](GameObject& block) { return block.GetComponent<I_QX5_Instruction>()->Operation(); };
    EXPECT_EQ(value(known), "12");
    EXPECT_EQ(value(unknown), "") << "the empty text is text: repeated, not multiplied";
    // The stored value changes while the operation's own input still holds "n". A result kept for
    // an unchanged input would stay "12" here.
    store.AddOrUpdateVariable("n", "ab");
    EXPECT_EQ(value(known), "ababab") << "read afresh at every evaluation";
}

// --- panels ---

// A variable panel: a block whose first header item is the name label, then the value field.
std::unique_ptr<GameObject> BuildVariablePanelTemplate()
{
    // The order of creation fixes the child indexes: the block with the name label is child 0 and
    // the value field child 1, which is where Panels and ValueField look for it.
    auto panel = GameObject::Make("VariablePanel");
    panel->AddComponent<RectTransform>();
    auto& block = MakeRect(*panel, { .name = "Block Op Variable" });
    auto& section = MakeRect(block.Owner(), { .name = "Section0" });
    auto& header = MakeRect(section.Owner(), { .name = "Header" });
    MakeText(header.Owner(), { .text = "template name" });
    MakeInputField(*panel, { .rect = { .name = "Value" } });
    // Sits on the root of the panel. Panels uses this component to tell variable panels from the
    // other children of the palette.
    panel->AddComponent<QX5_UI_VariableViewer>();
    return panel;
}

// Builds a palette whose first child is the panel for new variables, with a store that knows that
// panel. Tests act through the name field and the button or call the store and the panel directly,
// then read back what the palette shows.
class VariablePanels : public ::testing::Test {
protected:
    VariablePanels()
    {
        World& world = harness.GetWorld();
        store = &SpawnStore(world);
        auto list = GameObject::Make("Palette");
        list->AddComponent<RectTransform>();
        GameObject& newPanel = list->CreateChild("NewVariablePanel");
        newPanel.AddComponent<RectTransform>();
        MakeText(newPanel, { .text = "New variable" });
        // The widget pointers are taken while the tree is being built. They stay valid after the
        // list moves into the world, since only the owning pointer changes hands.
        nameField = &MakeInputField(newPanel, { .rect = { .name = "Name" } });
        createButton = &MakeButton(newPanel, { .label = "Create" });
        message = &MakeText(newPanel, { .rect = { .name = "Message" } });
        panel = &newPanel.AddComponent<QX5_UI_NewVariablePanel>();
        // The source for new panels; it is held by the fixture and is not part of the palette.
        panel->variablePanelTemplate.Reset(_template.get());
        palette = &world.Spawn(std::move(list));
        // The store creates panels through this reference, and the loader test clears it to see
        // what happens without one.
        store->newVariablePanel.Reset(panel);
        harness.Step();
    }

    // Follows the steps of a player: type the name, press the button, let a frame pass. A refusal
    // is not reported here; it shows in the message and in the list of panels.
    void Create(std::string name)
    {
        nameField->SetText(std::move(name));
        createButton->Press();
        harness.Step();
    }
    // (name, value) of each variable panel, top to bottom.
    std::vector<std::pair<std::string, std::string>> Panels() const
    {
        // The name comes from the viewer and the value from the field's text, not from the store,
        // so the result is what is on display. Children without a viewer, such as the panel for
        // new variables, are skipped.
        std::vector<std::pair<std::string, std::string>> out;
        for (auto& child : palette->Children())
            if (auto* viewer = child->GetComponent<QX5_UI_VariableViewer>())
                out.emplace_back(viewer->GetVariableName(), child->Child(1).GetComponent<InputField>()->GetText());
        return out;
    }
    // The index counts the palette's children. The panel for new variables is child 0, so the
    // newest variable is at 1.
    InputField& ValueField(int panelIndex) const { return *palette->Child(panelIndex).Child(1).GetComponent<InputField>(); }

    // Declared before the harness, so it is destroyed after it and the template still exists while
    // the world is taken down.
    std::unique_ptr<GameObject> _template { BuildVariablePanelTemplate() };
    Harness harness;
    QX5_VariablesManager* store { nullptr };
    GameObject* palette { nullptr };
    QX5_UI_NewVariablePanel* panel { nullptr };
    InputField* nameField { nullptr };
    Button* createButton { nullptr };
    Text* message { nullptr };
};

TEST_F(VariablePanels, NewestIsListedFirstAndAUsedNameIsRefused)
{
    Create("x");
    EXPECT_EQ(nameField->GetText(), "") << "the field is ready for the next name";
    Create("y");
    using Panels_ = std::vector<std::pair<std::string, std::string>>;
    // "y" was created last and stands above "x"; a new variable starts at "0".
    EXPECT_EQ(Panels(), (Panels_ { { "y", "0" }, { "x", "0" } }));
    EXPECT_EQ(palette->Child(0).Name(), "NewVariablePanel");
    // Changes the store directly and steps no frame before the panels are read.
    store->AddOrUpdateVariable("x", "5");
    EXPECT_EQ(Panels(), (Panels_ { { "y", "0" }, { "x", "5" } })) << "viewers follow the store at once";

    // Two panels named "score" confused children: the second one is refused, with a reason.
    Create("x");
    EXPECT_EQ(Panels(), (Panels_ { { "y", "0" }, { "x", "5" } })) << "no second panel, and the value is kept";
    EXPECT_EQ(message->GetText(), QX5_UI_NewVariablePanel::kNameInUse);
    EXPECT_EQ(nameField->GetText(), "x") << "kept, so the child can change it";
    // Setting the text is enough to clear the message, without pressing the button or stepping a
    // frame.
    nameField->SetText("x2");
    EXPECT_EQ(message->GetText(), "") << "the reason goes once the child edits the name";
    Create("x2");
    EXPECT_EQ(Panels().size(), 3u);
}

TEST_F(VariablePanels, AnEmptyNameCreatesNothing)
{
    Create("");
    EXPECT_TRUE(Panels().empty());
    EXPECT_TRUE(store->Variables().empty());
}

TEST_F(VariablePanels, EndingAnEditStoresTheValueAndUpdatesPanelsOfTheSameName)
{
    // Only code makes two panels of one name now; they still keep in step.
    panel->CreateVariable("x");
    // Calling the panel directly does not go through the refusal of used names that the button
    // applies, so a second panel for "x" appears.
    panel->CreateVariable("x");
    harness.Step();
    InputField& top = ValueField(1);
    // Activating and deactivating the field mark the start and end of the edit. The value reaches
    // the store at the end, so half-typed text does not.
    top.ActivateInputField();
    top.SetText("42");
    EXPECT_EQ(store->GetVariableStringValue("x"), "0") << "typing alone stores nothing";
    top.DeactivateInputField();
    EXPECT_EQ(store->GetVariableStringValue("x"), "42");
    // The other panel of "x" follows without a frame in between.
    EXPECT_EQ(ValueField(2).GetText(), "42");
}

TEST_F(VariablePanels, TheLoaderCreatesPanelsThroughTheStore)
{
    store->CreateAndAddVarToPanel("loaded");
    harness.Step();
    // Stops here on a wrong count, because the next line reads the first entry.
    ASSERT_EQ(Panels().size(), 1u);
    EXPECT_EQ(Panels()[0].first, "loaded");
    // Without a panel to create through, the store skips the request altogether: the variable is
    // not added even without a panel to show it.
    store->newVariablePanel.Reset();
    store->CreateAndAddVarToPanel("ignored");
    EXPECT_FALSE(store->ContainsVariable("ignored"));
}

} // namespace
} // namespace qx5::test
