#pragma once
// Role of a header input: an argument of the block, read by position by its instruction.
#include "model/qx5_input_values.h"

#include <string>

namespace qx5 {
class GameObject;
}
class I_QX5_Spot;

class I_QX5_BlockSectionHeaderInput {
public:
    virtual ~I_QX5_BlockSectionHeaderInput() = default;

    // The input's object (a child of the header).
    [[nodiscard]] virtual qx5::GameObject& Transform() = 0;
    // Where operation blocks can be dropped onto this input; none when it takes no drops.
    [[nodiscard]] virtual I_QX5_Spot* Spot() = 0;
    [[nodiscard]] virtual float FloatValue() = 0;
    [[nodiscard]] virtual std::string StringValue() = 0;
    [[nodiscard]] virtual QX5_InputValues InputValues() = 0;
    // The values of a single read: what InputValues gives for a held value; a dropped operation
    // is run once and its text read by the number rule (InputValues runs it twice).
    [[nodiscard]] virtual QX5_InputValues ReadValuesOnce() { return InputValues(); }
    virtual void UpdateValues() = 0;
};
