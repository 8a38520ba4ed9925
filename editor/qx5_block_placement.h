#pragma once
// QX5_BlockPlacement: puts the pieces of every working block where the sizes of the block
// layout say they go. The layout passes set sizes only; this places, in canvas units:
//   sections     top to bottom inside the block, from its top-left corner
//   header       at the top of its section, the body right under it
//   items        left to right, the first 15 in from the header's left edge, 15 apart,
//                centred on the header's height
//   child blocks top to bottom inside the body, 20 in from its left edge (the arm of the C);
//                each advances the next by its height less 10, so neighbours overlap by their
//                10-unit notch; the first overlaps the header's notch, the last the foot
//   outer area   right under the last section
// Top-level blocks (in an environment or in the container of dragged objects) keep the place
// the player gave them.
//
// Frame table: every frame in the late phase, after or before the blocks' own passes (the order
// among late steps is not fixed), so a piece sits right at most one frame after its size changes.
// The frame's placement is skipped while nothing it reads (rects, the tree, the blocks' lists)
// has changed since the last one started; PlaceAll itself always runs.
#include "engine/component.h"
#include "model/i_qx5_programming_env.h"

#include <vector>

class I_QX5_Block;
class I_QX5_ProgrammingEnv;
class QX5_DragDropManager;

class QX5_BlockPlacement : public qx5::Component {
public:
    QX5_COMPONENT(QX5_BlockPlacement)

    void OnFirstFrame() override;
    void OnLateFrame() override;

    // Places every block under the environments and the container of dragged objects.
    void PlaceAll();
    // Places the inside of one block and of every block nested in it.
    static void PlaceBlock(I_QX5_Block& block);

    static constexpr float kItemMargin = 15;
    static constexpr float kBodyIndent = 20;
    static constexpr float kNotch = 10;

private:
    static void PlaceChildrenOf(qx5::GameObject& root);

    std::vector<qx5::Ref<I_QX5_ProgrammingEnv>> _environments;
    qx5::Ref<QX5_DragDropManager> _dragDropManager;
    // detail::LayoutInputsEpoch as the last PlaceAll started; 0: none yet.
    std::uint64_t _placedEpoch { 0 };
};
