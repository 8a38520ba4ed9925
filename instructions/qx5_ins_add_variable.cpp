/*
 * Combines a stored variable with an input and writes the result back under the same name as text.
 * The scene's store must exist, otherwise the call throws before either input's value is read.
 */
#include "instructions/qx5_ins_add_variable.h"

#include "engine/failure.h"
#include "instructions/qx5_input_reading.h"
#include "instructions/qx5_number_format.h"
#include "instructions/qx5_variables_manager.h"
#include "model/i_qx5_block_section_header_input.h"

void QX5_Ins_AddVariable::Function()
{
    I_QX5_BlockSectionHeaderInput& input0 = Section0Input(0);
    I_QX5_BlockSectionHeaderInput& input1 = Section0Input(1);
    Remember(_input0, input0);
    Remember(_input1, input1);
    QX5_VariablesManager* store = _variablesManager.Get();
    if (!store)
        throw qx5::MissingReference("AddVariable: expected the scene to have a variable store");
    _vs0 = input0.StringValue();
    _v1 = input1.InputValues();
    _varValues = store->GetVariableValues(_vs0);
    // One text operand is enough to switch from adding to joining, stored value first: texts "ab"
    // and "cd" give "abcd", while numbers 3 and 4 are summed to 7 and then formatted.
    std::string value = _varValues.isText || _v1.isText
        ? _varValues.stringValue + _v1.stringValue
        : QX5_NumberFormat::Format(_varValues.floatValue + _v1.floatValue);
    store->AddOrUpdateVariable(_vs0, value);
    ExecuteNextInstruction();
}
