#pragma once
// QX5_DragBlock: drags an ordinary block (simple, condition, loop) between bodies and the
// environment, with the ghost block showing where it would land.
//
// Frame table of a drag:
//   drag frame N        a spot detection is scheduled for the end of N (at most one pending)
//   end of N            the block leaves its place for the container, taking what is nested
//                       in it; the closest spot within detectionDistance places or hides the
//                       ghost and sets CurrentSpot
//   release             body spot: first child of the body; outer area: right after that
//                       block; no spot: loose in the environment under the pointer, or
//                       destroyed when released outside it
#include "editor/qx5_drag_base.h"
#include "engine/routine.h"
#include "model/i_qx5_spot.h"

class QX5_DragBlock : public QX5_DragBlockKind {
public:
    QX5_COMPONENT(QX5_DragBlock)

    void OnDisabled() override { _isDetectingSpot = false; }

    void OnDrag() override;
    void OnPointerUp() override;

private:
    qx5::Routine DetectSpotAtEndOfFrame();
    // Ghost placement for the spot the search found (none hides it).
    void PlaceGhost(I_QX5_Spot* spot);

    bool _isDetectingSpot { false };
};
