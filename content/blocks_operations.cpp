/*
 * Builds the operation blocks and registers them with the block builder. Blocks with two values
 * come from a table of instruction and label texts, which TwoValues turns into definitions; the
 * two blocks with a single value are written out after it. The returned names follow that order:
 * the table's sixteen, then not, then round.
 */
#include "content/blocks_operations.h"

#include "content/block_builder.h"
#include "content/block_colors.h"
#include "instructions/qx5_op_and.h"
#include "instructions/qx5_op_bigger_than.h"
#include "instructions/qx5_op_divide.h"
#include "instructions/qx5_op_equal.h"
#include "instructions/qx5_op_join.h"
#include "instructions/qx5_op_less_than.h"
#include "instructions/qx5_op_multiply.h"
#include "instructions/qx5_op_nand.h"
#include "instructions/qx5_op_nor.h"
#include "instructions/qx5_op_not.h"
#include "instructions/qx5_op_or.h"
#include "instructions/qx5_op_random.h"
#include "instructions/qx5_op_remainder.h"
#include "instructions/qx5_op_round.h"
#include "instructions/qx5_op_subtract.h"
#include "instructions/qx5_op_sum.h"
#include "instructions/qx5_op_xnor.h"
#include "instructions/qx5_op_xor.h"

namespace {

constexpr qx5::Color kOperationColor = BlockColors::kOperators;
// As high as the header items themselves, so a pill adds no margin above or below them, unlike the
// taller rows of control blocks.
constexpr float kOperationHeight = 40;

// Two values around a label (before and after, for "random ... to ...").
struct OperationDef {
    InstructionMaker instruction;
    // Empty for infix blocks such as "+"; only random and join set it.
    std::string before;
    std::string between;
};

// The header follows reading order. "random" and "to" give four items: label, field, label, field.
// An empty first text with "+" gives three: field, label, field.
BlockDef TwoValues(const OperationDef& def)
{
    std::vector<HeaderItemDef> header;
    // Without this test an infix block would start with an empty label, an extra item in its
    // header.
    if (!def.before.empty())
        header.push_back(Label(def.before));
    header.push_back(TextInput(""));
    header.push_back(Label(def.between));
    header.push_back(TextInput(""));
    // The definition is const here, so the instruction maker is copied, while the local header can
    // be moved.
    return { .type = BlockTypeEnum::operation, .color = kOperationColor,
        .sections = { { .header = std::move(header), .minHeight = kOperationHeight } }, .instruction = def.instruction };
}

} // namespace

std::vector<std::string> RegisterOperationBlocks()
{
    // Row order is palette order. A new block with two values needs only a row here and its
    // include.
    const OperationDef twoValues[] = {
        { InstructionFactory<QX5_Op_Sum>(), "", "+" },
        { InstructionFactory<QX5_Op_Multiply>(), "", "*" },
        { InstructionFactory<QX5_Op_BiggerThan>(), "", ">" },
        { InstructionFactory<QX5_Op_Equal>(), "", "=" },
        { InstructionFactory<QX5_Op_Random>(), "random", "to" },
        { InstructionFactory<QX5_Op_And>(), "", "and" },
        { InstructionFactory<QX5_Op_Or>(), "", "or" },
        { InstructionFactory<QX5_Op_Nand>(), "", "nand" },
        { InstructionFactory<QX5_Op_Nor>(), "", "nor" },
        { InstructionFactory<QX5_Op_Xor>(), "", "xor" },
        { InstructionFactory<QX5_Op_Xnor>(), "", "xnor" },
        { InstructionFactory<QX5_Op_Subtract>(), "", "-" },
        { InstructionFactory<QX5_Op_Divide>(), "", "/" },
        { InstructionFactory<QX5_Op_Remainder>(), "", "mod" },
        { InstructionFactory<QX5_Op_LessThan>(), "", "<" },
        { InstructionFactory<QX5_Op_Join>(), "join", "and" },
    };
    std::vector<std::string> names;
    for (const OperationDef& def : twoValues)
        names.push_back(RegisterBlock(TwoValues(def)));
    // Written out because TwoValues always adds two fields, and this block takes one value after
    // its label.
    names.push_back(RegisterBlock({ .type = BlockTypeEnum::operation, .color = kOperationColor,
        .sections = { { .header = { Label("not"), TextInput("") }, .minHeight = kOperationHeight } },
        .instruction = InstructionFactory<QX5_Op_Not>() }));
    names.push_back(RegisterBlock({ .type = BlockTypeEnum::operation, .color = kOperationColor,
        .sections = { { .header = { Label("round"), TextInput("") }, .minHeight = kOperationHeight } },
        .instruction = InstructionFactory<QX5_Op_Round>() }));
    return names;
}
