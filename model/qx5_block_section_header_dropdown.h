#pragma once
// QX5_BlockSectionHeader_Dropdown: a choice in a header. The value is the selected option's
// text, held and refreshed when the choice changes; without options it is the empty text.
//
//   enabled      refresh, then follow the dropdown's value-changed event
//   first frame  fit the width to the caption (the resizer on the object), then refresh
//   disabled     every value-changed listener of the dropdown is removed, also those other
//                components added; they are not added again when it is enabled again
#include "engine/component.h"
#include "model/i_qx5_block_section_header_input.h"
#include "model/i_qx5_block_section_header_item.h"

namespace qx5 {
class Dropdown;
class RectTransform;
}

class QX5_BlockSectionHeader_Dropdown : public qx5::Component,
                                        public I_QX5_BlockSectionHeaderItem,
                                        public I_QX5_BlockSectionHeaderInput {
public:
    QX5_COMPONENT(QX5_BlockSectionHeader_Dropdown)

    void OnCreated() override;
    void OnEnabled() override;
    void OnFirstFrame() override;
    void OnDisabled() override;
    void RemapReferences(const qx5::CloneMap& map) override;

    [[nodiscard]] qx5::GameObject& Transform() override { return Owner(); }
    [[nodiscard]] qx5::Vector2 Size() override;
    [[nodiscard]] I_QX5_Spot* Spot() override { return _spot.Get(); }
    [[nodiscard]] float FloatValue() override { return _inputValues.floatValue; }
    [[nodiscard]] std::string StringValue() override { return _inputValues.stringValue; }
    [[nodiscard]] QX5_InputValues InputValues() override { return _inputValues; }
    // Reads the selected option's text by the number rule. Throws IndexOutOfRange when the
    // selection lies beyond the options.
    void UpdateValues() override;

    [[nodiscard]] qx5::Dropdown* GetDropdown() const { return _dropdown.Get(); }

private:
    qx5::Ref<qx5::Dropdown> _dropdown;
    qx5::Ref<qx5::RectTransform> _rectTransform;
    qx5::Ref<I_QX5_Spot> _spot;
    QX5_InputValues _inputValues;
};
