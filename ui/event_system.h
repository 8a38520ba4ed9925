#pragma once
// EventSystem: routes pointer and keyboard input to widgets, one per scene. It works beside
// code that polls Input directly (the block editor does both); it consumes nothing.
//
// Frame table (its OnFrame step, frame N):
//   1. the selected object gets OnUpdateSelected (keys and typed text of frame N);
//   2. the pointer (touch 0 while any touch is down, else the mouse) is hit-tested over every
//      canvas, front-most first; enter and exit go to the objects that gained or lost it;
//   3. per button (mouse 0, 1, 2; the touch counts as 0): a press deselects the selected object
//      unless the press landed on it, sends OnPointerDown up the hierarchy, and remembers the
//      press and drag handlers; the drag begins in the first frame the pointer is more than
//      DragThreshold pixels from where it was pressed (a press handler other than the drag
//      handler then gets OnPointerUp and no click); every later frame with movement is a drag;
//      a release sends OnPointerUp to the press handler, OnPointerClick when it lands on that
//      same handler without a drag, and OnEndDrag;
//   4. wheel movement goes to the scroll handler under the pointer.
#include "ui/event_interfaces.h"
#include "ui/graphic_raycaster.h"

#include <vector>

namespace qx5 {

class EventSystem final : public Component {
public:
    QX5_COMPONENT(EventSystem)

    // The most recently enabled event system, none when there is none.
    [[nodiscard]] static EventSystem* Current();

    [[nodiscard]] GameObject* CurrentSelectedGameObject() const { return _selected.Get(); }
    // Deselects the old object (OnDeselect) and selects the new one (OnSelect); none clears.
    void SetSelectedGameObject(GameObject* object);
    void ClearSelection() { SetSelectedGameObject(nullptr); }

    // Screen pixels the pointer must move from the press before a drag begins.
    [[nodiscard]] float DragThresholdPx() const { return _dragThresholdPx; }
    void SetDragThresholdPx(float pixels) { _dragThresholdPx = pixels; }

    // Whether the last frame's pointer was over a raycast target.
    [[nodiscard]] bool IsPointerOverGameObject() const { return _overObject; }
    // Hits at a screen point over every active canvas of this world, front-most first.
    void RaycastAll(Vector2 screenPointPx, std::vector<RaycastResult>& out) const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override { Process(); }

private:
    struct PointerState {
        PointerEventData data;
        bool held { false };
    };

    void Process();
    void ProcessTouch(const Input& input);
    void ProcessMouse(const Input& input);
    [[nodiscard]] GameObject* HitAt(Vector2 position);
    void UpdateHover(GameObject* hit, PointerEventData& data);
    void ProcessButton(PointerState& state, GameObject* hit, Vector2 position, bool pressed, bool released, int touchCount);
    void Press(PointerState& state, GameObject* hit);
    void Drag(PointerState& state);
    void Release(PointerState& state, GameObject* hit);

    PointerState _buttons[3];
    PointerState _touch;
    int _touchFingerId { -1 };
    Ref<GameObject> _selected;
    std::vector<Ref<GameObject>> _hovered;
    std::vector<RaycastResult> _hits;
    float _dragThresholdPx { 10 };
    bool _overObject { false };
    bool _selecting { false };
};

} // namespace qx5
