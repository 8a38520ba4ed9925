#pragma once
// Bases of the operation blocks: they read the block's section-0 inputs at every call, input 0
// before input 1, so a nested operation in the left operand is evaluated before one in the
// right. The fields hold what the last call read and are read by nothing else.
#include "instructions/qx5_input_reading.h"
#include "model/i_qx5_block_section_header_input.h"
#include "model/qx5_input_values.h"
#include "runtime/qx5_instruction_base.h"

#include <string>

// Logic operations read their inputs' texts.
class QX5_LogicOperation : public QX5_InstructionBase {
protected:
    void ReadStrings()
    {
        I_QX5_BlockSectionHeaderInput& input0 = Section0Input(0);
        I_QX5_BlockSectionHeaderInput& input1 = Section0Input(1);
        Remember(_input0, input0);
        Remember(_input1, input1);
        _vs0 = input0.StringValue();
        _vs1 = input1.StringValue();
    }

    qx5::Ref<I_QX5_BlockSectionHeaderInput> _input0;
    qx5::Ref<I_QX5_BlockSectionHeaderInput> _input1;
    std::string _vs0;
    std::string _vs1;
};

// Arithmetic and comparison operations read their inputs' values (text, number, isText). A
// nested operation is run once per read: a tree of depth d costs d runs, not 2^d.
class QX5_ValueOperation : public QX5_InstructionBase {
protected:
    void ReadValues()
    {
        I_QX5_BlockSectionHeaderInput& input0 = Section0Input(0);
        I_QX5_BlockSectionHeaderInput& input1 = Section0Input(1);
        Remember(_input0, input0);
        Remember(_input1, input1);
        _v0 = input0.ReadValuesOnce();
        _v1 = input1.ReadValuesOnce();
    }

    // Reads the inputs and gives rule's result with its text read by the number rule. rule must
    // depend on the two values alone: its result is kept with the values it was made from and
    // made again only when an input reads differently, so an operation run every frame on the
    // same inputs neither writes its text nor parses it back.
    template<class Rule>
    [[nodiscard]] QX5_InputValues KeptResult(Rule rule)
    {
        ReadValues();
        if (!_hasResult || !_resultOf0.SameAs(_v0) || !_resultOf1.SameAs(_v1)) {
            _result = QX5_InputValues(rule(_v0, _v1));
            _resultOf0 = _v0;
            _resultOf1 = _v1;
            _hasResult = true;
        }
        return _result;
    }

    qx5::Ref<I_QX5_BlockSectionHeaderInput> _input0;
    qx5::Ref<I_QX5_BlockSectionHeaderInput> _input1;
    QX5_InputValues _v0;
    QX5_InputValues _v1;

private:
    bool _hasResult { false };
    QX5_InputValues _result;
    QX5_InputValues _resultOf0;
    QX5_InputValues _resultOf1;
};
