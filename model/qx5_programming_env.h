#pragma once
// QX5_ProgrammingEnv: the canvas object on which the player lays out stacks. Its direct
// children are the top-level blocks; targetObject is what all its stacks drive.
#include "engine/component.h"
#include "model/i_qx5_programming_env.h"

namespace qx5 {
class RectTransform;
}

class QX5_ProgrammingEnv : public qx5::Component, public I_QX5_ProgrammingEnv {
public:
    QX5_COMPONENT(QX5_ProgrammingEnv)

    void OnCreated() override;
    void RemapReferences(const qx5::CloneMap& map) override;

    // --- I_QX5_ProgrammingEnv ---
    [[nodiscard]] qx5::GameObject& Transform() override;
    [[nodiscard]] const std::vector<qx5::Ref<I_QX5_Block>>& BlocksList() const override { return _blocksList; }
    [[nodiscard]] I_QX5_TargetObject* TargetObject() override { return targetObject.Get(); }
    // BlocksList = the children active by their own flag that carry a block, in child order.
    void UpdateBlocksList() override;
    // Destroys those blocks at the end of the frame; the refresh right after still sees them.
    void ClearBlocks() override;

    // Opens the context-menu manager's menu 1 (save and load) for this environment, unless a
    // menu is already open or the scene has no menus.
    void OpenContextMenu();

    [[nodiscard]] qx5::RectTransform* RectTransform() const { return _rectTransform.Get(); }

    // Set in the scene.
    qx5::Ref<I_QX5_TargetObject> targetObject;

private:
    qx5::Ref<qx5::GameObject> _transform;
    qx5::Ref<qx5::RectTransform> _rectTransform;
    std::vector<qx5::Ref<I_QX5_Block>> _blocksList;
};
