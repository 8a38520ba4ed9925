#pragma once
// QX5_DragBase: what the five drag behaviours share: the manager, the own rect and RayPoint.
// QX5_DragBlockKind adds what the three block kinds share: the block on the same object, the
// blocks collected at each press, and the block context menu on a secondary or long press.
#include "engine/component.h"
#include "ui/rect_transform.h"
#include "model/i_qx5_block.h"
#include "model/i_qx5_drag.h"

class QX5_DragDropManager;

class QX5_DragBase : public qx5::Component, public I_QX5_Drag {
public:
    void OnCreated() override;
    void OnFirstFrame() override;
    void RemapReferences(const qx5::CloneMap& map) override;

    [[nodiscard]] qx5::GameObject& Transform() override { return Owner(); }
    // World position of the own rect, screen pixels.
    [[nodiscard]] qx5::Vector2 RayPoint() override;

protected:
    // Whether the object already travels in the manager's container of dragged objects.
    [[nodiscard]] bool IsInContainer() const;
    // Moves the object into the container, keeping its place on screen.
    void MoveToContainer();

    qx5::Ref<QX5_DragDropManager> _dragDropManager;
    qx5::Ref<qx5::GameObject> _transform;
    qx5::Ref<qx5::RectTransform> _rectTransform;
};

class QX5_DragBlockKind : public QX5_DragBase {
public:
    void RemapReferences(const qx5::CloneMap& map) override;

    // Refreshes the manager and collects the blocks that travel with this one.
    void OnPointerDown() override;
    // Opens the block context menu (menu 0) for this block, with no options.
    void OnRightPointerDownOrHold() override;
    [[nodiscard]] I_QX5_Block* Block() override;
    [[nodiscard]] const std::vector<qx5::Ref<I_QX5_Block>>* ChildBlocks() override;

protected:
    std::vector<qx5::Ref<I_QX5_Block>> _childBlocks;
    bool _hasChildBlocks { false };
};
