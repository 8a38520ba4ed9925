/*
 * Passes a press on the panel to the current context menu manager, if any.
 */
#include "editor_ui/qx5_ui_panel_cancel.h"

#include "editor_ui/qx5_ui_context_menu_manager.h"

void QX5_UI_PanelCancel::OnPointerDown(qx5::PointerEventData&)
{
    if (QX5_UI_ContextMenuManager* manager = QX5_UI_ContextMenuManager::instance.Get())
        manager->CloseContextMenu();
}
