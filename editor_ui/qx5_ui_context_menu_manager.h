#pragma once
// QX5_UI_ContextMenuManager: owns the context menus (its direct children: menu 0 the block
// menu, menu 1 the save and load menu), opens at most one at a time and shows the full-screen
// cancel panel behind it.
//
//   closed  isActive false, cancel panel hidden
//   open    one menu at the pointer, cancel panel shown; further open requests are ignored
//           (what makes the repeating long press harmless) and the pointer drags nothing
//   closed  again by a menu entry, a press on the cancel panel, or the menu's own actions
#include "model/i_qx5_ui_context_menu_manager.h"
#include "editor_ui/i_qx5_ui_context_menu.h"
#include "editor_ui/qx5_ui_panel_cancel.h"
#include "engine/component.h"

#include <string>
#include <vector>

class QX5_UI_ContextMenuManager : public qx5::Component, public I_QX5_UI_ContextMenuManager {
public:
    QX5_COMPONENT(QX5_UI_ContextMenuManager)

    void OnCreated() override;
    void OnFirstFrame() override;
    void RemapReferences(const qx5::CloneMap& map) override;

    // The manager created last.
    static qx5::Ref<QX5_UI_ContextMenuManager> instance;
    // Default folder of saved programs: the data folder's "Qexlo/Saves/".
    static std::string savedCodesPath;

    // --- I_QX5_UI_ContextMenuManager ---
    [[nodiscard]] bool IsActive() const override { return isActive; }
    // The caller's options are not passed on: the menu always gets none.
    void OpenContextMenu(int menuIndex, qx5::GameObject& target, std::span<const std::string> options) override;
    void CloseContextMenu() override;

    [[nodiscard]] I_QX5_UI_ContextMenu* CurrentContextMenu() const { return currentContextMenu.Get(); }
    [[nodiscard]] const std::vector<qx5::Ref<I_QX5_UI_ContextMenu>>& ContextMenuArray() const { return _contextMenuArray; }

    // Set in the scene.
    qx5::Ref<QX5_UI_PanelCancel> panelCancel;
    bool isActive { false };

private:
    void SetCancelPanelShown(bool shown);

    std::vector<qx5::Ref<I_QX5_UI_ContextMenu>> _contextMenuArray;
    qx5::Ref<I_QX5_UI_ContextMenu> currentContextMenu;
};
