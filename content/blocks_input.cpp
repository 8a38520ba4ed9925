#include "content/blocks_input.h"

#include "content/block_builder.h"
#include "content/block_colors.h"
#include "instructions/qx5_ins_when_joystick_key_pressed.h"
#include "instructions/qx5_ins_when_key_pressed.h"
#include "instructions/qx5_joystick_choice.h"
#include "instructions/qx5_op_joystick_key_pressed.h"
#include "instructions/qx5_op_key_pressed.h"

namespace {

// Key and joystick blocks belong with the events that start stacks.
constexpr qx5::Color kInputColor = BlockColors::kEvents;
// The key a key block starts with (QX5_KeyChoice::Start selects it).
constexpr const char* kDefaultKey = "A";

std::vector<std::string> JoystickOptions()
{
    return { std::begin(QX5_JoystickChoice::kOptions), std::end(QX5_JoystickChoice::kOptions) };
}

BlockDef Trigger(InstructionMaker instruction, std::vector<HeaderItemDef> header)
{
    return { .type = BlockTypeEnum::trigger, .color = kInputColor, .sections = { { .header = std::move(header), .body = true } },
        .instruction = std::move(instruction) };
}

BlockDef Test(InstructionMaker instruction, std::vector<HeaderItemDef> header)
{
    return { .type = BlockTypeEnum::operation, .color = kInputColor, .sections = { { .header = std::move(header), .minHeight = 40 } },
        .instruction = std::move(instruction) };
}

} // namespace

std::vector<std::string> RegisterInputBlocks()
{
    // Key dropdowns are filled by their instructions with every key name when the block starts,
    // then "A" is chosen. Until then (in the palette) they list only that first choice, so the
    // picture shows what the block will do.
    const BlockDef defs[] = {
        Trigger(InstructionFactory<QX5_Ins_WhenKeyPressed>(), { Label("when key"), DropdownInput({ kDefaultKey }), Label("pressed") }),
        Trigger(InstructionFactory<QX5_Ins_WhenJoystickKeyPressed>(), { Label("when button"), DropdownInput(JoystickOptions()), Label("pressed") }),
        Test(InstructionFactory<QX5_Op_KeyPressed>(), { Label("key"), DropdownInput({ kDefaultKey }), Label("pressed?") }),
        Test(InstructionFactory<QX5_Op_JoystickKeyPressed>(), { Label("button"), DropdownInput(JoystickOptions()), Label("pressed?") }),
    };
    std::vector<std::string> names;
    for (const BlockDef& def : defs)
        names.push_back(RegisterBlock(def));
    return names;
}
