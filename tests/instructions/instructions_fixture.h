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
#include "tests/support/block_stand_ins.h"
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
    // Held values whose kind or number need not be the text's reading (a variable name is text).
    void SetValues(QX5_InputValues values) { _values = std::move(values); }

private:
    QX5_InputValues _values;
};

using StubHeader = StandInHeader;
using StubBody = StandInBody;
using StubSection = StandInSection;
using StubLayout = StandInLayout;
using StubBlock = StandInBlock;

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
