/*
 * Keeps pointer, selection and interactable flags and turns them into one tint on the target
 * graphic. The event handlers change a flag and then call ApplyState, which asks CurrentState for
 * the winning state and picks its colour. Code that changes a flag or a colour has to call
 * ApplyState afterwards, or the graphic keeps its old tint.
 */
#include "ui/selectable.h"

#include "ui/event_system.h"

namespace qx5 {

void Selectable::SetInteractable(bool interactable)
{
    _interactable = interactable;
    if (!interactable && _selected)
        if (EventSystem* events = EventSystem::Current(); events && events->CurrentSelectedGameObject() == &Owner())
            events->ClearSelection();
    ApplyState();
}

void Selectable::SetColors(ColorBlock colors)
{
    _colors = colors;
    ApplyState();
}

Graphic* Selectable::TargetGraphic() const
{
    if (Graphic* graphic = _targetGraphic.Get())
        return graphic;
    return Owner().GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic)
{
    _targetGraphic.Reset(graphic);
    ApplyState();
}

SelectionState Selectable::CurrentState() const
{
    // The order of the tests is the priority. A selected widget held down shows Pressed; when the
    // pointer slides off, the base IsPressed turns false and it shows Selected.
    if (!_interactable)
        return SelectionState::Disabled;
    if (IsPressed())
        return SelectionState::Pressed;
    if (_selected)
        return SelectionState::Selected;
    if (_pointerInside)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::ApplyState() const
{
    Graphic* graphic = TargetGraphic();
    if (!graphic)
        return;
    Color tint;
    switch (CurrentState()) {
    case SelectionState::Normal: tint = _colors.normalColor; break;
    case SelectionState::Highlighted: tint = _colors.highlightedColor; break;
    case SelectionState::Pressed: tint = _colors.pressedColor; break;
    case SelectionState::Selected: tint = _colors.selectedColor; break;
    case SelectionState::Disabled: tint = _colors.disabledColor; break;
    }
    float m = _colors.colorMultiplier;
    // Clamping keeps a multiplier above 1 in range: 0.78 * 2 becomes 1. Alpha is scaled too.
    graphic->SetTint({ Clamp01(tint.r * m), Clamp01(tint.g * m), Clamp01(tint.b * m), Clamp01(tint.a * m) });
}

void Selectable::OnDisabled()
{
    _pointerDown = false;
    _pointerInside = false;
    ApplyState();
}

void Selectable::OnPointerDown(PointerEventData& data)
{
    if (data.button != PointerButton::Left || !IsInteractable())
        return;
    if (EventSystem* events = EventSystem::Current())
        events->SetSelectedGameObject(&Owner());
    _pointerDown = true;
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData& data)
{
    // Interactable is not tested here, so a widget switched off while held still gets its release.
    if (data.button != PointerButton::Left)
        return;
    _pointerDown = false;
    ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData&)
{
    // Recorded even while not interactable, so the state is right once the widget is switched back
    // on.
    _pointerInside = true;
    ApplyState();
}

void Selectable::OnPointerExit(PointerEventData&)
{
    _pointerInside = false;
    ApplyState();
}

void Selectable::OnSelect()
{
    _selected = true;
    ApplyState();
}

void Selectable::OnDeselect()
{
    _selected = false;
    ApplyState();
}

} // namespace qx5
