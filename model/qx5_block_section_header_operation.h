#pragma once
// QX5_BlockSectionHeader_Operation: sits on an operation block's own object, so that the block,
// once dropped into a header, is an item and an input of that header. Nothing is held: every
// read runs the operation, so nested operations are evaluated afresh at every step.
#include "engine/component.h"
#include "model/i_qx5_block_section_header_input.h"
#include "model/i_qx5_block_section_header_item.h"

namespace qx5 {
class RectTransform;
}
class I_QX5_Block;
class I_QX5_Instruction;

class QX5_BlockSectionHeader_Operation : public qx5::Component,
                                         public I_QX5_BlockSectionHeaderItem,
                                         public I_QX5_BlockSectionHeaderInput {
public:
    QX5_COMPONENT(QX5_BlockSectionHeader_Operation)

    void OnCreated() override;
    void RemapReferences(const qx5::CloneMap& map) override;

    [[nodiscard]] qx5::GameObject& Transform() override { return Owner(); }
    // The operation block's rect, which its own layout sizes.
    [[nodiscard]] qx5::Vector2 Size() override;
    // Operations take no drops.
    [[nodiscard]] I_QX5_Spot* Spot() override { return nullptr; }
    // Runs the operation and reads the result by the number rule (0 when it is text).
    [[nodiscard]] float FloatValue() override;
    // Runs the operation.
    [[nodiscard]] std::string StringValue() override;
    // Runs the operation twice: once for the text, once for the number.
    [[nodiscard]] QX5_InputValues InputValues() override;
    // Runs the operation once.
    [[nodiscard]] QX5_InputValues ReadValuesOnce() override;
    void UpdateValues() override;

    [[nodiscard]] I_QX5_Block* Block() const { return _block.Get(); }

private:
    [[nodiscard]] I_QX5_Instruction& RequireInstruction();

    qx5::Ref<I_QX5_Block> _block;
    qx5::Ref<I_QX5_Instruction> _instruction;
    qx5::Ref<qx5::RectTransform> _rectTransform;
    // Whether the last number reading failed.
    bool _isText { true };
};
