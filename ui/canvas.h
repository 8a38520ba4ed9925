#pragma once
// Canvas: the root of a screen-space overlay UI tree. Its rect covers the screen: the size is
// the screen size divided by the scale factor (canvas units), the object is scaled by the
// factor and centred on the screen, so world positions below it are screen pixels (x right,
// y up). Canvases draw and take hits in sort order (higher on top); a canvas below another
// canvas is treated as part of its parent's tree.
//
// Frame table: the root rect follows the screen size and the scaler when the canvas is
// enabled and at each OnFrame; in the late phase the first canvas of the frame runs the layout
// pass (LayoutRebuilder::RebuildAll), so layout is done before end-of-frame routines run.
#include "ui/rect_transform.h"

namespace qx5 {

class Canvas final : public Component {
public:
    QX5_COMPONENT(Canvas)

    [[nodiscard]] int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }
    // Screen pixels per canvas unit.
    [[nodiscard]] float ScaleFactor() const;
    // Whether this canvas is the root of its tree (not below another canvas).
    [[nodiscard]] bool IsRootCanvas() const;
    // Matches the root rect to the screen and the scaler now.
    void UpdateRootRect();

    // Active root canvases of a world, lowest sort order first, ties in the order enabled.
    [[nodiscard]] static std::vector<Canvas*> SortedCanvases(const World* world);
    // The root canvas an object is drawn on, none outside any canvas.
    [[nodiscard]] static Canvas* RootCanvasOf(const GameObject& object);

protected:
    void OnEnabled() override;
    void OnFrame() override { UpdateRootRect(); }
    void OnLateFrame() override;
    void OnDisabled() override;

private:
    int _sortOrder { 0 };
};

} // namespace qx5
