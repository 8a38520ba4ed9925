#pragma once
// VariableMenu: rename or delete a variable from its palette panel, opened by a right click or
// a long press on the panel.
//
//   right button down on a variable's panel                   opens for that variable
//   primary button (or finger) held longPressSeconds on it, moving less than moveTolerancePx
//                                                             opens for that variable
//   "Rename"   the store renames it to the "Name" field's text (blocks follow); a name that
//              is taken keeps the menu open with a note
//   "Delete"   unused: deleted at once; used by blocks in the area: asks first ("Confirm"),
//              and "Yes" deletes the variable with those blocks, "No" keeps everything
//   "Cancel", or a tap anywhere else                          closes
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

#include <string>

namespace qx5 {
class InputField;
class Text;
}

class VariableMenu final : public qx5::Component {
public:
    QX5_COMPONENT(VariableMenu)

    void OnFrame() override;
    void RemapReferences(const qx5::CloneMap& map) override;

    [[nodiscard]] bool IsOpen() const;
    [[nodiscard]] bool IsAsking() const;
    [[nodiscard]] const std::string& Variable() const { return _variable; }
    // The variable whose palette panel is at a screen point; none (false) elsewhere.
    [[nodiscard]] bool VariableAt(qx5::Vector2 screenPx, std::string& variable) const;
    void Open(const std::string& variable, qx5::Vector2 screenPx);
    void Close();
    void Rename();
    void Delete();
    void ConfirmDelete();

    // Set in the scene: the menu's root (inactive when closed), its "Panel" with the "Title"
    // text and the "Name" field, and the "Confirm" panel with its "Question" text.
    qx5::Ref<qx5::GameObject> menu;
    qx5::Ref<qx5::GameObject> panel;
    qx5::Ref<qx5::GameObject> confirm;
    qx5::Ref<qx5::Text> title;
    qx5::Ref<qx5::Text> question;
    qx5::Ref<qx5::InputField> nameField;
    bool chinese { false };
    float longPressSeconds { 0.6f };
    float moveTolerancePx { 8 };

private:
    void Ask(int blocks);

    std::string _variable;
    bool _pressing { false };
    std::string _pressedVariable;
    qx5::Vector2 _pressPx {};
    float _heldSeconds { 0 };
};
