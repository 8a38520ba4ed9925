#pragma once
// QX5_SpotBase: what every drop spot shares. It finds the scene's drag-and-drop manager at
// creation and is listed in the manager's spots while it is enabled.
#include "engine/component.h"
#include "ui/rect_transform.h"
#include "model/i_qx5_block.h"
#include "model/i_qx5_spot.h"

class QX5_DragDropManager;

class QX5_SpotBase : public qx5::Component, public I_QX5_Spot {
public:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void RemapReferences(const qx5::CloneMap& map) override;

    [[nodiscard]] qx5::GameObject& Transform() override { return Owner(); }

protected:
    qx5::Ref<QX5_DragDropManager> _dragDropManager;
    qx5::Ref<qx5::GameObject> _transform;
};

// A spot inside a block (body, outer area, input): it drops at its rect's world position and
// belongs to the nearest block at or above it, found once at creation.
class QX5_SpotBlockBase : public QX5_SpotBase {
public:
    void OnCreated() override;
    void RemapReferences(const qx5::CloneMap& map) override;

    // World position of the own rect, screen pixels.
    [[nodiscard]] qx5::Vector2 DropPosition() override;
    [[nodiscard]] I_QX5_Block* Block() override { return _block.Get(); }

protected:
    qx5::Ref<qx5::RectTransform> _rectTransform;
    qx5::Ref<I_QX5_Block> _block;
};
