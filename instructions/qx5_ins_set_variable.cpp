/*
 * Copies a name and a text value from the inputs into the scene's variable store. A missing store
 * throws, so control then does not reach the next instruction.
 */
#include "instructions/qx5_ins_set_variable.h"

#include "engine/failure.h"
#include "instructions/qx5_variables_manager.h"
#include "model/i_qx5_block_section_header_input.h"

void QX5_Ins_SetVariable::Function()
{
    std::string name = Section0Input(0).StringValue();
    std::string value = Section0Input(1).StringValue();
    QX5_VariablesManager* store = _variablesManager.Get();
    if (!store)
        throw qx5::MissingReference("SetVariable: expected the scene to have a variable store");
    store->AddOrUpdateVariable(name, value);
    ExecuteNextInstruction();
}
