#pragma once
// A headless programming scene for instruction tests: the spacecraft (with its material and an
// inactive projectile template as last child), a programming environment that targets it and
// the execution manager. Blocks are small stand-ins for the block tree's roles (the real
// templates are tested in tests/content); inputs hold typed text read by the number rule.
#include "engine/engine.h"
#include "engine/mesh_renderer.h"
#include "engine/rigid_body.h"
#include "instructions/qx5_target_object_spacecraft_3d.h"
#include "model/i_qx5_block.h"
#include "model/i_qx5_block_layout.h"
#include "model/i_qx5_block_section.h"
#include "model/i_qx5_block_section_body.h"
#include "model/i_qx5_block_section_header.h"
#include "model/i_qx5_block_section_header_input.h"
#include "model/qx5_block_section_header_dropdown.h"
#include "model/qx5_block_section_header_operation.h"
#include "model/qx5_input_values.h"
#include "model/qx5_programming_env.h"
#include "runtime/qx5_blocks_stack.h"
#include "runtime/qx5_execution_manager.h"
#include "runtime/qx5_ins_when_play_clicked.h"
#include "runtime/qx5_instruction_base.h"
#include "tests/support/harness.h"
#include "ui/dropdown.h"
#include "ui/rect_transform.h"
#include "ui/ui_builder.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qx5::test {

// --- stand-ins for the block tree ---

// A typed value read by the number rule, as an input field holds it after an edit.
class TypedInput final : public Component, public I_QX5_BlockSectionHeaderInput {
public:
    QX5_COMPONENT(TypedInput)
    explicit TypedInput(std::string text = {}) : _values(std::move(text)) { }
    GameObject& Transform() override { return Owner(); }
    I_QX5_Spot* Spot() override { return nullptr; }
    float FloatValue() override { return _values.floatValue; }
    std::string StringValue() override { return _values.stringValue; }
    QX5_InputValues InputValues() override { return _values; }
    void UpdateValues() override { }
    void SetText(std::string text) { _values = QX5_InputValues(std::move(text)); }

private:
    QX5_InputValues _values;
};

class StubHeader final : public Component, public I_QX5_BlockSectionHeader {
public:
    QX5_COMPONENT(StubHeader)
    const std::vector<Ref<I_QX5_BlockSectionHeaderItem>>& ItemsArray() const override { return _items; }
    const std::vector<Ref<I_QX5_BlockSectionHeaderInput>>& InputsArray() const override { return _inputs; }
    Vector2 Size() override { return {}; }
    qx5::Shadow& Shadow() override { throw MissingReference("stub header has no shadow"); }
    void UpdateLayout() override { }
    void UpdateItemsArray() override { }
    void UpdateInputsArray() override
    {
        _inputs.clear();
        for (auto& child : Owner().Children())
            if (child->ActiveSelf())
                if (auto* input = child->GetComponent<I_QX5_BlockSectionHeaderInput>())
                    _inputs.emplace_back(input);
    }

private:
    std::vector<Ref<I_QX5_BlockSectionHeaderItem>> _items;
    std::vector<Ref<I_QX5_BlockSectionHeaderInput>> _inputs;
};

class StubBody final : public Component, public I_QX5_BlockSectionBody {
public:
    QX5_COMPONENT(StubBody)
    qx5::RectTransform* RectTransform() override { return nullptr; }
    Vector2 Size() override { return {}; }
    const std::vector<Ref<I_QX5_Block>>& ChildBlocksArray() const override { return _children; }
    I_QX5_Spot* Spot() override { return nullptr; }
    void SetSpot(I_QX5_Spot*) override { }
    I_QX5_BlockSection* BlockSection() override { return Owner().Parent()->GetComponent<I_QX5_BlockSection>(); }
    int ChildBlocksCount() const override { return int(_children.size()); }
    qx5::Shadow& Shadow() override { throw MissingReference("stub body has no shadow"); }
    void UpdateChildBlocksList() override
    {
        _children.clear();
        for (auto& child : Owner().Children())
            if (auto* block = child->GetComponent<I_QX5_Block>())
                _children.emplace_back(block);
    }
    void UpdateLayout() override { }

private:
    std::vector<Ref<I_QX5_Block>> _children;
};

class StubSection final : public Component, public I_QX5_BlockSection {
public:
    QX5_COMPONENT(StubSection)
    qx5::RectTransform* RectTransform() override { return nullptr; }
    I_QX5_BlockSectionHeader* Header() override
    {
        return Owner().ChildCount() > 0 ? Owner().Child(0).GetComponent<I_QX5_BlockSectionHeader>() : nullptr;
    }
    I_QX5_BlockSectionBody* Body() override
    {
        return Owner().ChildCount() > 1 ? Owner().Child(1).GetComponent<I_QX5_BlockSectionBody>() : nullptr;
    }
    Vector2 Size() override { return {}; }
    I_QX5_Block* Block() override { return Owner().GetComponentInParent<I_QX5_Block>(); }
    void Initialize() override { }
    void UpdateLayout() override { }
};

class StubLayout final : public Component, public I_QX5_BlockLayout {
public:
    QX5_COMPONENT(StubLayout)
    void OnCreated() override
    {
        _sections.clear();
        for (auto& child : Owner().Children())
            if (auto* section = child->GetComponent<I_QX5_BlockSection>())
                _sections.emplace_back(section);
    }
    qx5::RectTransform* RectTransform() override { return nullptr; }
    void SetRectTransform(qx5::RectTransform*) override { }
    const std::vector<Ref<I_QX5_BlockSection>>& SectionsArray() const override { return _sections; }
    qx5::Color Color() const override { return {}; }
    void SetColor(qx5::Color) override { }
    Vector2 Size() override { return {}; }
    void UpdateLayout() override { }

private:
    std::vector<Ref<I_QX5_BlockSection>> _sections;
};

class StubBlock final : public Component, public I_QX5_Block {
public:
    QX5_COMPONENT(StubBlock)
    explicit StubBlock(BlockTypeEnum type = BlockTypeEnum::simple) : _type(type) { }
    GameObject& Transform() override { return Owner(); }
    BlockTypeEnum Type() const override { return _type; }
    void SetType(BlockTypeEnum type) override { _type = type; }
    I_QX5_BlockLayout* Layout() override { return GetComponent<I_QX5_BlockLayout>(); }
    I_QX5_Instruction* Instruction() override { return GetComponent<I_QX5_Instruction>(); }
    I_QX5_BlockSection* ParentSection() override { return nullptr; }
    I_QX5_Drag* Drag() override { return nullptr; }
    void SetShadowActive(bool) override { }

private:
    BlockTypeEnum _type;
};

// A statement that counts its calls and hands on at once.
class TestCounting final : public QX5_InstructionBase {
public:
    QX5_COMPONENT(TestCounting)
    void Function() override
    {
        ++calls;
        ExecuteNextInstruction();
    }

    int calls { 0 };
};

// --- building programs ---

using MakeInstruction = std::function<std::unique_ptr<Component>()>;

template<class T, class... Args>
MakeInstruction Make(Args... args)
{
    return [=] { return std::make_unique<T>(args...); };
}

// One block: its instruction, kind, the typed texts of its section-0 inputs and the blocks of
// its body (triggers).
struct BlockDef {
    std::string name;
    MakeInstruction instruction {};
    BlockTypeEnum type { BlockTypeEnum::simple };
    std::vector<std::string> inputs {};
    std::vector<std::vector<BlockDef>> bodies {};
    // When set, input 0 is a real dropdown with these options (empty: filled by the
    // instruction), and inputs hold the texts of the inputs after it.
    std::optional<std::vector<std::string>> dropdown {};
};

inline std::unique_ptr<GameObject> BuildBlock(const BlockDef& def)
{
    auto block = GameObject::Make(def.name);
    int sectionCount = std::max(1, int(def.bodies.size()));
    for (int s = 0; s < sectionCount; ++s) {
        GameObject& section = block->CreateChild("Section" + std::to_string(s));
        section.AddComponent<StubSection>();
        GameObject& header = section.CreateChild("Header");
        header.AddComponent<StubHeader>();
        if (s == 0 && def.dropdown) {
            Dropdown& dropdown = MakeDropdown(header, DropdownDef { .rect = { .name = "Dropdown" }, .options = *def.dropdown });
            dropdown.Owner().AddComponent<QX5_BlockSectionHeader_Dropdown>();
        }
        if (s == 0)
            for (std::size_t i = 0; i < def.inputs.size(); ++i)
                header.CreateChild("Input" + std::to_string(i)).AddComponent<TypedInput>(def.inputs[i]);
        if (s < int(def.bodies.size())) {
            GameObject& body = section.CreateChild("Body");
            body.AddComponent<StubBody>();
            for (auto& child : def.bodies[std::size_t(s)])
                body.AddChild(BuildBlock(child));
        }
    }
    block->AddComponent<StubBlock>(def.type);
    block->AddComponent<StubLayout>();
    block->AddComponent(def.instruction());
    if (def.type == BlockTypeEnum::trigger)
        block->AddComponent<QX5_BlocksStack>();
    return block;
}


inline std::unique_ptr<GameObject> BuildTestSpacecraft(std::shared_ptr<const Material> hull)
{
    auto spacecraft = GameObject::Make("Spacecraft");
    spacecraft->AddComponent<MeshRenderer>(std::make_shared<Mesh>(), std::vector<std::shared_ptr<const Material>> { std::move(hull) });
    GameObject& bullet = spacecraft->CreateChild("Bullet");
    bullet.SetLocalPosition({ 0, 0, 1 });
    auto& body = bullet.AddComponent<RigidBody>();
    body.useGravity = false;
    body.mass = 1;
    bullet.SetActive(false);
    spacecraft->AddComponent<QX5_TargetObjectSpacecraft3D>();
    return spacecraft;
}

class InstructionScene {
public:
    explicit InstructionScene(float frameSeconds = 1.0f / 60.0f) : harness(frameSeconds)
    {
        World& world = harness.GetWorld();
        spacecraft = &world.Spawn(BuildTestSpacecraft(hullMaterial));
        auto envObject = GameObject::Make("ProgrammingEnv");
        env = &envObject->AddComponent<QX5_ProgrammingEnv>();
        env->targetObject.Reset(spacecraft->GetComponent<QX5_TargetObjectSpacecraft3D>());
        _envObject = &world.Spawn(std::move(envObject));
        auto managerObject = GameObject::Make("ExecutionManager");
        managerObject->AddComponent<QX5_ExecutionManager>();
        world.Spawn(std::move(managerObject));
    }

    // A top-level block; add them before Start so the manager registers their stacks.
    GameObject& Add(const BlockDef& def) { return _envObject->AddChild(BuildBlock(def)); }
    // A when-play-clicked stack of these blocks.
    GameObject& AddPlayStack(std::vector<BlockDef> body)
    {
        return Add({ .name = "WhenPlay", .instruction = Make<QX5_Ins_WhenPlayClicked>(),
            .type = BlockTypeEnum::trigger, .bodies = { std::move(body) } });
    }

    void Start() { harness.Step(1); }
    void Step(int frames = 1) { harness.Step(frames); }
    void Play() { QX5_ExecutionManager::instance->Play(); }
    void Stop() { QX5_ExecutionManager::instance->Stop(); }

    // Steps until the counting block has been called, at most maxFrames; the number of frames
    // stepped, or -1 when it never ran.
    int StepUntilCalled(const TestCounting& marker, int maxFrames = 600)
    {
        for (int frame = 1; frame <= maxFrames; ++frame) {
            Step();
            if (marker.calls > 0)
                return frame;
        }
        return -1;
    }

    Harness harness;
    // The material the spacecraft shares until it is recoloured.
    std::shared_ptr<const Material> hullMaterial { std::make_shared<Material>("Hull") };
    GameObject* spacecraft { nullptr };
    QX5_ProgrammingEnv* env { nullptr };

private:
    GameObject* _envObject { nullptr };
};

// A statement block of instruction T with its section-0 inputs typed in.
template<class T>
BlockDef Statement(std::string name, std::vector<std::string> inputs = {})
{
    return { .name = std::move(name), .instruction = Make<T>(), .inputs = std::move(inputs) };
}

// An operand: a typed text, or (with op set) an operation block over its own operands.
struct OperandDef {
    std::string text;
    MakeInstruction op;
    std::vector<OperandDef> operands;
};

// An operation block as it sits in a header: the block, its one section and header, and the
// operation input role on its own object.
inline std::unique_ptr<GameObject> BuildOperand(const OperandDef& def)
{
    if (!def.op) {
        auto input = GameObject::Make("Typed '" + def.text + "'");
        input->AddComponent<TypedInput>(def.text);
        return input;
    }
    auto block = GameObject::Make("Operation");
    GameObject& section = block->CreateChild("Section0");
    section.AddComponent<StubSection>();
    GameObject& header = section.CreateChild("Header");
    header.AddComponent<StubHeader>();
    for (const OperandDef& operand : def.operands)
        header.AddChild(BuildOperand(operand));
    block->AddComponent<StubBlock>(BlockTypeEnum::operation);
    block->AddComponent<StubLayout>();
    block->AddComponent(def.op());
    block->AddComponent<QX5_BlockSectionHeader_Operation>();
    return block;
}

// The dropdown widget of a block built with a dropdown input.
inline Dropdown& DropdownOf(GameObject& block)
{
    return *block.Child(0).Child(0).Child(0).GetComponent<Dropdown>();
}

inline std::vector<std::string> OptionTexts(const Dropdown& dropdown)
{
    std::vector<std::string> texts;
    for (auto& option : dropdown.Options())
        texts.push_back(option.text);
    return texts;
}

inline BlockDef Marker() { return { .name = "Marker", .instruction = Make<TestCounting>() }; }

} // namespace qx5::test
