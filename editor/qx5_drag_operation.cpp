/*
 * Moves an operation block between header inputs and the drag container. Each drag frame stores
 * the closest input as the manager's CurrentSpot through HighlightTarget, and OnPointerUp reads
 * only that stored spot, so a release lands on whatever was lit last. _usedSpot links one drop to
 * the next drag: set when an input is covered, it is cleared once that input shows again.
 */
#include "editor/qx5_drag_operation.h"

#include "editor/i_qx5_raycaster.h"
#include "editor/qx5_drag_drop_manager.h"
#include "editor/qx5_spot_block_input.h"
#include "engine/game_object.h"

using namespace qx5;

namespace {

void SetOutline(I_QX5_Spot* spot, bool active)
{
    if (auto* input = CachedCast<QX5_SpotBlockInput>(spot))
        input->SetOutlineActive(active);
}

} // namespace

void QX5_DragOperation::RemapReferences(const CloneMap& map)
{
    QX5_DragBlockKind::RemapReferences(map);
    map.Remap(_usedSpot);
}

void QX5_DragOperation::OnDisabled()
{
    if (I_QX5_Spot* spot = _usedSpot.Get()) {
        // Unlike RestoreUsedInput, this leaves the input's sibling index alone.
        spot->Transform().SetActive(true);
        _usedSpot = nullptr;
    }
    if (!IsInContainer())
        Owner().SetActive(false);
}

void QX5_DragOperation::RestoreUsedInput()
{
    I_QX5_Spot* spot = _usedSpot.Get();
    if (!spot)
        return;
    GameObject& input = spot->Transform();
    input.SetSiblingIndex(Owner().SiblingIndex());
    input.SetActive(true);
    _usedSpot = nullptr;
}

void QX5_DragOperation::OnDrag()
{
    // Must come before MoveToContainer: the input takes over the sibling index the operation still
    // has in the header.
    RestoreUsedInput();
    MoveToContainer();
    QX5_DragDropManager* manager = _dragDropManager.Get();
    I_QX5_Raycaster* raycaster = manager ? manager->Raycaster() : nullptr;
    if (raycaster)
        HighlightTarget(raycaster->FindClosestSpotOfType<QX5_SpotBlockInput>(*this, kInputDetectionDistance));
}

void QX5_DragOperation::HighlightTarget(I_QX5_Spot* spot)
{
    QX5_DragDropManager& manager = *_dragDropManager;
    I_QX5_Spot* previous = manager.CurrentSpot();
    if (previous && previous != spot)
        SetOutline(previous, false);
    // A null spot is stored too, so dragging out of range makes a release fall through to the
    // environment.
    manager.SetCurrentSpot(spot);
    if (spot)
        SetOutline(spot, true);
}

void QX5_DragOperation::OnPointerUp()
{
    QX5_DragDropManager& manager = *_dragDropManager;
    I_QX5_Spot* spot = manager.CurrentSpot();
    if (!spot) {
        manager.DropOnEnvironmentOrDestroy(Owner());
        return;
    }
    GameObject& input = spot->Transform();
    // Read before the operation joins the same parent, so it is the input's own place.
    int index = input.SiblingIndex();
    Owner().SetParent(input.Parent());
    Owner().SetSiblingIndex(index);
    SetOutline(spot, false);
    _usedSpot = spot;
    input.SetActive(false);
    manager.SetCurrentSpot(nullptr);
}
