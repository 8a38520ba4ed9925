/*
 * Describes nine action blocks as data and passes each to the block builder's RegisterBlock. Each
 * definition pairs an instruction factory with one header row of labels, number fields and
 * dropdowns. The colour and sound dropdowns are filled from lists that other code owns, read anew
 * on each registration call. The names that come back are returned in table order.
 */
#include "content/blocks_actions.h"

#include "content/block_builder.h"
#include "content/block_colors.h"
#include "content/sound_clips.h"
#include "instructions/custom/qx5_cst_look_at_and_move.h"
#include "instructions/qx5_ins_change_color.h"
#include "instructions/qx5_ins_move_forward.h"
#include "instructions/qx5_ins_play_sound.h"
#include "instructions/qx5_ins_rotate_axis.h"
#include "instructions/qx5_ins_slide_forward.h"
#include "instructions/qx5_ins_spacecraft_shoot.h"
#include "instructions/qx5_ins_translate_to_position.h"
#include "instructions/qx5_ins_turn_direction.h"

namespace {

// Both parameters are taken by value and moved on, so a call can pass temporaries. The colour
// defaults to motion; the colour, shoot and sound blocks pass their own.
BlockDef Action(InstructionMaker instruction, std::vector<HeaderItemDef> header, qx5::Color color = BlockColors::kMotion)
{
    return { .type = BlockTypeEnum::simple, .color = color, .sections = { { .header = std::move(header) } },
        .instruction = std::move(instruction) };
}

// Taking the names from the instruction's own table keeps the dropdown's texts equal to that
// table's. The random choice is not an entry of the table, so it is appended, last.
std::vector<std::string> ColorOptions()
{
    std::vector<std::string> options;
    for (const auto& entry : QX5_Ins_ChangeColor::ColorTable())
        options.emplace_back(entry.name);
    options.emplace_back(QX5_Ins_ChangeColor::kRandom);
    return options;
}

std::vector<std::string> SoundOptions()
{
    std::vector<std::string> options;
    // emplace_back builds the string in place; push_back would not compile, as string_view
    // converts to string only explicitly.
    for (std::string_view name : QX5_SoundClipNames())
        options.emplace_back(name);
    return options;
}

} // namespace

std::vector<std::string> RegisterActionBlocks()
{
    // The order here is the palette order: moving an entry moves its name in the returned list.
    const BlockDef defs[] = {
        Action(InstructionFactory<QX5_Ins_MoveForward>(), { Label("move forward"), NumberInput("1") }),
        Action(InstructionFactory<QX5_Ins_SlideForward>(), { Label("slide forward"), NumberInput("1") }),
        Action(InstructionFactory<QX5_Ins_TurnDirection>(), { Label("turn"), DropdownInput({ "Left", "Right" }) }),
        Action(InstructionFactory<QX5_Ins_RotateAxis>(),
            { Label("rotate about"), DropdownInput({ "X axis", "Y axis", "Z axis" }), Label("by"), NumberInput("90") }),
        Action(InstructionFactory<QX5_Ins_TranslateToPosition>(),
            { Label("go to x"), NumberInput("0"), Label("y"), NumberInput("0"), Label("z"), NumberInput("0") }),
        Action(InstructionFactory<QX5_Cst_LookAtAndMove>(),
            { Label("look"), DropdownInput({ "Up", "Down", "Right", "Left" }), Label("and move"), NumberInput("1") }),
        Action(InstructionFactory<QX5_Ins_ChangeColor>(), { Label("set colour"), DropdownInput(ColorOptions()) }, BlockColors::kLooksAndSound),
        Action(InstructionFactory<QX5_Ins_SpacecraftShoot>(), { Label("shoot") }, BlockColors::kLooksAndSound),
        // The instruction fills the options again from the sound player; the template lists the
        // same clips so its palette entry shows the first one.
        Action(InstructionFactory<QX5_Ins_PlaySound>(), { Label("play sound"), DropdownInput(SoundOptions()) }, BlockColors::kLooksAndSound),
    };
    std::vector<std::string> names;
    for (const BlockDef& def : defs)
        names.push_back(RegisterBlock(def));
    return names;
}
