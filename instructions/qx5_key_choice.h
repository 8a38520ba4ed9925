#pragma once
// QX5_KeyChoice: the key dropdown of the key trigger and the key operation. It lists every key
// name in code order; the chosen name is the block's value and what a saved program stores.
//
// At the block's first frame Start() fills the dropdown, selects "A", reads the key and then
// follows every later choice (by the player or by a loaded program).
#include "engine/key_code.h"
#include "engine/ref.h"

#include <string>
#include <vector>

namespace qx5 {
class CloneMap;
class Dropdown;
}
class QX5_InstructionBase;

class QX5_KeyChoice {
public:
    // Every key name, in code order (the dropdown's options).
    [[nodiscard]] static const std::vector<std::string>& KeyNames();

    void Start(QX5_InstructionBase& instruction);
    // One option per key name, then the caption shows the selection.
    void PopulateDropdown();
    // The key named by the string value of section-0 input 0; A when it names no key.
    void ParseKeyCode(QX5_InstructionBase& instruction);

    [[nodiscard]] qx5::KeyCode Key() const { return _key; }
    [[nodiscard]] qx5::Dropdown* Dropdown() const { return _dropdown.Get(); }
    void RemapReferences(const qx5::CloneMap& map);

private:
    qx5::Ref<qx5::Dropdown> _dropdown;
    qx5::KeyCode _key { qx5::KeyCode::A };
};
