#pragma once
// QX5_BlockOperations: the editor's changes to the block tree besides dragging (the block
// menu's duplicate and delete, the palette's pictures of blocks). Static, no state.
//
// Duplicating goes through the code file's block-to-tree and tree-to-block conversions, so a
// duplicate is exactly what saving and loading the block would give, settled over the same
// frame ends; this is the model's one call into the persistence layer.
class I_QX5_Block;

namespace qx5 {
class GameObject;
}

class QX5_BlockOperations {
public:
    QX5_BlockOperations() = delete;

    // A copy of block with everything nested in it, loose in block's environment, 10 world
    // units right of and 10 above the original. A copied trigger's stack is registered with
    // the execution manager once. Throws MissingReference outside an environment. None when
    // the block's template no longer exists.
    static I_QX5_Block* DuplicateBlock(I_QX5_Block& block);
    // Destroys the block with its tree at the end of the frame. A trigger is deactivated at
    // once first, which takes its stack out of the execution manager before the destruction.
    static void RemoveBlock(I_QX5_Block& block);
    // Turns a block copy into a picture of itself: header items, sections, bodies, headers,
    // the outer-area object, spots, then the block object's drag behaviour, instruction,
    // layout, block and stack are destroyed at once. Objects, images and texts stay.
    static void RemoveEngineComponents(qx5::GameObject& blockTransform);
};
