#pragma once
// QX5_BlockVerticalLayout: sizes a block from its sections, one under the other. It sits on
// every block object and on the ghost block.
//
// Frame table:
//   creation       Initialize: the sections are the direct children that carry one
//   first frame    pivot to the top-left corner, one pass
//   every frame    one pass in the late phase; the block's own rect follows its sections one
//                  pass later, and a change deep in a nest reaches the outermost block within a
//                  few frames. The frame's pass is skipped while nothing it reads (rects, the
//                  tree, the colour) has changed since the last one started; UpdateLayout
//                  itself always runs
#include "engine/component.h"
#include "model/i_qx5_block_layout.h"

class QX5_BlockVerticalLayout final : public qx5::Component, public I_QX5_BlockLayout {
public:
    QX5_COMPONENT(QX5_BlockVerticalLayout)
    explicit QX5_BlockVerticalLayout(qx5::Color color = qx5::Color::White()) : blockColor(color) { }

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnLateFrame() override;
    void RemapReferences(const qx5::CloneMap& map) override;

    // --- I_QX5_BlockLayout ---
    [[nodiscard]] qx5::RectTransform* RectTransform() override { return _rectTransform.Get(); }
    void SetRectTransform(qx5::RectTransform* rectTransform) override { _rectTransform = rectTransform; }
    [[nodiscard]] const std::vector<qx5::Ref<I_QX5_BlockSection>>& SectionsArray() const override { return _sectionsArray; }
    [[nodiscard]] qx5::Color Color() const override { return blockColor; }
    void SetColor(qx5::Color color) override { blockColor = color; }
    // (widest section, sum of the sections' heights), canvas units; (0, 0) without sections.
    [[nodiscard]] qx5::Vector2 Size() override;
    // The block rect takes Size as it stands, then every section runs its pass.
    void UpdateLayout() override;

    // Collects the sections and the block's own rect.
    void Initialize();

    // Applied to the header and body images on every pass.
    qx5::Color blockColor { qx5::Color::White() };

private:
    qx5::Ref<qx5::RectTransform> _rectTransform;
    std::vector<qx5::Ref<I_QX5_BlockSection>> _sectionsArray;
    // detail::LayoutInputsEpoch and the colour as the last pass started; 0: no pass yet.
    std::uint64_t _passedEpoch { 0 };
    qx5::Color _passedColor;
};
