#pragma once
// QX5_BlockSectionHeader_VariableLabel: the input that shows a variable's name. Its value is
// the name, always as text, even when the name reads like a number.
#include "engine/component.h"
#include "model/i_qx5_block_section_header_input.h"
#include "model/i_qx5_block_section_header_item.h"
#include "model/qx5_text.h"

#include <optional>

namespace qx5 {
class RectTransform;
}

class QX5_BlockSectionHeader_VariableLabel : public qx5::Component,
                                             public I_QX5_BlockSectionHeaderItem,
                                             public I_QX5_BlockSectionHeaderInput {
public:
    QX5_COMPONENT(QX5_BlockSectionHeader_VariableLabel)

    void OnCreated() override;
    // Values are refreshed each time the label is enabled.
    void OnEnabled() override;
    void RemapReferences(const qx5::CloneMap& map) override;

    [[nodiscard]] qx5::GameObject& Transform() override { return Owner(); }
    [[nodiscard]] qx5::Vector2 Size() override;
    [[nodiscard]] I_QX5_Spot* Spot() override { return _spot.Get(); }
    [[nodiscard]] float FloatValue() override { return _inputValues.floatValue; }
    [[nodiscard]] std::string StringValue() override { return _inputValues.stringValue; }
    [[nodiscard]] QX5_InputValues InputValues() override { return _inputValues; }
    // (the label's text, 0, text).
    void UpdateValues() override;

private:
    std::optional<QX5_Text> _text;
    qx5::Ref<qx5::RectTransform> _rectTransform;
    qx5::Ref<I_QX5_Spot> _spot;
    QX5_InputValues _inputValues;
};
