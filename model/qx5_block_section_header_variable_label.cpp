/*
 * Offers the text shown on its object as an input value. The text is copied into the held value on
 * enable or by a call to UpdateValues, and the getters return that copy until the next refresh.
 */
#include "model/qx5_block_section_header_variable_label.h"

#include "model/i_qx5_spot.h"
#include "model/qx5_block_parts.h"
#include "ui/rect_transform.h"

using namespace qx5;

void QX5_BlockSectionHeader_VariableLabel::OnCreated()
{
    _rectTransform = RectTransform::Of(Owner());
    _text.emplace(Owner());
    _spot = GetComponent<I_QX5_Spot>();
}

void QX5_BlockSectionHeader_VariableLabel::OnEnabled()
{
    UpdateValues();
}

void QX5_BlockSectionHeader_VariableLabel::RemapReferences(const CloneMap& map)
{
    map.Remap(_rectTransform);
    map.Remap(_spot);
    _text.reset();
}

Vector2 QX5_BlockSectionHeader_VariableLabel::Size()
{
    return QX5_BlockParts::CachedRectSize(Owner(), _rectTransform);
}

void QX5_BlockSectionHeader_VariableLabel::UpdateValues()
{
    std::string name = _text ? _text->text() : std::string();
    // A variable named 12 gives the text "12", the number 0 and a set text flag.
    _inputValues = QX5_InputValues(std::move(name), 0, true);
}
