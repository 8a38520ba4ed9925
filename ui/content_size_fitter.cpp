/*
 * Sizes its own rect to the minimum or preferred size of its layout, one axis per call, and is
 * registered with LayoutRebuilder while enabled.
 */
#include "ui/content_size_fitter.h"

#include "ui/layout_rebuilder.h"
#include "ui/layout_utility.h"

namespace qx5 {

void ContentSizeFitter::OnEnabled() { LayoutRebuilder::RegisterController(*this, _controllerSlot); }
void ContentSizeFitter::OnDisabled() { LayoutRebuilder::UnregisterController(*this, _controllerSlot); }

void ContentSizeFitter::FitAlongAxis(Axis axis)
{
    FitMode fit = axis == Axis::Horizontal ? _horizontalFit : _verticalFit;
    RectTransform* rect = RectTransform::Of(Owner());
    if (fit == FitMode::Unconstrained || !rect)
        return;
    float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis) : LayoutUtility::GetPreferredSize(*rect, axis);
    // Fitting runs every frame and mostly finds the size in place; an unchanged set would still
    // mark every rect for re-syncing.
    rect->SyncChain();
    const RectTransform* parent = rect->ParentRect();
    Rect parentRect = parent ? parent->GetRectUnchecked() : Rect {};
    float parentSize = axis == Axis::Horizontal ? parentRect.width : parentRect.height;
    // The size delta is what the anchors do not already cover: for size 120 in a parent 200 wide
    // with anchors at 0.25 and 0.75, it is 120 - 100 = 20. Without a parent rect it is the size
    // itself.
    float sizeDelta = size - parentSize * (AxisOf(rect->AnchorMax(), axis) - AxisOf(rect->AnchorMin(), axis));
    if (AxisOf(rect->SizeDelta(), axis) == sizeDelta)
        return;
    rect->SetSizeWithCurrentAnchors(axis, size);
}

} // namespace qx5
