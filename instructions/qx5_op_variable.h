#pragma once
// QX5_Op_Variable: the value of the variable named by its variable label (input 0); the empty
// text for a name the store does not know.
#include "engine/ref.h"
#include "runtime/qx5_instruction_base.h"

class QX5_VariablesManager;

class QX5_Op_Variable final : public QX5_InstructionBase {
public:
    QX5_COMPONENT(QX5_Op_Variable)

    [[nodiscard]] std::string Operation() override;

protected:
    void OnStart() override;

private:
    qx5::Ref<QX5_VariablesManager> _variablesManager;
    qx5::Ref<I_QX5_BlockSectionHeaderInput> _input0;
};
