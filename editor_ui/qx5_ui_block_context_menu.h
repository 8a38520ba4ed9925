#pragma once
// QX5_UI_BlockContextMenu: menu 0, opened on a secondary or long press of a block. Its title
// reads the block's first row as the child sees it ("move forward 1"); its three entries
// duplicate, delete or just close.
#include "editor/qx5_drag_drop_manager.h"
#include "editor_ui/i_qx5_ui_context_menu.h"
#include "engine/component.h"
#include "model/i_qx5_block.h"

#include <string_view>

class QX5_UI_ContextMenuManager;

class QX5_UI_BlockContextMenu : public qx5::Component, public I_QX5_UI_ContextMenu {
public:
    QX5_COMPONENT(QX5_UI_BlockContextMenu)

    void OnCreated() override { LookUpParts(); }
    void OnFirstFrame() override { LookUpParts(); }
    void RemapReferences(const qx5::CloneMap& map) override;

    // --- I_QX5_UI_ContextMenu ---
    [[nodiscard]] std::optional<QX5_Text>& Title() override { return _title; }
    // Shows the menu at the pointer for the block on target, moved in as far as it would leave
    // its parent's rect (the window).
    void Open(qx5::GameObject& target, std::span<const std::string> options) override;
    void Close() override;

    // The menu's entries, bound to its buttons; each ends by closing the menu.
    void Duplicate();
    void Delete();
    void Cancel();

    [[nodiscard]] I_QX5_Block* TargetBlock() const { return _targetBlock.Get(); }
    // "QX5_Ins_MoveForward" -> "MoveForward": the third part between underscores.
    [[nodiscard]] static std::string TitleOfInstruction(std::string_view className);
    // The texts of a block's first header row in order, joined by spaces: labels, typed
    // values, chosen options and variable names; a nested operation reads in parentheses.
    [[nodiscard]] static std::string TitleOfBlock(const qx5::GameObject& block);

private:
    void LookUpParts();
    void KeepInsideParent();
    void CloseThroughManager();

    qx5::Ref<QX5_UI_ContextMenuManager> _contextMenuManager;
    qx5::Ref<I_QX5_Block> _targetBlock;
    qx5::Ref<QX5_DragDropManager> _dragDropManager;
    std::optional<QX5_Text> _title;
};
