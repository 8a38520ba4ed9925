#pragma once
// QX5_BlockSectionHeader_Label: a fixed text in a header row. An item, not an input.
#include "engine/component.h"
#include "model/i_qx5_block_section_header_item.h"
#include "model/qx5_text.h"

#include <optional>

namespace qx5 {
class RectTransform;
}

class QX5_BlockSectionHeader_Label : public qx5::Component, public I_QX5_BlockSectionHeaderItem {
public:
    QX5_COMPONENT(QX5_BlockSectionHeader_Label)

    void OnCreated() override;
    void RemapReferences(const qx5::CloneMap& map) override;

    [[nodiscard]] qx5::GameObject& Transform() override { return Owner(); }
    // Size of its rect, canvas units.
    [[nodiscard]] qx5::Vector2 Size() override;

    // The label's text, through whichever text widget it uses.
    [[nodiscard]] QX5_Text& Text();

private:
    std::optional<QX5_Text> _text;
    qx5::Ref<qx5::RectTransform> _rectTransform;
};
