#pragma once
// Role of the context-menu manager as the model and the drag-and-drop side see it: whether a menu is open,
// and opening menu n for a target. The editor UI implements it; lower layers hold only the role
// so that nothing includes upwards.
#include "engine/ref.h"

#include <span>
#include <string>

namespace qx5 {
class GameObject;
}

class I_QX5_UI_ContextMenuManager {
public:
    virtual ~I_QX5_UI_ContextMenuManager() = default;

    // A menu is open; while it is, the pointer drags nothing.
    [[nodiscard]] virtual bool IsActive() const = 0;
    // Opens menu menuIndex for target unless a menu is already open.
    virtual void OpenContextMenu(int menuIndex, qx5::GameObject& target, std::span<const std::string> options) = 0;
    virtual void CloseContextMenu() = 0;

    // The manager created last; none when the scene has none.
    static qx5::Ref<I_QX5_UI_ContextMenuManager> current;
};
