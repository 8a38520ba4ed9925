#pragma once
// QX5_DragOperation: drags an operation block (variables too) into and out of header inputs.
//
// Frame table:
//   first drag frame   pulled out of an input: the hidden input shows again at once, where
//                      the operation stood; the operation moves into the container
//   every drag frame   the closest input spot within 40 px lights its outline and becomes
//                      CurrentSpot (handled at once, not at the end of the frame)
//   release            on an input: the operation takes the input's place in the header and
//                      the input hides until it leaves; otherwise loose in the environment, or
//                      destroyed outside it
//   disabled           the covered input shows again; unless dragged, the operation's own
//                      object is deactivated too
#include "editor/qx5_drag_base.h"
#include "model/i_qx5_spot.h"

class QX5_SpotBlockInput;

class QX5_DragOperation : public QX5_DragBlockKind {
public:
    QX5_COMPONENT(QX5_DragOperation)

    void OnDisabled() override;
    void RemapReferences(const qx5::CloneMap& map) override;

    void OnDrag() override;
    void OnPointerUp() override;

    // The input this operation covers, or none.
    [[nodiscard]] I_QX5_Spot* UsedSpot() const { return _usedSpot.Get(); }

    // Radius of the input search, screen pixels.
    static constexpr float kInputDetectionDistance = 40;

private:
    void RestoreUsedInput();
    void HighlightTarget(I_QX5_Spot* spot);

    qx5::Ref<I_QX5_Spot> _usedSpot;
};
