#pragma once
// AreaMenu: the menu of the programming area's background, opened by a right click or a
// long press on an empty part of the area (where no block, button or other menu is).
//
//   right button down on the empty area                 opens at the pointer
//   primary button (or finger) held longPressSeconds on the empty area, moving less than
//   moveTolerancePx                                     opens at the pointer
//   "CleanUp"   lines the stacks up (LineUpStacks), closes
//   "Cancel", or a tap anywhere else                    closes
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace qx5 {
class RectTransform;
}

class AreaMenu final : public qx5::Component {
public:
    QX5_COMPONENT(AreaMenu)

    void OnFrame() override;
    void RemapReferences(const qx5::CloneMap& map) override;

    [[nodiscard]] bool IsOpen() const;
    // Shows the menu with its top-left corner at a screen point.
    void Open(qx5::Vector2 screenPx);
    void Close();
    void CleanUp();

    // Whether a press at the screen point lands on the bare area.
    [[nodiscard]] bool IsEmptyAreaAt(qx5::Vector2 screenPx) const;

    // Set in the scene: the menu's root (inactive when closed; its "Panel" child is placed),
    // the scroll view's viewport and the environment.
    qx5::Ref<qx5::GameObject> menu;
    qx5::Ref<qx5::RectTransform> viewport;
    qx5::Ref<qx5::RectTransform> environment;
    float longPressSeconds { 0.6f };
    float moveTolerancePx { 8 };

private:
    bool _pressing { false };
    qx5::Vector2 _pressPx {};
    float _heldSeconds { 0 };
};
