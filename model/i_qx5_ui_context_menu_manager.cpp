/*
 * Defines the one shared slot holding the current manager, initially empty.
 */
#include "model/i_qx5_ui_context_menu_manager.h"

qx5::Ref<I_QX5_UI_ContextMenuManager> I_QX5_UI_ContextMenuManager::current;
