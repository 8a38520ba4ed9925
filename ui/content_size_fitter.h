#pragma once
// ContentSizeFitter: sizes its own rect, per axis, to the min or preferred size its object
// reports (a text's measured size, a layout group's sum of children).
#include "ui/layout_interfaces.h"

namespace qx5 {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter final : public Component, public ILayoutSelfController {
public:
    QX5_COMPONENT(ContentSizeFitter)

    [[nodiscard]] FitMode HorizontalFit() const { return _horizontalFit; }
    [[nodiscard]] FitMode VerticalFit() const { return _verticalFit; }
    void SetHorizontalFit(FitMode fit) { _horizontalFit = fit; }
    void SetVerticalFit(FitMode fit) { _verticalFit = fit; }

    void SetLayoutHorizontal() override { FitAlongAxis(Axis::Horizontal); }
    void SetLayoutVertical() override { FitAlongAxis(Axis::Vertical); }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void FitAlongAxis(Axis axis);

    FitMode _horizontalFit { FitMode::Unconstrained };
    FitMode _verticalFit { FitMode::Unconstrained };
};

} // namespace qx5
