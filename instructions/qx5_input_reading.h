#pragma once
// QX5_InputReading: how instructions read their header inputs on the hot path.
#include "engine/ref.h"
#include "model/i_qx5_block_section_header_input.h"
#include "model/qx5_block_section_header_operation.h"
#include "model/qx5_input_values.h"

// Points handle at input unless it already does, so the cross-cast that setting a role handle
// costs is paid when the input changes, not at every call.
inline void Remember(qx5::Ref<I_QX5_BlockSectionHeaderInput>& handle, I_QX5_BlockSectionHeaderInput& input)
{
    if (handle.Get() != &input)
        handle.Reset(&input);
}

class QX5_InputReading {
public:
    QX5_InputReading() = delete;

    // The input's values. A nested operation is evaluated once and its text read by the number
    // rule, rather than once for the text and again for the number: the same values for every
    // operation but a random one, and a tree of depth d costs d evaluations instead of 2^d.
    [[nodiscard]] static QX5_InputValues Values(I_QX5_BlockSectionHeaderInput& input)
    {
        if (dynamic_cast<QX5_BlockSectionHeader_Operation*>(&input))
            return QX5_InputValues(input.StringValue());
        return input.InputValues();
    }
};
