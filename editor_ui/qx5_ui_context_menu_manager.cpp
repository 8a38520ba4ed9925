/*
 * Keeps the menus found among the owner's children and switches between none open and one open.
 * Opening looks the menu up by number, hands it the target and shows the cancel panel; closing
 * undoes this in CloseContextMenu. The first frame must have run before a menu can be opened, as
 * the list is empty until then.
 */
#include "editor_ui/qx5_ui_context_menu_manager.h"

#include "engine/data_folder.h"
#include "engine/game_object.h"

using namespace qx5;

Ref<QX5_UI_ContextMenuManager> QX5_UI_ContextMenuManager::instance;
std::string QX5_UI_ContextMenuManager::savedCodesPath;

void QX5_UI_ContextMenuManager::OnCreated()
{
    instance = this;
    I_QX5_UI_ContextMenuManager::current = this;
    // The path is static, so one that is already set is kept when another manager is created.
    if (savedCodesPath.empty())
        savedCodesPath = (DataFolder::Path() / "Qexlo" / "Saves").string() + "/";
}

void QX5_UI_ContextMenuManager::OnFirstFrame()
{
    // Menus start hidden, so inactive children count too.
    _contextMenuArray.clear();
    // Child order gives the menu numbers; a child without a menu component takes no number.
    for (auto& child : Owner().Children())
        if (auto* menu = child->GetComponent<I_QX5_UI_ContextMenu>())
            _contextMenuArray.emplace_back(menu);
}

void QX5_UI_ContextMenuManager::RemapReferences(const CloneMap& map)
{
    map.Remap(panelCancel);
}

void QX5_UI_ContextMenuManager::OpenContextMenu(int menuIndex, GameObject& target, std::span<const std::string>)
{
    if (isActive)
        return;
    // Checked only when no menu is open, so a bad number passes unnoticed while one is.
    if (menuIndex < 0 || menuIndex >= int(_contextMenuArray.size()))
        throw IndexOutOfRange("context menu " + std::to_string(menuIndex) + " of " + std::to_string(_contextMenuArray.size()));
    currentContextMenu = _contextMenuArray[menuIndex];
    currentContextMenu->Open(target, {});
    isActive = true;
    SetCancelPanelShown(true);
}

void QX5_UI_ContextMenuManager::CloseContextMenu()
{
    I_QX5_UI_ContextMenu* menu = currentContextMenu.Get();
    if (!menu)
        return;
    menu->Close();
    currentContextMenu = nullptr;
    isActive = false;
    SetCancelPanelShown(false);
}

void QX5_UI_ContextMenuManager::SetCancelPanelShown(bool shown)
{
    if (QX5_UI_PanelCancel* panel = panelCancel.Get())
        panel->Owner().SetActive(shown);
}
