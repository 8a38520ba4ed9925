#include "editor/qx5_drag_block.h"

#include "editor/i_qx5_raycaster.h"
#include "editor/qx5_drag_drop_manager.h"
#include "editor/qx5_spot_block_body.h"
#include "editor/qx5_spot_outer_area.h"
#include "engine/game_object.h"
#include "model/i_qx5_block.h"
#include "model/i_qx5_block_section.h"
#include "model/i_qx5_programming_env.h"

using namespace qx5;

namespace {

void ShowGhost(GameObject& ghost, GameObject& parent)
{
    ghost.SetParent(&parent);
    ghost.SetLocalScale(Vector3::One());
    ghost.SetActive(true);
}

// Puts object right after target among target's siblings, wherever it stood before.
void PlaceRightAfter(GameObject& object, GameObject& target)
{
    // Parent first: sibling indices count within one parent, so they can be compared only
    // afterwards.
    object.SetParent(target.Parent());
    int targetIndex = target.SiblingIndex();
    // Leaving a place before the target shifts the target down by one: from 0 with the target at
    // 2, the target ends at 1 and index 2 is right after it. From 4, the target stays at 2 and the
    // object takes 3.
    object.SetSiblingIndex(object.SiblingIndex() < targetIndex ? targetIndex : targetIndex + 1);
}

} // namespace

void QX5_DragBlock::OnDrag()
{
    if (!_isDetectingSpot)
        StartRoutine(DetectSpotAtEndOfFrame());
}

Routine QX5_DragBlock::DetectSpotAtEndOfFrame()
{
    _isDetectingSpot = true;
    co_await EndOfFrame {};
    MoveToContainer();
    QX5_DragDropManager* manager = _dragDropManager.Get();
    I_QX5_Raycaster* raycaster = manager ? manager->Raycaster() : nullptr;
    if (raycaster)
        PlaceGhost(raycaster->FindClosestSpotForBlock(*this, manager->detectionDistance));
    _isDetectingSpot = false;
}

void QX5_DragBlock::PlaceGhost(I_QX5_Spot* spot)
{
    QX5_DragDropManager& manager = *_dragDropManager;
    GameObject* ghost = manager.GhostBlockTransform();
    if (!ghost)
        return;
    // The cast of a null spot is null, so finding nothing falls through to hiding the ghost; the
    // block test keeps a block out of its own body.
    if (dynamic_cast<QX5_SpotBlockBody*>(spot) && spot->Block() != Block()) {
        ShowGhost(*ghost, spot->Transform());
        ghost->SetAsFirstSibling();
        manager.SetCurrentSpot(spot);
        return;
    }
    if (dynamic_cast<QX5_SpotOuterArea*>(spot) && spot->Block()) {
        GameObject& target = spot->Block()->Transform();
        if (GameObject* body = target.Parent()) {
            ShowGhost(*ghost, *body);
            PlaceRightAfter(*ghost, target);
            // The body grows in this frame, not one layout pass later.
            if (I_QX5_BlockSection* section = spot->Block()->ParentSection())
                section->UpdateLayout();
            manager.SetCurrentSpot(spot);
            return;
        }
    }
    ghost->SetActive(false);
    if (I_QX5_ProgrammingEnv* env = manager.ProgrammingEnv())
        ghost->SetParent(&env->Transform());
    manager.SetCurrentSpot(nullptr);
}

void QX5_DragBlock::OnPointerUp()
{
    QX5_DragDropManager& manager = *_dragDropManager;
    I_QX5_Spot* spot = manager.CurrentSpot();
    // The last look may have found nothing only because the ghost it had just taken away had
    // pushed the blocks below it down: where they stand now decides, or a block let go right
    // over a body would stay loose there, looking attached.
    if (I_QX5_Raycaster* raycaster = manager.Raycaster(); !spot && raycaster)
        spot = raycaster->FindClosestSpotForBlock(*this, manager.detectionDistance);
    if (dynamic_cast<QX5_SpotBlockBody*>(spot)) {
        Owner().SetParent(&spot->Transform());
        Owner().SetSiblingIndex(0);
    } else if (spot && spot->Block() && spot->Block()->Transform().Parent()) {
        PlaceRightAfter(Owner(), spot->Block()->Transform());
    } else {
        manager.DropOnEnvironmentOrDestroy(Owner());
    }
    manager.SetCurrentSpot(nullptr);
}
