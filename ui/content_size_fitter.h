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
    void SetHorizontalFit(FitMode fit) { Update(_horizontalFit, fit); }
    void SetVerticalFit(FitMode fit) { Update(_verticalFit, fit); }

    void SetLayoutHorizontal() override { FitAlongAxis(Axis::Horizontal); }
    void SetLayoutVertical() override { FitAlongAxis(Axis::Vertical); }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void FitAlongAxis(Axis axis);
    // Layout reruns only after a change it reads.
    void Update(FitMode& setting, FitMode fit)
    {
        if (setting == fit)
            return;
        setting = fit;
        ++detail::gLayoutEpoch;
    }

    FitMode _horizontalFit { FitMode::Unconstrained };
    FitMode _verticalFit { FitMode::Unconstrained };
    // The place in the layout rebuilder's list of enabled controllers.
    std::uint32_t _controllerSlot { ~std::uint32_t(0) };
};

} // namespace qx5
