#pragma once
// Button: raises onClick when a press and release with the primary button (or touch) land on
// it without a drag in between, while interactable.
#include "ui/selectable.h"

namespace qx5 {

class Button : public Selectable, public IPointerClickHandler {
public:
    QX5_COMPONENT(Button)

    void OnPointerClick(PointerEventData& data) override;
    // Clicks it from code (as a click would, if interactable).
    void Press();

    Signal<> onClick;
};

} // namespace qx5
