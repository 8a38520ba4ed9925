#include "persistence/qx5_blocks_serializer.h"

#include "editor/qx5_drag_drop_manager.h"
#include "engine/failure.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "instructions/qx5_op_variable.h"
#include "instructions/qx5_variable_instruction.h"
#include "instructions/qx5_variables_manager.h"
#include "model/i_qx5_block.h"
#include "model/i_qx5_block_layout.h"
#include "model/i_qx5_block_section.h"
#include "model/i_qx5_block_section_body.h"
#include "model/i_qx5_block_section_header.h"
#include "model/i_qx5_block_section_header_input.h"
#include "model/i_qx5_drag.h"
#include "model/i_qx5_programming_env.h"
#include "model/qx5_block.h"
#include "model/qx5_main_events_manager.h"
#include "model/qx5_text.h"
#include "persistence/qx5_code_file.h"
#include "persistence/qx5_file_system.h"
#include "persistence/qx5_paths.h"
#include "runtime/i_qx5_blocks_stack.h"
#include "runtime/qx5_execution_manager.h"
#include "ui/dropdown.h"
#include "ui/input_field.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>

using namespace qx5;

namespace {

int gPendingRestores = 0;

// Counts a restore routine from its start until it returns or is dropped with its owner.
class PendingRestore {
public:
    PendingRestore() { ++gPendingRestores; }
    PendingRestore(const PendingRestore&) = delete;
    PendingRestore& operator=(const PendingRestore&) = delete;
    ~PendingRestore() { --gPendingRestores; }
};

// Memory for a file's text, kept between loads so a large program is read into memory already
// mapped. Unlike a string's, memory it gains is not filled before the file is read into it.
struct TextBuffer {
    std::unique_ptr<char[]> data;
    size_t capacity { 0 };

    // Room for at least size characters, keeping the first length.
    void Reserve(size_t size, size_t length)
    {
        if (size <= capacity)
            return;
        auto larger = std::make_unique_for_overwrite<char[]>(size);
        if (length > 0)
            std::memcpy(larger.get(), data.get(), length);
        data = std::move(larger);
        capacity = size;
    }
};

// Everything left in the file, read straight into buffer at the length the file system gives;
// a file that grew since is read to its end too. A read that fails part way keeps what came
// before, as streaming the file into a string would. Returns the length read; the buffer holds
// one character more, which the in-place reader may overwrite.
size_t ReadAll(std::filebuf& file, std::uintmax_t lengthHint, TextBuffer& buffer)
{
    // One byte more than expected, so reaching the end needs no second read.
    size_t room = size_t(lengthHint) + 1;
    buffer.Reserve(room + 1, 0);
    size_t length = 0;
    while (true) {
        length += size_t(file.sgetn(buffer.data.get() + length, std::streamsize(room - length)));
        if (length < room)
            break;
        room *= 2;
        buffer.Reserve(room + 1, length);
    }
    return length;
}

int gMaxProgramBlocks = QX5_BlocksSerializer::kDefaultMaxProgramBlocks;

const GameObject* FindTemplate(const std::string& blockName);

// Components counted by class, the unit the engine caps.
struct PerClass {
    std::unordered_map<std::type_index, std::size_t> counts;
    std::size_t most { 0 };

    template<class Components>
    void Add(const Components& components)
    {
        for (const Component* component : components)
            most = std::max(most, ++counts[std::type_index(typeid(*component))]);
    }
};

template<class Components>
std::size_t MostOfOneClass(const Components& components)
{
    PerClass perClass;
    perClass.Add(components);
    return perClass.most;
}

// What a code file would bring: blocks, and an upper bound of the components of any one class
// (each block weighs as its template's most numerous class; a custom block can hold many
// sections, so counting blocks alone does not keep the engine's capacity out of reach).
struct Incoming {
    std::size_t blocks { 0 };
    std::size_t componentsOfOneClass { 0 };
    // Template name to its weight, found once per load.
    std::unordered_map<std::string, std::size_t> weights;

    void Add(const QX5_SerializableBlock& block)
    {
        ++blocks;
        auto [known, fresh] = weights.try_emplace(block.blockName, 0);
        if (fresh)
            if (const GameObject* prototype = FindTemplate(block.blockName))
                known->second = MostOfOneClass(prototype->GetComponentsInChildren<Component>(IncludeInactive::Yes));
        componentsOfOneClass += known->second;
        for (const QX5_SerializableSection& section : block.sections) {
            for (const QX5_SerializableBlock& child : section.childBlocks)
                Add(child);
            for (const QX5_SerializableInput& input : section.inputs)
                if (input.operation)
                    Add(*input.operation);
        }
    }
};

// The programming area's top-level blocks that stay: a cleared program is destroyed only at
// the end of the frame.
std::vector<const GameObject*> StayingBlocks(I_QX5_ProgrammingEnv& env)
{
    std::vector<const GameObject*> staying;
    for (const auto& child : env.Transform().Children())
        if (!child->IsDestroyed() && child->GetComponent<QX5_Block>())
            staying.push_back(child.get());
    return staying;
}

// Refuses, before anything is built, a program the engine could not hold: it would stop the
// game halfway through building it.
std::optional<QX5_LoadResult> RefuseOversize(const QX5_CodeFileContent& content, I_QX5_ProgrammingEnv& env, bool replacing)
{
    Incoming incoming;
    for (const QX5_SerializableBlock& block : content.blocks)
        incoming.Add(block);
    const std::vector<const GameObject*> staying = replacing ? std::vector<const GameObject*> {} : StayingBlocks(env);
    std::size_t present = 0;
    for (const GameObject* block : staying)
        present += block->GetComponentsInChildren<QX5_Block>(IncludeInactive::Yes).size();
    const std::size_t limit = std::size_t(std::max(0, gMaxProgramBlocks));
    if (present + incoming.blocks > limit) {
        const std::size_t room = limit > present ? limit - present : 0;
        return QX5_LoadResult { .status = QX5_LoadResult::Status::TooLarge,
            .error = "This program is too big to load: it has " + std::to_string(incoming.blocks) + " blocks and only "
                + std::to_string(room) + " more fit (a program can have at most " + std::to_string(limit) + " blocks)" };
    }
    // A quarter of the engine's capacity stays for the scene around the program.
    const std::size_t capacity = World::kMaxComponentsOfOneClass * 3 / 4;
    PerClass held;
    for (const GameObject* block : staying)
        held.Add(block->GetComponentsInChildren<Component>(IncludeInactive::Yes));
    if (held.most + incoming.componentsOfOneClass <= capacity)
        return std::nullopt;
    return QX5_LoadResult { .status = QX5_LoadResult::Status::TooLarge,
        .error = "This program is too big to load: its " + std::to_string(incoming.blocks)
            + " blocks are larger than the room left in the programming area" };
}

// Adds the blocks a code file read gave to env: LoadCode's result for them.
QX5_LoadResult AddContent(QX5_CodeFileContent content, I_QX5_ProgrammingEnv& env)
{
    if (std::optional<QX5_LoadResult> refused = RefuseOversize(content, env, false))
        return std::move(*refused);
    QX5_LoadResult result;
    for (QX5_SerializableBlock& block : content.blocks) {
        if (QX5_BlocksSerializer::SerializableToBlock(std::move(block), env))
            ++result.blocksAdded;
        else
            ++result.blocksWithoutTemplate;
    }
    if (!content.ok()) {
        result.status = QX5_LoadResult::Status::Malformed;
        result.error = std::move(content.error);
    }
    return result;
}

// The label that shows a variable block's name: child 0 of child 0 of child 0 (section,
// header, first item).
std::optional<QX5_Text> FirstHeaderItemText(GameObject& block)
{
    if (block.ChildCount() == 0 || block.Child(0).ChildCount() == 0 || block.Child(0).Child(0).ChildCount() == 0)
        throw MissingReference("Expected block '" + block.Name() + "' to have a first header item");
    return QX5_Text::GetQX5Text(block.Child(0).Child(0).Child(0));
}

template<class Role>
GameObject* ObjectOfRole(Role* role)
{
    auto* component = CachedCast<Component>(role);
    return component ? &component->Owner() : nullptr;
}

I_QX5_BlockLayout& RequireLayout(I_QX5_Block& block)
{
    I_QX5_BlockLayout* layout = block.Layout();
    if (!layout)
        throw MissingReference("Expected block '" + block.Transform().Name() + "' to have a layout");
    return *layout;
}

// Template names are object names; one with a path in it names no template of ours. It is
// asked for every block of a file, so each search is a memchr over the name.
bool IsPlainName(std::string_view name)
{
    return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos
        && name.find("..") == std::string_view::npos;
}

// The template at folder + blockName. The path is put together in a buffer kept between
// look-ups, as a file asks for a template per block and most paths need the heap. The look-up
// holds the buffer while it runs, so one made inside it (by a template's builder) uses its own.
const GameObject* LoadTemplate(std::string_view folder, const std::string& blockName)
{
    static std::string kept;
    std::string path = std::move(kept);
    path.assign(folder);
    path += blockName;
    const GameObject* found = Resources::Load(path);
    kept = std::move(path);
    return found;
}

const GameObject* FindTemplate(const std::string& blockName)
{
    if (!IsPlainName(blockName))
        return nullptr;
    if (const GameObject* found = LoadTemplate("Blocks/", blockName))
        return found;
    if (const GameObject* found = LoadTemplate("Blocks/Custom/", blockName))
        return found;
    std::string custom = QX5_Paths::PathToResources(QX5_Paths::TranslateMarkupPath(QX5_Paths::CustomBlocksPath()));
    if (custom == "Blocks/Custom/")
        return nullptr;
    return LoadTemplate(custom, blockName);
}

// A loaded set or add block names a variable the store may not know yet; without it in the
// store the dropdown has no such option and the saved choice would fall back to the first.
void EnsureVariable(const std::string& name)
{
    QX5_VariablesManager* store = QX5_VariablesManager::instance.Get();
    if (!store || store->ContainsVariable(name))
        return;
    store->CreateAndAddVarToPanel(name);
    // Without a new-variable panel nothing was made; the store still needs the name.
    if (!store->ContainsVariable(name))
        store->AddOrUpdateVariable(name, "0");
}

void SelectOption(Dropdown& dropdown, const std::string& text)
{
    const std::vector<DropdownOption>& options = dropdown.Options();
    if (options.empty())
        return;
    int index = 0;
    for (int i = 0; i < int(options.size()); ++i)
        if (options[size_t(i)].text == text) {
            index = i;
            break;
        }
    dropdown.SetValue(index);
}

void RestoreOperation(QX5_SerializableInput& saved, I_QX5_BlockSectionHeaderInput& input, I_QX5_ProgrammingEnv& env)
{
    if (!saved.operation)
        return;
    I_QX5_Block* operation = QX5_BlocksSerializer::SerializableToBlock(std::move(*saved.operation), env);
    I_QX5_Drag* drag = operation ? operation->Drag() : nullptr;
    QX5_DragDropManager* manager = QX5_DragDropManager::instance.Get();
    if (!drag || !manager)
        return;
    // The drop the player would make: a press and a release onto the input's spot.
    manager->SetCurrentSpot(input.Spot());
    drag->OnPointerDown();
    drag->OnPointerUp();
}

void RestoreValue(const std::string& value, I_QX5_BlockSectionHeaderInput& input, bool variableChoice)
{
    GameObject& object = input.Transform();
    if (auto* field = object.GetComponent<InputField>()) {
        field->SetText(value);
    } else if (auto* dropdown = object.GetComponent<Dropdown>()) {
        if (variableChoice)
            EnsureVariable(value);
        SelectOption(*dropdown, value);
    }
}

// A copy of a short list, held in place: a restore copies each block's sections and each
// header's inputs before walking them, and blocks have few of either.
template<class T>
class ShortCopy {
public:
    explicit ShortCopy(const std::vector<T>& list) : _size(list.size())
    {
        if (_size > kInPlace)
            _more.assign(list.begin(), list.end());
        else
            std::copy(list.begin(), list.end(), _inPlace.begin());
    }

    [[nodiscard]] std::span<const T> Items() const
    {
        return _size > kInPlace ? std::span<const T>(_more) : std::span<const T>(_inPlace.data(), _size);
    }

private:
    static constexpr size_t kInPlace = 4;
    size_t _size;
    std::array<T, kInPlace> _inPlace {};
    std::vector<T> _more;
};

// Hands the saved blocks down to the blocks it makes, so each level's restore owns its
// subtree without copying it.
void RestoreSection(I_QX5_Block& block, size_t sectionIndex, I_QX5_BlockSection& section,
    QX5_SerializableSection& saved, I_QX5_ProgrammingEnv& env)
{
    I_QX5_BlockSectionHeader* header = section.Header();
    bool variableBlock = CachedCast<QX5_VariableInstruction>(block.Instruction()) != nullptr;
    if (header) {
        // A copy: drops change the header while it is walked.
        ShortCopy copy(header->InputsArray());
        std::span<const Ref<I_QX5_BlockSectionHeaderInput>> inputs = copy.Items();
        for (size_t j = 0; j < inputs.size() && j < saved.inputs.size(); ++j) {
            I_QX5_BlockSectionHeaderInput* input = inputs[j].Get();
            if (!input)
                continue;
            QX5_SerializableInput& savedInput = saved.inputs[j];
            if (savedInput.isOperation)
                RestoreOperation(savedInput, *input, env);
            else
                RestoreValue(savedInput.value, *input, variableBlock && sectionIndex == 0 && j == 0);
            input->UpdateValues();
        }
    }
    if (GameObject* body = ObjectOfRole(section.Body()))
        for (QX5_SerializableBlock& savedChild : saved.childBlocks)
            if (I_QX5_Block* child = QX5_BlocksSerializer::SerializableToBlock(std::move(savedChild), env))
                child->Transform().SetParent(body, KeepWorld::Yes);
    if (header) {
        header->UpdateItemsArray();
        header->UpdateInputsArray();
    }
}

Component* RoutineOwner(I_QX5_ProgrammingEnv& env)
{
    if (QX5_ExecutionManager* manager = QX5_ExecutionManager::instance.Get())
        return manager;
    // Without an execution manager (a bare editor scene) the environment keeps the routines.
    return dynamic_cast<Component*>(&env);
}

// The template a block was made from: its object's name without the suffix that copying adds.
std::string TemplateNameOf(const GameObject& object)
{
    constexpr std::string_view kCopySuffix = "(Clone)";
    std::string_view name = object.Name();
    while (name.ends_with(kCopySuffix))
        name.remove_suffix(kCopySuffix.size());
    return std::string(name);
}

// One entry per live input: the operation block dropped onto it, or its text.
void SaveInputs(I_QX5_BlockSectionHeader& header, std::vector<QX5_SerializableInput>& saved)
{
    saved.reserve(header.InputsArray().size());
    for (const Ref<I_QX5_BlockSectionHeaderInput>& inputRef : header.InputsArray()) {
        I_QX5_BlockSectionHeaderInput* input = inputRef.Get();
        if (!input)
            continue;
        QX5_SerializableInput& savedInput = saved.emplace_back();
        if (I_QX5_Block* operation = input->Transform().GetComponent<I_QX5_Block>()) {
            savedInput.isOperation = true;
            savedInput.operation = std::make_unique<QX5_SerializableBlock>(QX5_BlocksSerializer::BlockToSerializable(*operation));
        } else {
            savedInput.value = input->InputValues().stringValue;
        }
    }
}

void SaveBody(GameObject& body, std::vector<QX5_SerializableBlock>& saved)
{
    saved.reserve(body.Children().size());
    for (const std::unique_ptr<GameObject>& child : body.Children())
        // The ghost block (kind none) only marks a drop position while dragging.
        if (I_QX5_Block* childBlock = child->GetComponent<I_QX5_Block>(); childBlock && childBlock->Type() != BlockTypeEnum::none)
            saved.push_back(QX5_BlocksSerializer::BlockToSerializable(*childBlock));
}

} // namespace

QX5_SaveResult QX5_BlocksSerializer::SaveCode(const std::filesystem::path& path, I_QX5_ProgrammingEnv& env)
{
    env.UpdateBlocksList();
    // Kept between saves, so a large program is written into memory that is already mapped.
    static std::string text;
    text.clear();
    for (const Ref<I_QX5_Block>& block : env.BlocksList())
        if (I_QX5_Block* live = block.Get())
            QX5_CodeFile::AppendBlock(text, BlockToSerializable(*live));
    // Written beside the file, synced, then moved over it: a save that fails or is cut off half
    // way (a full disk, a closed app, a power loss) leaves the earlier program whole.
    if (std::error_code error = QX5_FileSystem::ReplaceFile(path, text))
        return { .ok = false, .error = "Could not write the code file '" + path.string() + "': " + error.message(), .code = error };
    return { .ok = true };
}

QX5_LoadResult QX5_BlocksSerializer::LoadCode(const std::filesystem::path& path, I_QX5_ProgrammingEnv& env)
{
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return { .status = QX5_LoadResult::Status::Missing, .error = "No code file at '" + path.string() + "'" };
    std::ifstream file(path, std::ios::binary);
    if (!file || std::filesystem::is_directory(path, error))
        return { .status = QX5_LoadResult::Status::Unreadable, .error = "Could not read the code file '" + path.string() + "'" };
    std::uintmax_t length = std::filesystem::file_size(path, error);
    // The text is ours: it is parsed where it stands instead of in a copy.
    static TextBuffer text;
    size_t read = ReadAll(*file.rdbuf(), error ? 0 : length, text);
    return AddContent(QX5_CodeFile::ReadInPlace(text.data.get(), read), env);
}

QX5_LoadResult QX5_BlocksSerializer::LoadCodeText(std::string_view text, I_QX5_ProgrammingEnv& env)
{
    return AddContent(QX5_CodeFile::Read(text), env);
}

void QX5_BlocksSerializer::SetMaxProgramBlocks(int blocks) { gMaxProgramBlocks = blocks; }

int QX5_BlocksSerializer::MaxProgramBlocks() { return gMaxProgramBlocks; }

std::optional<QX5_LoadResult> QX5_BlocksSerializer::RefusalForSize(const QX5_CodeFileContent& content,
    I_QX5_ProgrammingEnv& env, bool replacing)
{
    return RefuseOversize(content, env, replacing);
}

std::string QX5_BlocksSerializer::SerializableToXML(const QX5_SerializableBlock& serializableBlock)
{
    return QX5_CodeFile::BlockToText(serializableBlock);
}

QX5_XmlResult<std::optional<QX5_SerializableBlock>> QX5_BlocksSerializer::XMLToSerializable(std::string_view blockString)
{
    QX5_XmlResult<std::vector<QX5_SerializableBlock>> piece = QX5_CodeFile::ReadPiece(blockString);
    QX5_XmlResult<std::optional<QX5_SerializableBlock>> result { .ok = piece.ok, .error = std::move(piece.error) };
    if (piece.ok && !piece.value.empty())
        result.value = std::move(piece.value.front());
    return result;
}

QX5_SerializableBlock QX5_BlocksSerializer::BlockToSerializable(I_QX5_Block& block)
{
    GameObject& object = block.Transform();
    QX5_SerializableBlock serializable { .blockName = TemplateNameOf(object), .position = object.Position() };
    if (CachedCast<QX5_Op_Variable>(block.Instruction())) {
        serializable.isVariable = true;
        std::optional<QX5_Text> label = FirstHeaderItemText(object);
        serializable.varName = label ? label->text() : std::string();
    }
    const std::vector<Ref<I_QX5_BlockSection>>& sections = RequireLayout(block).SectionsArray();
    serializable.sections.reserve(sections.size());
    for (const Ref<I_QX5_BlockSection>& sectionRef : sections) {
        QX5_SerializableSection& saved = serializable.sections.emplace_back();
        I_QX5_BlockSection* section = sectionRef.Get();
        if (!section)
            continue;
        if (I_QX5_BlockSectionHeader* header = section->Header())
            SaveInputs(*header, saved.inputs);
        if (GameObject* body = ObjectOfRole(section->Body()))
            SaveBody(*body, saved.childBlocks);
    }
    return serializable;
}

I_QX5_Block* QX5_BlocksSerializer::SerializableToBlock(const QX5_SerializableBlock* serializableBlock, I_QX5_ProgrammingEnv& env)
{
    if (!serializableBlock)
        return nullptr;
    return SerializableToBlock(QX5_SerializableBlock(*serializableBlock), env);
}

I_QX5_Block* QX5_BlocksSerializer::SerializableToBlock(QX5_SerializableBlock&& serializableBlock, I_QX5_ProgrammingEnv& env)
{
    const GameObject* prototype = FindTemplate(serializableBlock.blockName);
    if (!prototype)
        return nullptr;
    GameObject& object = Instantiate(*prototype, serializableBlock.position, Quaternion::Identity(), &env.Transform());
    // The routine below reads only the sections, so the name is handed over, not copied.
    object.SetName(std::move(serializableBlock.blockName));
    auto* block = object.GetComponent<I_QX5_Block>();
    if (!block)
        throw MissingReference("Expected the template 'Blocks/" + object.Name() + "' to carry a block");
    if (serializableBlock.isVariable) {
        if (std::optional<QX5_Text> label = FirstHeaderItemText(object))
            label->SetText(serializableBlock.varName);
        QX5_VariablesManager* store = QX5_VariablesManager::instance.Get();
        if (store && !store->ContainsVariable(serializableBlock.varName))
            store->CreateAndAddVarToPanel(serializableBlock.varName);
    }
    if (auto* concrete = CachedCast<QX5_Block>(block))
        concrete->AddSpotsToManager();
    if (Component* owner = RoutineOwner(env))
        owner->StartRoutine(C_AddInputs(block, std::move(serializableBlock), &env));
    if (block->Type() == BlockTypeEnum::trigger)
        if (QX5_ExecutionManager* manager = QX5_ExecutionManager::instance.Get())
            manager->AddToBlocksStackArray(object.GetComponent<I_QX5_BlocksStack>(), env.TargetObject());
    return block;
}

Routine QX5_BlocksSerializer::C_AddInputs(Ref<I_QX5_Block> block, QX5_SerializableBlock serializableBlock,
    Ref<I_QX5_ProgrammingEnv> programmingEnv)
{
    PendingRestore pending;
    co_await EndOfFrame {};
    I_QX5_Block* live = block.Get();
    I_QX5_ProgrammingEnv* env = programmingEnv.Get();
    if (live && env) {
        // A copy: restoring makes blocks, which may change what the layout holds.
        ShortCopy copy(RequireLayout(*live).SectionsArray());
        std::span<const Ref<I_QX5_BlockSection>> sections = copy.Items();
        for (size_t i = 0; i < sections.size() && i < serializableBlock.sections.size(); ++i)
            if (I_QX5_BlockSection* section = sections[i].Get())
                RestoreSection(*live, i, *section, serializableBlock.sections[i], *env);
    }
    if (gPendingRestores == 1)
        QX5_MainEventsManager::Instance().TriggerEvent(QX5EventTypes::OnPointerUpEnd);
}

int QX5_BlocksSerializer::PendingRestores()
{
    return gPendingRestores;
}
