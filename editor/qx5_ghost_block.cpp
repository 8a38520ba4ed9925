/*
 * Looks up the layout once at creation; section, drag and stack come through setters, and cloning
 * remaps all four.
 */
#include "editor/qx5_ghost_block.h"

#include "engine/game_object.h"
#include "model/i_qx5_block_layout.h"

using namespace qx5;

void QX5_GhostBlock::OnCreated()
{
    _layout = GetComponent<I_QX5_BlockLayout>();
}

void QX5_GhostBlock::RemapReferences(const CloneMap& map)
{
    map.Remap(_layout);
    map.Remap(_parentSection);
    map.Remap(_drag);
    map.Remap(_blocksStack);
}
