/*
 * Keeps a text input as wide as its content: while the component is enabled, a change of the
 * field's value runs Resize, which measures the text widget, bounds the result with
 * QX5_DynamicWidth and writes it to the rect.
 */
#include "editor/qx5_input_field_dynamic_resize.h"

#include "engine/failure.h"
#include "engine/game_object.h"

using namespace qx5;

float QX5_DynamicWidth(float textWidth, float offset, float minWidth, float maxWidth)
{
    float width = offset + textWidth;
    if (width < minWidth)
        width = minWidth;
    // The maximum is applied last, so it wins over a larger minimum: offset 35, text 20, minimum
    // 70 and maximum 60 give 55, then 70, then 60.
    if (maxWidth > 0 && width > maxWidth)
        width = maxWidth;
    return width;
}

void QX5_InputFieldDynamicResize::OnCreated()
{
    _rectTransform = RectTransform::Of(Owner());
    _inputField = GetComponent<InputField>();
}

void QX5_InputFieldDynamicResize::OnEnabled()
{
    if (InputField* field = _inputField.Get())
        field->onValueChanged.Add([this](const std::string&) { Resize(); });
}

void QX5_InputFieldDynamicResize::OnDisabled()
{
    if (InputField* field = _inputField.Get())
        field->onValueChanged.RemoveAll();
}

void QX5_InputFieldDynamicResize::RemapReferences(const CloneMap& map)
{
    map.Remap(_rectTransform);
    map.Remap(_inputField);
}

void QX5_InputFieldDynamicResize::Resize()
{
    InputField* field = _inputField.Get();
    if (!field)
        throw MissingReference("QX5_InputFieldDynamicResize on '" + Owner().Name() + "' expected an input field on its object");
    TextWidget* text = field->TextComponent();
    // A field without a text widget counts as width 0, so the default offset of 35 is raised to
    // the default minimum of 70.
    float textWidth = text ? text->PreferredWidth() : 0;
    Vector2 size = _rectTransform->Size();
    _rectTransform->SetSize({ QX5_DynamicWidth(textWidth, _offset, _minWidth, maxWidth), size.y });
}
