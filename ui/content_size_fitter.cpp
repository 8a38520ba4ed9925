#include "ui/content_size_fitter.h"

#include "ui/layout_rebuilder.h"
#include "ui/layout_utility.h"

namespace qx5 {

void ContentSizeFitter::OnEnabled() { LayoutRebuilder::RegisterController(*this); }
void ContentSizeFitter::OnDisabled() { LayoutRebuilder::UnregisterController(*this); }

void ContentSizeFitter::FitAlongAxis(Axis axis)
{
    FitMode fit = axis == Axis::Horizontal ? _horizontalFit : _verticalFit;
    RectTransform* rect = RectTransform::Of(Owner());
    if (fit == FitMode::Unconstrained || !rect)
        return;
    float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis) : LayoutUtility::GetPreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(axis, size);
}

} // namespace qx5
