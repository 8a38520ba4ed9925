/*
 * Turns left-button clicks and Press calls into onClick, only while interactable.
 */
#include "ui/button.h"

namespace qx5 {

void Button::OnPointerClick(PointerEventData& data)
{
    if (data.button == PointerButton::Left)
        Press();
}

void Button::Press()
{
    if (IsInteractable())
        onClick.Invoke();
}

} // namespace qx5
