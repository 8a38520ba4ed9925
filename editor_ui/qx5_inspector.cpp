/*
 * Turns an instruction name, a header description and a set of object templates into a custom
 * block. CreateInstructionScript writes the source and returns the class name that
 * TryAddInstructionToBlock later looks up among the compiled-in classes. BuildAndInstantiateBlock
 * places the tree from BuildBlockTree in the scene, and AddBlockToSelectionMenu lists the finished
 * block a frame later. BuildBlockTree reads the type, colour, markup, input values and template
 * paths from the component's public fields, so these must be set before it runs. A missing object
 * template throws, while script and palette problems are logged.
 */
#include "editor_ui/qx5_inspector.h"

#include "editor/qx5_block_placement.h"
#include "editor_ui/qx5_instruction_script_template.h"
#include "editor_ui/qx5_ui_blocks_selection_viewer.h"
#include "engine/data_folder.h"
#include "engine/failure.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "instructions/qx5_ins_hand_on.h"
#include "model/i_qx5_block.h"
#include "model/i_qx5_block_layout.h"
#include "model/i_qx5_block_section.h"
#include "model/i_qx5_programming_env.h"
#include "model/qx5_block.h"
#include "model/qx5_block_section_header_input_field.h"
#include "model/qx5_text.h"
#include "persistence/qx5_paths.h"
#include "ui/dropdown.h"
#include "ui/image.h"
#include "ui/input_field.h"
#include "ui/rect_transform.h"
#include "ui/text_widget.h"

#include <algorithm>
#include <fstream>
#include <sstream>

using namespace qx5;

namespace {

// Canvas units.
constexpr Vector3 kBlockPosition { 219, -219, 0 };
// A dropdown is as wide as its caption plus the arrow's room, and never narrower than a field;
// the dropdown's resize keeps it so once it runs.
constexpr float kMinDropdownWidth = 70;
constexpr float kDropdownArrowRoom = 35;
constexpr std::size_t kMaxNameLength = 64;
// The instruction's own name starts after the second underscore, which is where
// QX5_UI_BlockContextMenu::TitleOfInstruction begins to read: "QX5_Cst_Jump" gives "Jump".
constexpr std::string_view kClassPrefix = "QX5_Cst_";
constexpr std::string_view kNameMarker = "[instructionName]";
constexpr std::string_view kSourceExtension = ".cpp";

// Strips spaces, tabs and line-end characters from both ends; a text of nothing else becomes the
// empty string.
std::string Trim(std::string_view text)
{
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

// Keeps empty parts and gives at least one: "a,,b" gives "a", "", "b", and an empty text gives one
// empty part. Callers rely on this when they take the last part or expect a first line.
std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        parts.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.emplace_back(text.substr(start));
    return parts;
}

// Binary mode keeps the line ends as they are in the file. An empty file counts as read; text is
// left alone when the file can't be opened.
bool ReadText(const std::filesystem::path& file, std::string& text)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return bool(in) || in.eof();
}

// Makes missing parent folders first. A failure there isn't reported by itself; its message only
// adds detail when the write fails too, because the stream's state alone decides the result.
bool WriteText(const std::filesystem::path& file, std::string_view text, std::string& error)
{
    std::error_code code;
    std::filesystem::create_directories(file.parent_path(), code);
    std::ofstream out(file, std::ios::binary);
    out << text;
    // Closing flushes what is still buffered, so a failure such as a full disk shows up in the
    // check that follows.
    out.close();
    if (!out)
        error = "could not write \"" + file.string() + "\"" + (code ? ": " + code.message() : "");
    return bool(out);
}

// Every "[instructionName]" of line replaced by className.
std::string ReplaceNameMarkers(const std::string& line, std::string_view className)
{
    std::string out;
    std::size_t from = 0;
    // The indexes rise and never overlap, so each round copies the text between two markers. In
    // "class [instructionName] final" the marker is at 6 and 17 characters long: "class " is
    // copied, the class name added, and copying goes on from 23.
    for (int at : QX5_Inspector::AllIndexesOf(line, kNameMarker)) {
        out.append(line, from, std::size_t(at) - from);
        out += className;
        from = std::size_t(at) + kNameMarker.size();
    }
    out.append(line, from);
    return out;
}

// The template's lines, one per line, with the class name put in. A template that ends with a
// line feed gives a file that ends with one, not with an extra empty line.
std::string InstructionSource(std::string_view templateText, std::string_view className)
{
    std::vector<std::string> lines = Split(templateText, '\n');
    // "a\nb\n" splits into "a", "b" and "", and the last part is dropped because the loop below
    // ends each line with its own line feed. An empty template keeps its single empty line.
    if (lines.size() > 1 && lines.back().empty())
        lines.pop_back();
    std::string source;
    for (const std::string& line : lines)
        source += ReplaceNameMarkers(line, className) + "\n";
    return source;
}

// The caller owns the copy until it passes it to AddChild. When a template is missing, the
// exception unwinds through BuildBlockTree and the half-built block is destroyed with its
// unique_ptr.
std::unique_ptr<GameObject> CopyOf(const std::string& templatePath)
{
    const GameObject* prototype = Resources::Load(templatePath);
    if (!prototype)
        throw MissingReference("the authoring tool expected a template at \"" + templatePath + "\"");
    return CopyTree(*prototype);
}

// Decides three things in BuildBlockTree that must agree: the starting template, a body for each
// section, and the outer area at the end.
bool HasBodies(BlockTypeEnum type) { return type == BlockTypeEnum::condition || type == BlockTypeEnum::loop; }

void Paint(GameObject& piece, Color color)
{
    if (auto* image = piece.GetComponent<Image>())
        image->SetColor(color);
}

// Where the next section goes: after the last one, so an outer area that the starting template
// brings stays the block's last child.
int NextSectionIndex(const GameObject& block)
{
    // With the children section, section, outer area the result is 2, which puts the new section
    // before the outer area. A block without sections gives 0.
    int index = 0;
    for (int i = 0; i < block.ChildCount(); ++i)
        if (block.Child(i).GetComponent<I_QX5_BlockSection>())
            index = i + 1;
    return index;
}

// The text is set before the width is measured, or the label would be sized for the template's
// text. The width is at least 1 even for an empty label, and the height stays as the template has
// it.
void SetLabel(GameObject& label, const std::string& text)
{
    if (std::optional<QX5_Text> adapter = QX5_Text::GetQX5Text(label))
        adapter->SetText(text);
    // A label is as wide as its text (the header pass sums the items' widths).
    if (auto* widget = label.GetComponent<TextWidget>())
        if (auto* rect = RectTransform::Of(label))
            rect->SetSize({ std::max(widget->PreferredWidth(), 1.0f), rect->Size().y });
}

// The input field is filled without a change notice, so the header item is handed the same text
// directly to keep the two in step.
void SetField(GameObject& field, const std::string& text)
{
    if (auto* input = field.GetComponent<InputField>())
        input->SetTextWithoutNotify(text);
    if (auto* header = field.GetComponent<QX5_BlockSectionHeader_InputField>())
        header->ReadValuesOf(text);
}

// The entry "left, right" gives the options "left" and "right" with the first one selected. An
// empty entry still gives one option, with an empty text.
void SetDropdown(GameObject& object, const std::string& entry)
{
    auto* dropdown = object.GetComponent<Dropdown>();
    if (!dropdown)
        return;
    std::vector<std::string> options;
    for (const std::string& part : Split(entry, ','))
        options.push_back(Trim(part));
    // The template's own options go first, since AddOptions adds to what is there. The shown value
    // is refreshed before the caption is measured below, so that the width fits the new first
    // option: a caption 50 wide gives 85, one 20 wide gives the minimum of 70.
    dropdown->ClearOptions();
    dropdown->AddOptions(options);
    dropdown->SetValueWithoutNotify(0);
    dropdown->RefreshShownValue();
    if (const TextWidget* caption = dropdown->CaptionText())
        if (auto* rect = RectTransform::Of(object))
            rect->SetSize({ std::max(kMinDropdownWidth, caption->PreferredWidth() + kDropdownArrowRoom), rect->Size().y });
}

} // namespace

std::filesystem::path QX5_Inspector::InstructionScriptTemplatePath()
{
    return DataFolder::Path() / "Qexlo/Scripts/EditorScripts/InstructionScriptTemplate.txt";
}

// A leading underscore is refused as well, because after the class prefix, which ends in one, it
// would form a double underscore. "Move_2" passes; "2Move", "_Move" and "Move__2" do not. The
// character ranges are spelled out so that the result does not depend on the locale.
bool QX5_Inspector::IsInstructionName(std::string_view name)
{
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (name.empty() || name.size() > kMaxNameLength || !letter(name.front()) || name.find("__") != std::string_view::npos)
        return false;
    return std::all_of(name.begin(), name.end(), [&](char c) { return letter(c) || digit(c) || c == '_'; });
}

// AddToPaletteNextFrame appends this name to "Blocks/Custom/" for the palette entry's template
// path, so changing the form here changes that path too.
std::string QX5_Inspector::BlockName(std::string_view instructionName) { return "Block Cst " + std::string(instructionName); }

// The result is empty only for a refused name. The class name also comes back when the file was
// already there or could not be written, so a caller that needs to tell these apart must pass an
// outcome.
std::string QX5_Inspector::CreateInstructionScript(const std::string& instructionName, ScriptOutcome* outcome)
{
    ScriptOutcome local;
    ScriptOutcome& result = outcome ? *outcome : local;
    // Clears what an outcome used for an earlier call still holds.
    result = {};
    Log::Message("+ Start creating instruction");
    // The name becomes part of a path: anything but an identifier could lead out of the folder.
    if (!IsInstructionName(instructionName)) {
        result.status = ScriptOutcome::Status::Refused;
        result.error = "expected the instruction name to be a C++ identifier (letters, digits, '_'), got \"" + instructionName + "\"";
        Log::Error("- Instruction not created: " + result.error);
        return {};
    }
    std::filesystem::path templateFile = InstructionScriptTemplatePath();
    std::string templateText;
    // When the template file can't be read, the built-in text is used and written to its place.
    // Failing to install it is only a warning, because the text needed below is already in memory.
    if (!ReadText(templateFile, templateText)) {
        templateText = std::string(QX5_InstructionScriptTemplate());
        if (!WriteText(templateFile, templateText, result.error))
            Log::Warning("The instruction template could not be installed: " + result.error);
    }

    std::string className = std::string(kClassPrefix) + instructionName;
    result.file = std::filesystem::path(QX5_Paths::TranslateMarkupPath(QX5_Paths::NewInstructionPath()))
        / (className + std::string(kSourceExtension));
    std::error_code code;
    // A source file found here is left as it is, so edits made in it survive a second run with the
    // same name. The error_code form of exists reports through code instead of throwing.
    if (std::filesystem::exists(result.file, code)) {
        Log::Message("- Instruction already exists");
        result.status = ScriptOutcome::Status::AlreadyExists;
        result.error.clear();
        return className;
    }
    // A failed template installation may have left its message here; without this a successful
    // outcome would carry an error text.
    result.error.clear();
    if (!WriteText(result.file, InstructionSource(templateText, className), result.error)) {
        result.status = ScriptOutcome::Status::Failed;
        Log::Error("- Instruction not created: " + result.error);
        return className;
    }
    result.status = ScriptOutcome::Status::Written;
    return className;
}

std::vector<int> QX5_Inspector::AllIndexesOf(std::string_view str, std::string_view value)
{
    std::vector<int> indexes;
    // An empty value would be found again at the same place each time, since the search moves on
    // by its length, and the loop would not end.
    if (value.empty())
        return indexes;
    // Matches do not overlap: "aa" in "aaaa" is found at 0 and 2, not at 1.
    for (std::size_t at = str.find(value); at != std::string_view::npos; at = str.find(value, at + value.size()))
        indexes.push_back(int(at));
    return indexes;
}

// Joined together, the tokens give the line back unchanged; spaces stay with the label text and
// are trimmed only in AddHeaderItems. A '$' also ends a marker before it, so "go $text$dropdown"
// gives "go ", "$text", "$dropdown".
std::vector<std::string> QX5_Inspector::TokenizeHeaderLine(std::string_view line)
{
    std::vector<std::string> tokens;
    std::string current;
    bool inMarker = false;
    for (char c : line) {
        if (c == '$') {
            tokens.push_back(std::move(current));
            current = "$";
            inMarker = true;
        } else if (inMarker && c == ' ') {
            tokens.push_back(std::move(current));
            current = " ";
            inMarker = false;
        } else {
            current += c;
        }
    }
    // The last token is pushed even when empty, so an empty line gives one empty label.
    tokens.push_back(std::move(current));
    return tokens;
}

const QX5_InstructionClass* QX5_Inspector::TryGetType(std::string_view typeName) { return QX5_InstructionClasses::Find(typeName); }

std::unique_ptr<GameObject> QX5_Inspector::BuildBlockTree(const std::string& instructionName) const
{
    // Types not named below start from the simple template.
    const std::string* start = &SimpleTemplate;
    if (blockType == BlockTypeEnum::trigger)
        start = &TriggerTemplate;
    else if (blockType == BlockTypeEnum::operation)
        start = &OperationTemplate;
    else if (HasBodies(blockType))
        start = &BlockTemplate;
    std::unique_ptr<GameObject> block = CopyOf(*start);
    block->SetName(BlockName(instructionName));
    block->SetLocalPosition(kBlockPosition);
    // Condition and loop blocks share one starting template, so a loop has to be given its type
    // here.
    if (blockType == BlockTypeEnum::loop)
        if (auto* blockRole = block->GetComponent<I_QX5_Block>())
            blockRole->SetType(BlockTypeEnum::loop);
    // This comes before the further sections exist; their headers and all bodies are painted one
    // by one in the loop below.
    if (auto* layout = block->GetComponent<I_QX5_BlockLayout>())
        layout->SetColor(blockColor);

    std::vector<std::string> lines = Split(blockHeaderMarkup, '\n');
    // One cursor serves all lines, so the second line goes on with the entry after the last one
    // the first line used.
    InputCursor inputs { inputValues };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        GameObject* section = nullptr;
        GameObject* header = nullptr;
        if (i == 0) {
            // The first line fills the section and header the starting template brings, so the
            // template's first child must be a section whose first child is its header.
            section = &block->Child(0);
            header = &section->Child(0);
        } else {
            section = &block->AddChild(CopyOf(SectionTemplate), NextSectionIndex(*block));
            section->SetName("Section " + std::to_string(i));
            header = &section->AddChild(CopyOf(HeaderMiddleTemplate));
        }
        Paint(*header, blockColor);
        // The body goes in after the header and so follows it in the section. With two lines the
        // first section gets the middle body and the second the end body; a single line gets the
        // end body.
        if (HasBodies(blockType))
            Paint(section->AddChild(CopyOf(i + 1 == lines.size() ? BodyEndTemplate : BodyMiddleTemplate)), blockColor);
        AddHeaderItems(*header, lines[i], inputs);
    }
    // Added after all sections so that it is the block's last child.
    if (HasBodies(blockType))
        block->AddChild(CopyOf(OuterAreaTemplate));
    return block;
}

// Only the exact tokens "$text" and "$dropdown" make inputs and use up an entry; "$text," stays
// label text. With the entries "10" and "left, right", the line "$text $dropdown" gives an empty
// label, a field with 10, another empty label and a dropdown showing left. Once the entries run
// out, inputs are filled with the empty text.
void QX5_Inspector::AddHeaderItems(GameObject& header, std::string_view line, InputCursor& inputs) const
{
    for (const std::string& token : TokenizeHeaderLine(line)) {
        if (token == "$text")
            SetField(header.AddChild(CopyOf(InputFieldTemplate)), Trim(inputs.Next()));
        else if (token == "$dropdown")
            SetDropdown(header.AddChild(CopyOf(DropdownTemplate)), inputs.Next());
        else
            SetLabel(header.AddChild(CopyOf(LabelTextTemplate)), Trim(token));
    }
}

GameObject& QX5_Inspector::BuildAndInstantiateBlock(const std::string& instructionName)
{
    // Looked up before anything is built, so a scene without an environment throws with nothing to
    // undo. An inactive environment counts too.
    auto* env = Owner().GetWorld()->FindObjectOfType<I_QX5_ProgrammingEnv>(IncludeInactive::Yes);
    if (!env)
        throw MissingReference("the authoring tool expected a programming environment in the scene");
    // The environment's object takes ownership of the tree; the returned reference is valid as
    // long as the block stays in the scene.
    GameObject& block = env->Transform().AddChild(BuildBlockTree(instructionName));
    block.SetLocalPosition(kBlockPosition);
    // One pass: the layout sizes the pieces, the placement puts them where the sizes say.
    if (auto* layout = block.GetComponent<I_QX5_BlockLayout>())
        layout->UpdateLayout();
    if (auto* blockRole = block.GetComponent<I_QX5_Block>())
        QX5_BlockPlacement::PlaceBlock(*blockRole);
    Log::Message("+ Block created");
    return block;
}

void QX5_Inspector::TryAddInstructionToBlock(const std::string& className, GameObject& blockGO)
{
    // The lookup covers only classes registered in the running program. A class whose source
    // CreateInstructionScript has just written is not among them until a rebuild, so its block
    // hands on for now. Each call adds a component, so call it once per block.
    const QX5_InstructionClass* type = TryGetType(className);
    if (!type) {
        Log::Message("- Instruction not added");
        blockGO.AddComponent<QX5_Ins_HandOn>();
    } else {
        blockGO.AddComponent(type->create());
        Log::Message("+ Instruction added");
    }
    // A live block found its parts when it was made, before it had an instruction.
    if (blockGO.IsLive())
        if (auto* block = blockGO.GetComponent<QX5_Block>())
            block->OnCreated();
}

// Only starts the routine: when this returns there is no new entry yet, and lastPaletteEntry still
// has its former value.
void QX5_Inspector::AddBlockToSelectionMenu(GameObject& blockTransform) { StartRoutine(AddToPaletteNextFrame(&blockTransform)); }

// The block is passed as a Ref because it may be destroyed during the wait; it is tested again
// after the frame has passed.
Routine QX5_Inspector::AddToPaletteNextFrame(Ref<GameObject> block)
{
    co_await NextFrame {};
    auto* viewer = Owner().GetWorld()->FindObjectOfType<QX5_UI_BlocksSelectionViewer>(IncludeInactive::Yes);
    if (!viewer || !block) {
        Log::Error("- Block not added to selection menu: expected a palette viewer and the block in the scene");
        co_return;
    }
    // Brings the panel list up to date before its last panel is chosen. The list may be empty,
    // which is checked before back() is called.
    viewer->UpdateSelectionPanels();
    const auto& panels = viewer->SelectionPanelsList();
    if (panels.empty() || !panels.back()) {
        Log::Error("- Block not added to selection menu: the palette has no active panel");
        co_return;
    }
    lastPaletteEntry = &viewer->AddBlockToPanel(*block, *panels.back(), "Blocks/Custom/" + block->Name());
}
