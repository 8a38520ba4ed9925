#pragma once
// QX5_InputReading: how instructions read their header inputs on the hot path.
#include "engine/ref.h"
#include "model/i_qx5_block_section_header_input.h"

// Points handle at input unless it already does, so the cross-cast that setting a role handle
// costs is paid when the input changes, not at every call.
inline void Remember(qx5::Ref<I_QX5_BlockSectionHeaderInput>& handle, I_QX5_BlockSectionHeaderInput& input)
{
    if (handle.Get() != &input)
        handle.Reset(&input);
}
