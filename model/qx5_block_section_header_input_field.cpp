#include "model/qx5_block_section_header_input_field.h"

#include "model/i_qx5_spot.h"
#include "model/qx5_block_parts.h"
#include "ui/input_field.h"
#include "ui/rect_transform.h"

using namespace qx5;

void QX5_BlockSectionHeader_InputField::OnCreated()
{
    _rectTransform = RectTransform::Of(Owner());
    _inputField = GetComponent<InputField>();
    _spot = GetComponent<I_QX5_Spot>();
}

void QX5_BlockSectionHeader_InputField::OnEnabled()
{
    UpdateValues();
    if (InputField* field = _inputField.Get())
        field->onEndEdit.Add([this](const std::string&) { UpdateValues(); });
}

void QX5_BlockSectionHeader_InputField::OnFirstFrame()
{
    UpdateValues();
}

void QX5_BlockSectionHeader_InputField::OnDisabled()
{
    if (InputField* field = _inputField.Get())
        field->onEndEdit.RemoveAll();
}

void QX5_BlockSectionHeader_InputField::RemapReferences(const CloneMap& map)
{
    map.Remap(_inputField);
    map.Remap(_rectTransform);
    map.Remap(_spot);
}

Vector2 QX5_BlockSectionHeader_InputField::Size()
{
    return QX5_BlockParts::CachedRectSize(Owner(), _rectTransform);
}

void QX5_BlockSectionHeader_InputField::UpdateValues()
{
    static const std::string kNoText;
    InputField* field = _inputField.Get();
    ReadValuesOf(field ? field->GetText() : kNoText);
}

void QX5_BlockSectionHeader_InputField::ReadValuesOf(const std::string& text)
{
    // The values are the text's reading by the number rule (the default ones are the empty
    // text's), so a text read before reads the same again: refreshing at enable, first frame
    // and restore parses a text only once.
    if (text == _inputValues.stringValue)
        return;
    _inputValues = QX5_InputValues(text);
}
