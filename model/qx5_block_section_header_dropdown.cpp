/*
 * Turns the selected option of a dropdown into a header input with a held value. UpdateValues
 * takes the reading when the component is enabled, at each change of choice and at the first
 * frame, and the value getters hand it out without looking at the dropdown again. The listener
 * captures this component, so it comes off the dropdown on disable.
 */
#include "model/qx5_block_section_header_dropdown.h"

#include "engine/failure.h"
#include "model/i_qx5_dynamic_resize.h"
#include "model/i_qx5_spot.h"
#include "model/qx5_block_parts.h"
#include "ui/dropdown.h"
#include "ui/rect_transform.h"

using namespace qx5;

void QX5_BlockSectionHeader_Dropdown::OnCreated()
{
    _rectTransform = RectTransform::Of(Owner());
    _dropdown = GetComponent<Dropdown>();
    _spot = GetComponent<I_QX5_Spot>();
}

void QX5_BlockSectionHeader_Dropdown::OnEnabled()
{
    UpdateValues();
    if (Dropdown* dropdown = _dropdown.Get())
        dropdown->onValueChanged.Add([this](int) { UpdateValues(); });
}

void QX5_BlockSectionHeader_Dropdown::OnFirstFrame()
{
    if (auto* resize = GetComponent<I_QX5_DynamicResize>())
        resize->Resize();
    UpdateValues();
}

void QX5_BlockSectionHeader_Dropdown::OnDisabled()
{
    if (Dropdown* dropdown = _dropdown.Get())
        dropdown->onValueChanged.RemoveAll();
}

void QX5_BlockSectionHeader_Dropdown::RemapReferences(const CloneMap& map)
{
    map.Remap(_dropdown);
    map.Remap(_rectTransform);
    map.Remap(_spot);
}

Vector2 QX5_BlockSectionHeader_Dropdown::Size()
{
    return QX5_BlockParts::CachedRectSize(Owner(), _rectTransform);
}

void QX5_BlockSectionHeader_Dropdown::UpdateValues()
{
    Dropdown* dropdown = _dropdown.Get();
    // Ends here without a dropdown or options, so the range check below has at least one option to
    // index.
    if (!dropdown || dropdown->Options().empty()) {
        _inputValues = QX5_InputValues(std::string());
        return;
    }
    int index = dropdown->Value();
    // With three options, 0 to 2 pass; -1 or 3 throws before the assignment, leaving the previous
    // reading held.
    if (index < 0 || index >= int(dropdown->Options().size()))
        throw IndexOutOfRange("dropdown on '" + Owner().Name() + "' selects option " + std::to_string(index) + " of "
                              + std::to_string(dropdown->Options().size()));
    _inputValues = QX5_InputValues(dropdown->Options()[std::size_t(index)].text);
}
