#pragma once
// A headless programming scene for runtime tests: small stand-ins for the block tree's roles
// (no canvas, images or text measuring, so a failure points at the runtime), a builder that
// reads like the program it builds, and an instruction that counts its calls. The runtime
// benchmarks use it too.
#include "engine/engine.h"
#include "model/i_qx5_block.h"
#include "model/i_qx5_block_layout.h"
#include "model/i_qx5_block_section.h"
#include "model/i_qx5_block_section_body.h"
#include "model/i_qx5_block_section_header.h"
#include "model/i_qx5_block_section_header_input.h"
#include "model/i_qx5_programming_env.h"
#include "model/i_qx5_target_object.h"
#include "model/qx5_input_values.h"
#include "runtime/qx5_blocks_stack.h"
#include "runtime/qx5_execution_manager.h"
#include "runtime/qx5_ins_break_loop.h"
#include "runtime/qx5_ins_if.h"
#include "runtime/qx5_ins_if_else.h"
#include "runtime/qx5_ins_repeat.h"
#include "runtime/qx5_ins_repeat_forever.h"
#include "runtime/qx5_ins_repeat_until.h"
#include "runtime/qx5_ins_wait.h"
#include "runtime/qx5_ins_when_play_clicked.h"
#include "runtime/qx5_instruction_base.h"
#include "tests/support/block_stand_ins.h"
#include "tests/support/harness.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qx5::test {
// Its own inline namespace: the benchmark binary links this fixture beside the instructions
// fixture, whose helpers share names (BlockDef, BuildBlock, Trigger) but not layouts.
inline namespace runtime_fixture {

// --- stand-ins for the block tree ---

class FakeInput final : public Component, public I_QX5_BlockSectionHeaderInput {
public:
    QX5_COMPONENT(FakeInput)
    explicit FakeInput(std::string text = {}) : text(std::move(text)) { }
    GameObject& Transform() override { return Owner(); }
    I_QX5_Spot* Spot() override { return nullptr; }
    float FloatValue() override
    {
        try {
            return std::stof(text);
        } catch (...) {
            return 0;
        }
    }
    std::string StringValue() override { return text; }
    QX5_InputValues InputValues() override { return QX5_InputValues(text, FloatValue(), false); }
    void UpdateValues() override { }

    std::string text;
};

using FakeHeader = StandInHeader;
using FakeBody = StandInBody;
using FakeSection = StandInSection;
using FakeLayout = StandInLayout;
using FakeBlock = StandInBlock;

class FakeTarget final : public Component, public I_QX5_TargetObject {
public:
    QX5_COMPONENT(FakeTarget)
    GameObject& Transform() override { return Owner(); }
};

class FakeEnv final : public Component, public I_QX5_ProgrammingEnv {
public:
    QX5_COMPONENT(FakeEnv)
    GameObject& Transform() override { return Owner(); }
    const std::vector<Ref<I_QX5_Block>>& BlocksList() const override { return _blocks; }
    I_QX5_TargetObject* TargetObject() override { return target.Get(); }
    void UpdateBlocksList() override { }
    void ClearBlocks() override { }

    Ref<FakeTarget> target;

private:
    std::vector<Ref<I_QX5_Block>> _blocks;
};

// A statement that records each call in a shared log and hands on at once.
class CountingInstruction final : public QX5_InstructionBase {
public:
    QX5_COMPONENT(CountingInstruction)
    explicit CountingInstruction(std::shared_ptr<std::vector<std::string>> log = {}) : _log(std::move(log)) { }
    void Function() override
    {
        ++calls;
        if (_log)
            _log->push_back(Owner().Name());
        ExecuteNextInstruction();
    }

    int calls { 0 };

private:
    std::shared_ptr<std::vector<std::string>> _log;
};

// --- building programs ---

using MakeInstruction = std::function<std::unique_ptr<Component>()>;

// One block: its instruction, kind, the text of its section-0 input (none: no input) and the
// blocks of each body; a block with n bodies has n sections.
struct BlockDef {
    std::string name;
    MakeInstruction instruction {};
    BlockTypeEnum type { BlockTypeEnum::simple };
    std::vector<std::string> inputs {};
    std::vector<std::vector<BlockDef>> bodies {};
    int sections { 0 }; // at least max(1, bodies)
};

inline std::unique_ptr<GameObject> BuildBlock(const BlockDef& def)
{
    auto block = GameObject::Make(def.name);
    int sectionCount = std::max({ 1, int(def.bodies.size()), def.sections });
    for (int s = 0; s < sectionCount; ++s) {
        GameObject& section = block->CreateChild("Section" + std::to_string(s));
        section.AddComponent<FakeSection>();
        GameObject& header = section.CreateChild("Header");
        header.AddComponent<FakeHeader>();
        if (s == 0)
            for (std::size_t i = 0; i < def.inputs.size(); ++i)
                header.CreateChild("Input" + std::to_string(i)).AddComponent<FakeInput>(def.inputs[i]);
        if (s < int(def.bodies.size())) {
            GameObject& body = section.CreateChild("Body");
            body.AddComponent<FakeBody>();
            for (auto& child : def.bodies[std::size_t(s)])
                body.AddChild(BuildBlock(child));
        }
    }
    block->CreateChild("OuterArea");
    block->AddComponent<FakeBlock>(def.type);
    block->AddComponent<FakeLayout>();
    block->AddComponent(def.instruction());
    if (def.type == BlockTypeEnum::trigger)
        block->AddComponent<QX5_BlocksStack>();
    return block;
}

template<class T, class... Args>
MakeInstruction Make(Args... args)
{
    return [=] { return std::make_unique<T>(args...); };
}

// Shorthands for the programs of the tests. Log holds the names of counting blocks as they run.
using Log = std::shared_ptr<std::vector<std::string>>;

inline BlockDef Trigger(std::vector<BlockDef> body, std::string name = "T")
{
    return { .name = name, .instruction = Make<QX5_Ins_WhenPlayClicked>(), .type = BlockTypeEnum::trigger, .bodies = { std::move(body) } };
}
inline BlockDef Count(std::string name, Log log = {})
{
    return { .name = name, .instruction = Make<CountingInstruction>(log) };
}
inline BlockDef Repeat(std::string times, std::vector<BlockDef> body, std::string name = "R")
{
    return { .name = name, .instruction = Make<QX5_Ins_Repeat>(), .type = BlockTypeEnum::loop, .inputs = { times }, .bodies = { std::move(body) } };
}
inline BlockDef RepeatUntil(std::string condition, std::vector<BlockDef> body, std::string name = "RU")
{
    return { .name = name, .instruction = Make<QX5_Ins_RepeatUntil>(), .type = BlockTypeEnum::loop, .inputs = { condition }, .bodies = { std::move(body) } };
}
inline BlockDef Forever(std::vector<BlockDef> body, std::string name = "F")
{
    return { .name = name, .instruction = Make<QX5_Ins_RepeatForever>(), .type = BlockTypeEnum::loop, .bodies = { std::move(body) } };
}
inline BlockDef If(std::string condition, std::vector<BlockDef> body, std::string name = "If")
{
    return { .name = name, .instruction = Make<QX5_Ins_If>(), .type = BlockTypeEnum::condition, .inputs = { condition }, .bodies = { std::move(body) } };
}
inline BlockDef IfElse(std::string condition, std::vector<BlockDef> yes, std::vector<BlockDef> no, std::string name = "IE")
{
    return { .name = name, .instruction = Make<QX5_Ins_IfElse>(), .type = BlockTypeEnum::condition, .inputs = { condition }, .bodies = { std::move(yes), std::move(no) } };
}
inline BlockDef Wait(std::string seconds, std::string name = "W")
{
    return { .name = name, .instruction = Make<QX5_Ins_Wait>(), .inputs = { seconds } };
}
inline BlockDef Break(std::string name = "Brk")
{
    return { .name = name, .instruction = Make<QX5_Ins_BreakLoop>() };
}

// The first block of that name at or below root, depth first.
inline GameObject* FindBlock(GameObject& root, const std::string& name)
{
    if (root.Name() == name && root.GetComponent<I_QX5_Block>())
        return &root;
    for (auto& child : root.Children())
        if (GameObject* found = FindBlock(*child, name))
            return found;
    return nullptr;
}

// A world with a target, one programming environment and the execution manager.
class RuntimeScene {
public:
    explicit RuntimeScene(float frameSeconds = 1.0f / 60.0f) : harness(frameSeconds)
    {
        auto targetObject = GameObject::Make("Spacecraft");
        target = &targetObject->AddComponent<FakeTarget>();
        World& world = harness.GetWorld();
        world.Spawn(std::move(targetObject));
        auto envObject = GameObject::Make("ProgrammingEnv");
        env = &envObject->AddComponent<FakeEnv>();
        env->target.Reset(target);
        world.Spawn(std::move(envObject));
        auto managerObject = GameObject::Make("ExecutionManager");
        managerObject->AddComponent<QX5_ExecutionManager>();
        world.Spawn(std::move(managerObject));
        manager = QX5_ExecutionManager::instance.Get();
    }

    // Adds a top-level block to the environment; before the first Step it is found by the
    // manager's first frame, afterwards it must be registered (as a drop would).
    GameObject& Add(const BlockDef& def) { return env->Transform().AddChild(BuildBlock(def)); }

    // Builds, lets every first frame and the stacks' first builds run.
    void Start() { harness.Step(1); }
    void Step(int frames = 1) { harness.Step(frames); }

    static QX5_BlocksStack& StackOf(GameObject& trigger) { return *trigger.GetComponent<QX5_BlocksStack>(); }
    // Names of the blocks behind the stack's array, in order.
    static std::vector<std::string> ArrayNames(const QX5_BlocksStack& stack)
    {
        std::vector<std::string> names;
        for (auto& instruction : stack.InstructionsArray())
            names.push_back(dynamic_cast<Component*>(instruction.Get())->Owner().Name());
        return names;
    }
    static std::vector<int> Locations(GameObject& block)
    {
        auto span = block.GetComponent<I_QX5_InstructionBase>()->LocationsArray();
        return { span.begin(), span.end() };
    }

    void Play() { manager->Play(); }
    void Stop() { manager->Stop(); }

    Harness harness;
    FakeTarget* target { nullptr };
    FakeEnv* env { nullptr };
    QX5_ExecutionManager* manager { nullptr };
};

} // namespace runtime_fixture
} // namespace qx5::test
