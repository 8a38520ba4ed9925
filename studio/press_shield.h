#pragma once
// PressShield: on a control or menu that lies over the programming area. The editor picks up
// the draggable under the front-most hit that has one, looking through hits that have none,
// so without this a press on a button over a block would also grab the block. The shield is a
// draggable that does nothing.
#include "engine/component.h"
#include "model/i_qx5_drag.h"

class PressShield final : public qx5::Component, public I_QX5_Drag {
public:
    QX5_COMPONENT(PressShield)

    void OnPointerDown() override { }
    void OnRightPointerDownOrHold() override { }
    void OnDrag() override { }
    void OnPointerUp() override { }
    [[nodiscard]] qx5::GameObject& Transform() override { return Owner(); }
    [[nodiscard]] qx5::Vector2 RayPoint() override;
    [[nodiscard]] I_QX5_Block* Block() override { return nullptr; }
    [[nodiscard]] const std::vector<qx5::Ref<I_QX5_Block>>* ChildBlocks() override { return nullptr; }
};
