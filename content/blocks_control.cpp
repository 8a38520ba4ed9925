#include "content/blocks_control.h"

#include "content/block_builder.h"
#include "content/block_colors.h"
#include "content/programming_scene.h"
#include "engine/failure.h"
#include "engine/resources.h"
#include "model/qx5_programming_env.h"
#include "runtime/qx5_execution_manager.h"
#include "runtime/qx5_ins_break_loop.h"
#include "runtime/qx5_ins_if.h"
#include "runtime/qx5_ins_if_else.h"
#include "runtime/qx5_ins_repeat.h"
#include "runtime/qx5_ins_repeat_forever.h"
#include "runtime/qx5_ins_repeat_until.h"
#include "runtime/qx5_ins_wait.h"
#include "runtime/qx5_ins_when_play_clicked.h"
#include "ui/rect_transform.h"

using namespace qx5;

namespace {

constexpr Color kEventsColor = BlockColors::kEvents;
constexpr Color kControlColor = BlockColors::kControl;

// Header heights, canvas units. Items are 40 high, so a 60 header leaves 10 above and below
// them; the trigger's cap stands out a little, the else row sits slimmer between two bodies.
constexpr float kRowHeight = 60;
constexpr float kTriggerRowHeight = 70;
constexpr float kElseRowHeight = 50;

// Canvas units from the environment's top-left corner (y grows upwards).
constexpr Vector2 kStartingTriggerPosition { 60, -60 };

SectionDef Row(std::vector<HeaderItemDef> header, bool body, float minHeight = kRowHeight)
{
    return { .header = std::move(header), .body = body, .minHeight = minHeight };
}

BlockDef Control(BlockTypeEnum type, InstructionMaker instruction, std::vector<SectionDef> sections)
{
    return { .type = type, .color = kControlColor, .sections = std::move(sections), .instruction = std::move(instruction) };
}

// A truth value: empty reads as false until the child types or drops a condition.
HeaderItemDef TruthInput() { return TextInput(""); }

BlockDef WhenPlayClickedDef()
{
    return { .type = BlockTypeEnum::trigger, .color = kEventsColor,
        .sections = { Row({ Label("when Play clicked") }, true, kTriggerRowHeight) },
        .instruction = InstructionFactory<QX5_Ins_WhenPlayClicked>() };
}

void MakeExecutionManager(ProgrammingScene& scene)
{
    // The scene runs its stacks through exactly one manager.
    if (scene.world->FindObjectOfType<QX5_ExecutionManager>(IncludeInactive::Yes))
        return;
    auto object = GameObject::Make("ExecutionManager");
    object->AddComponent<QX5_ExecutionManager>();
    scene.world->Spawn(std::move(object));
}

void PlaceStartingTrigger(ProgrammingScene& scene)
{
    const std::string path = "Blocks/" + BlockTemplateName(WhenPlayClickedDef());
    const GameObject* prototype = Resources::Load(path);
    if (!prototype)
        throw MissingReference("no block template '" + path + "' for the starting trigger");
    // A top-level stack of the environment: the manager registers it at its first frame.
    GameObject& trigger = Instantiate(*prototype, &scene.programmingEnv->Transform());
    RectTransform::Of(trigger)->SetAnchoredPosition(kStartingTriggerPosition);
}

} // namespace

std::vector<std::string> RegisterControlBlocks()
{
    const BlockDef defs[] = {
        WhenPlayClickedDef(),
        Control(BlockTypeEnum::condition, InstructionFactory<QX5_Ins_If>(), { Row({ Label("if"), TruthInput() }, true) }),
        Control(BlockTypeEnum::condition, InstructionFactory<QX5_Ins_IfElse>(),
            { Row({ Label("if"), TruthInput() }, true), Row({ Label("else") }, true, kElseRowHeight) }),
        Control(BlockTypeEnum::loop, InstructionFactory<QX5_Ins_Repeat>(),
            { Row({ Label("repeat"), NumberInput("10"), Label("times") }, true) }),
        Control(BlockTypeEnum::loop, InstructionFactory<QX5_Ins_RepeatUntil>(), { Row({ Label("repeat until"), TruthInput() }, true) }),
        Control(BlockTypeEnum::loop, InstructionFactory<QX5_Ins_RepeatForever>(), { Row({ Label("forever") }, true) }),
        Control(BlockTypeEnum::simple, InstructionFactory<QX5_Ins_Wait>(),
            { Row({ Label("wait"), NumberInput("1"), Label("seconds") }, false) }),
        Control(BlockTypeEnum::simple, InstructionFactory<QX5_Ins_BreakLoop>(), { Row({ Label("break") }, false) }),
    };
    std::vector<std::string> names;
    for (const BlockDef& def : defs)
        names.push_back(RegisterBlock(def));
    return names;
}

void AddControlSceneParts()
{
    AddProgrammingScenePart(ProgrammingScenePhase::Managers, "Execution manager", MakeExecutionManager);
    AddProgrammingScenePart(ProgrammingScenePhase::Editor, "Starting trigger", PlaceStartingTrigger);
}
