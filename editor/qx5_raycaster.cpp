#include "editor/qx5_raycaster.h"

#include "editor/qx5_drag_drop_manager.h"
#include "editor/qx5_spot_block_body.h"
#include "editor/qx5_spot_outer_area.h"
#include "engine/game_object.h"
#include "model/i_qx5_block.h"
#include "model/i_qx5_drag.h"
#include "model/i_qx5_spot.h"
#include "ui/graphic_raycaster.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace qx5;

namespace {

// Spots of the dragged object and of everything nested in it never qualify.
bool BelongsToDrag(I_QX5_Spot& spot, I_QX5_Drag& drag)
{
    I_QX5_Drag* owner = spot.Transform().GetComponentInParent<I_QX5_Drag>();
    if (!owner)
        return false;
    if (owner == &drag)
        return true;
    const auto* travelling = drag.ChildBlocks();
    I_QX5_Block* block = owner->Block();
    return travelling && block && std::ranges::any_of(*travelling, [block](auto& ref) { return ref.Get() == block; });
}

bool AcceptsBlocks(I_QX5_Spot& spot)
{
    if (dynamic_cast<QX5_SpotBlockBody*>(&spot))
        return true;
    // The outer area of a loose top-level block never takes blocks.
    I_QX5_Block* block = dynamic_cast<QX5_SpotOuterArea*>(&spot) ? spot.Block() : nullptr;
    return block && block->ParentSection();
}

} // namespace

void QX5_Raycaster::OnCreated()
{
    _dragDropManager = GetComponent<QX5_DragDropManager>();
}

void QX5_Raycaster::RemapReferences(const CloneMap& map)
{
    map.Remap(_dragDropManager);
    for (auto& raycaster : m_Raycasters)
        map.Remap(raycaster);
}

const std::vector<RaycastResult>& QX5_Raycaster::RaycastAll(Vector2 position)
{
    m_PointerEventData.clear();
    for (auto& raycaster : m_Raycasters)
        if (GraphicRaycaster* canvas = raycaster.Get(); canvas && canvas->IsActiveAndEnabled())
            canvas->Raycast(position, m_PointerEventData);
    return m_PointerEventData;
}

I_QX5_Drag* QX5_Raycaster::GetDragAtPosition(Vector2 position)
{
    for (const RaycastResult& hit : RaycastAll(position))
        if (I_QX5_Drag* drag = hit.gameObject->GetComponentInParent<I_QX5_Drag>())
            return drag;
    return nullptr;
}

I_QX5_Spot* QX5_Raycaster::GetSpotAtPosition(Vector2 position)
{
    for (const RaycastResult& hit : RaycastAll(position))
        if (hit.gameObject->ActiveInHierarchy())
            if (I_QX5_Spot* spot = hit.gameObject->GetComponent<I_QX5_Spot>())
                return spot;
    return nullptr;
}

I_QX5_Spot* QX5_Raycaster::GetSpotAtPositionBehind(Vector2 position, const GameObject& behind)
{
    for (const RaycastResult& hit : RaycastAll(position))
        if (hit.gameObject != &behind && !hit.gameObject->IsChildOf(behind) && hit.gameObject->ActiveInHierarchy())
            if (I_QX5_Spot* spot = hit.gameObject->GetComponent<I_QX5_Spot>())
                return spot;
    return nullptr;
}

namespace {

// The scan shared by both searches, with the kind test inlined for the block search.
template<class IsCandidate>
I_QX5_Spot* ClosestSpot(QX5_DragDropManager& manager, I_QX5_Drag& drag, float maxDistance, const IsCandidate& isCandidate)
{
    Vector2 rayPoint = drag.RayPoint();
    // Squared distances reject the far spots without a square root; a spot that passes (with
    // slack for rounding) is compared by its true distance, as the rule states it.
    float reachSquared = maxDistance * maxDistance * 1.0001f + 1e-6f;
    I_QX5_Spot* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const QX5_DragDropManager::PlacedSpot& placed : manager.PlacedSpots()) {
        // Distance first: it is the cheap test, and the others only matter for a spot that
        // would win. The outcome is the same as testing in any order.
        Vector2 offset = placed.dropPosition - rayPoint;
        float squared = offset.x * offset.x + offset.y * offset.y;
        if (squared > reachSquared)
            continue;
        float distance = std::sqrt(squared);
        if (!(distance < bestDistance && distance <= maxDistance))
            continue;
        I_QX5_Spot& spot = *placed.spot;
        if (!spot.Transform().ActiveInHierarchy() || !isCandidate(spot) || BelongsToDrag(spot, drag))
            continue;
        best = &spot;
        bestDistance = distance;
    }
    return best;
}

} // namespace

I_QX5_Spot* QX5_Raycaster::FindClosestSpotForBlock(I_QX5_Drag& drag, float maxDistance)
{
    if (!_dragDropManager)
        return nullptr;
    return ClosestSpot(*_dragDropManager, drag, maxDistance, AcceptsBlocks);
}

I_QX5_Spot* QX5_Raycaster::FindClosestSpotMatching(I_QX5_Drag& drag, float maxDistance,
    const std::function<bool(I_QX5_Spot&)>& isCandidate)
{
    if (!_dragDropManager)
        return nullptr;
    return ClosestSpot(*_dragDropManager, drag, maxDistance, isCandidate);
}
