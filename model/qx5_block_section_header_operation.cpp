/*
 * Lets an operation block serve as a header input by running its instruction whenever a value is
 * asked for. The reads go through RequireInstruction, which throws when the object carries none.
 * FloatValue also leaves its text flag in _isText, which InputValues picks up to complete its
 * result.
 */
#include "model/qx5_block_section_header_operation.h"

#include "engine/failure.h"
#include "model/i_qx5_block.h"
#include "model/qx5_block_parts.h"
#include "runtime/i_qx5_instruction.h"
#include "ui/rect_transform.h"

using namespace qx5;

void QX5_BlockSectionHeader_Operation::OnCreated()
{
    _rectTransform = RectTransform::Of(Owner());
    _block = GetComponent<I_QX5_Block>();
    _instruction = GetComponent<I_QX5_Instruction>();
}

void QX5_BlockSectionHeader_Operation::RemapReferences(const CloneMap& map)
{
    map.Remap(_block);
    map.Remap(_instruction);
    map.Remap(_rectTransform);
}

Vector2 QX5_BlockSectionHeader_Operation::Size()
{
    return QX5_BlockParts::CachedRectSize(Owner(), _rectTransform);
}

I_QX5_Instruction& QX5_BlockSectionHeader_Operation::RequireInstruction()
{
    if (!_instruction)
        throw MissingReference("QX5_BlockSectionHeader_Operation on '" + Owner().Name() + "' expected an instruction on its object");
    return *_instruction;
}

std::string QX5_BlockSectionHeader_Operation::StringValue()
{
    return RequireInstruction().Operation();
}

float QX5_BlockSectionHeader_Operation::FloatValue()
{
    QX5_InputValues values = RequireInstruction().OperationValues();
    _isText = values.isText;
    return values.floatValue;
}

QX5_InputValues QX5_BlockSectionHeader_Operation::InputValues()
{
    // Two separate statements fix the order: FloatValue must have set _isText before the flag is
    // passed on below, which argument order within one call would not guarantee.
    std::string text = StringValue();
    float number = FloatValue();
    return QX5_InputValues(std::move(text), number, _isText);
}

QX5_InputValues QX5_BlockSectionHeader_Operation::ReadValuesOnce()
{
    // Text, number and flag stem from the same run here, and _isText keeps its earlier state.
    return RequireInstruction().OperationValues();
}

void QX5_BlockSectionHeader_Operation::UpdateValues()
{
    (void)InputValues();
}
