#pragma once
// Role of a context menu: a small panel opened at the pointer for one target.
#include "model/qx5_text.h"

#include <optional>
#include <span>
#include <string>

namespace qx5 {
class GameObject;
}

class I_QX5_UI_ContextMenu {
public:
    virtual ~I_QX5_UI_ContextMenu() = default;

    // The menu's title text; none when the menu has no text widget there.
    [[nodiscard]] virtual std::optional<QX5_Text>& Title() = 0;
    // Shows the menu for target.
    virtual void Open(qx5::GameObject& target, std::span<const std::string> options) = 0;
    // Forgets the target and hides the menu.
    virtual void Close() = 0;
};
