/*
 * Climbs from an instruction to the nearest enclosing block of a wanted type. Each step goes from
 * the block's object to its parent, then through the body found there to its section, block and
 * instruction, where the next step starts.
 */
#include "model/qx5_block_utils.h"

#include "engine/failure.h"
#include "engine/game_object.h"
#include "model/i_qx5_block.h"
#include "model/i_qx5_block_section.h"
#include "model/i_qx5_block_section_body.h"
#include "runtime/i_qx5_instruction.h"

using namespace qx5;

I_QX5_Instruction* QX5_BlockUtils::GetParentInstructionOfType(I_QX5_Instruction* thisInstruction, BlockTypeEnum blockType)
{
    // An instruction sits on its block's object, so its owner is the block object.
    for (I_QX5_Instruction* instruction = thisInstruction; instruction;) {
        auto* component = dynamic_cast<Component*>(instruction);
        if (!component)
            throw MissingReference("GetParentInstructionOfType expected an instruction component");
        GameObject* parent = component->Owner().Parent();
        if (!parent)
            throw MissingReference("GetParentInstructionOfType expected block '" + component->Owner().Name() + "' to have a parent");
        auto* body = parent->GetComponent<I_QX5_BlockSectionBody>();
        if (!body)
            return nullptr;
        I_QX5_Block* block = body->BlockSection()->Block();
        // Only enclosing blocks are tested, so a block of the wanted type never finds itself, just
        // an outer one of that type.
        if (block->Type() == blockType)
            return block->Instruction();
        instruction = block->Instruction();
    }
    // Reached when the start is null or an enclosing block of another type has no instruction.
    return nullptr;
}
