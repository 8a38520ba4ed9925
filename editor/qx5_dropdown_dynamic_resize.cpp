/*
 * Keeps a dropdown's width in step with its caption by listening to value changes between enable
 * and disable. The listener calls Resize, which measures the caption and sets only the width.
 */
#include "editor/qx5_dropdown_dynamic_resize.h"

#include "editor/qx5_input_field_dynamic_resize.h"
#include "engine/game_object.h"

using namespace qx5;

void QX5_DropdownDynamicResize::OnCreated()
{
    _rectTransform = RectTransform::Of(Owner());
    _dropdown = GetComponent<Dropdown>();
}

void QX5_DropdownDynamicResize::OnEnabled()
{
    if (Dropdown* dropdown = _dropdown.Get())
        dropdown->onValueChanged.Add([this](int) { Resize(); });
}

void QX5_DropdownDynamicResize::OnDisabled()
{
    if (Dropdown* dropdown = _dropdown.Get())
        dropdown->onValueChanged.RemoveAll();
}

void QX5_DropdownDynamicResize::RemapReferences(const CloneMap& map)
{
    map.Remap(_rectTransform);
    map.Remap(_dropdown);
}

void QX5_DropdownDynamicResize::Resize()
{
    Dropdown* dropdown = _dropdown.Get();
    if (!dropdown || !_rectTransform)
        return;
    TextWidget* caption = dropdown->CaptionText();
    // Without a caption the width is computed from a text width of 0.
    float textWidth = caption ? caption->PreferredWidth() : 0;
    Vector2 size = _rectTransform->Size();
    _rectTransform->SetSize({ QX5_DynamicWidth(textWidth, _offset, _minWidth, maxWidth), size.y });
}
