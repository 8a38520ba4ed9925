#pragma once
// Selectable: the base of interactive widgets (button, toggle, input field, dropdown). It
// tracks the pointer and selection, derives a visual state, and tints its target graphic with
// the state's colour, which is what the renderer shows.
#include "ui/event_interfaces.h"
#include "ui/graphic.h"

namespace qx5 {

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// Tints per state, multiplied onto the target graphic's colour.
struct ColorBlock {
    Color normalColor { 1, 1, 1, 1 };
    Color highlightedColor { 0.96f, 0.96f, 0.96f, 1 };
    Color pressedColor { 0.78f, 0.78f, 0.78f, 1 };
    Color selectedColor { 0.96f, 0.96f, 0.96f, 1 };
    Color disabledColor { 0.78f, 0.78f, 0.78f, 0.5f };
    float colorMultiplier { 1 };
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    [[nodiscard]] bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    [[nodiscard]] const ColorBlock& Colors() const { return _colors; }
    void SetColors(ColorBlock colors);
    // The graphic tinted for the state; the object's own graphic when not set.
    [[nodiscard]] Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    [[nodiscard]] SelectionState CurrentState() const;
    // Whether it takes input: interactable and active and enabled.
    [[nodiscard]] bool IsInteractable() const { return _interactable && IsActiveAndEnabled(); }

    // Subclasses extend these and call the base.
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

    void RemapReferences(const CloneMap& map) override { map.Remap(_targetGraphic); }

protected:
    void OnEnabled() override { ApplyState(); }
    void OnDisabled() override;
    // Pressed while the pointer that pressed it is held and over it; a subclass may keep it
    // pressed while the pointer slides off (a joystick button).
    [[nodiscard]] virtual bool IsPressed() const { return _pointerDown && _pointerInside; }
    [[nodiscard]] bool IsPointerDown() const { return _pointerDown; }
    [[nodiscard]] bool IsPointerInside() const { return _pointerInside; }
    void ApplyState() const;

private:
    ColorBlock _colors;
    Ref<Graphic> _targetGraphic;
    bool _interactable { true };
    bool _pointerDown { false };
    bool _pointerInside { false };
    bool _selected { false };
};

} // namespace qx5
