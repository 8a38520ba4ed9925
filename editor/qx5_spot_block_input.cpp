/*
 * Extends the block spot with an outline that can be switched on and off.
 */
#include "editor/qx5_spot_block_input.h"

#include "engine/game_object.h"
#include "ui/shadow.h"

using namespace qx5;

void QX5_SpotBlockInput::OnCreated()
{
    QX5_SpotBlockBase::OnCreated();
    // An outline that is already set is kept; the look-up only fills an empty reference.
    if (!outline)
        outline = GetComponent<Outline>();
}

void QX5_SpotBlockInput::RemapReferences(const CloneMap& map)
{
    QX5_SpotBlockBase::RemapReferences(map);
    map.Remap(outline);
}

void QX5_SpotBlockInput::SetOutlineActive(bool active)
{
    if (Outline* effect = outline.Get())
        effect->SetEnabled(active);
}
