#pragma once
// QX5_BlockSectionHeader_InputField: a typed value in a header. The value is held and
// refreshed when an edit ends, so typing without ending the edit leaves the previous value
// in effect.
//
//   enabled      refresh, then follow the field's end-of-edit event
//   first frame  refresh
//   disabled     every end-of-edit listener of the field is removed
#include "engine/component.h"
#include "model/i_qx5_block_section_header_input.h"
#include "model/i_qx5_block_section_header_item.h"

namespace qx5 {
class InputField;
class RectTransform;
}

class QX5_BlockSectionHeader_InputField : public qx5::Component,
                                          public I_QX5_BlockSectionHeaderItem,
                                          public I_QX5_BlockSectionHeaderInput {
public:
    QX5_COMPONENT(QX5_BlockSectionHeader_InputField)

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
    // Reads the field's text by the number rule.
    void UpdateValues() override;
    // Takes text's reading (a text read before is not read again). A template reads its field's
    // text once, so each copy finds its values current when it is enabled.
    void ReadValuesOf(const std::string& text);

    [[nodiscard]] qx5::InputField* Field() const { return _inputField.Get(); }

private:
    qx5::Ref<qx5::InputField> _inputField;
    qx5::Ref<qx5::RectTransform> _rectTransform;
    qx5::Ref<I_QX5_Spot> _spot;
    QX5_InputValues _inputValues;
};
