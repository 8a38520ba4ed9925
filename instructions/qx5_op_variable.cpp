#include "instructions/qx5_op_variable.h"

#include "instructions/qx5_input_reading.h"
#include "instructions/qx5_variables_manager.h"
#include "model/i_qx5_block_section_header_input.h"

void QX5_Op_Variable::OnStart()
{
    _variablesManager = QX5_VariablesManager::instance;
}

std::string QX5_Op_Variable::Operation()
{
    I_QX5_BlockSectionHeaderInput& input = Section0Input(0);
    Remember(_input0, input);
    // Read before the first frame too (a stack may run in the frame the block is created).
    if (!_variablesManager)
        _variablesManager = QX5_VariablesManager::instance;
    QX5_VariablesManager* store = _variablesManager.Get();
    return store ? store->GetVariableStringValue(input.StringValue()) : std::string();
}
