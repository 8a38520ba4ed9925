#pragma once
// AreaZoom: zooms the programming area between kMinZoom and kMaxZoom by scaling the
// environment (the scroll view's content). Blocks keep their own scale, so drops, spots and
// the closest-spot search (whose radius is in screen pixels) work the same at every zoom.
//
//   ZoomIn / ZoomOut   the next level of kLevels, about the view's centre
//   Fit                the whole program in view (never above 100 %), centred
//   Ctrl + wheel       one wheel notch is kWheelFactor, about the pointer; the wheel's own
//                      scrolling of that frame is undone
//   pinch              two fingers on the view: the zoom follows the ratio of their distance
//                      from one frame to the next, about their midpoint
//   dragging           the container of dragged blocks has the area's zoom too, so a block
//                      keeps its size between the palette, the pointer and the area
//   every release      a block that still came into the area at another scale takes the
//                      area's zoom (scale 1 in the area), its top-left corner staying put
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

#include <array>
#include <optional>

namespace qx5 {
class RectTransform;
}

class AreaZoom final : public qx5::Component {
public:
    QX5_COMPONENT(AreaZoom)

    void OnFirstFrame() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void RemapReferences(const qx5::CloneMap& map) override;

    static constexpr float kMinZoom = 0.5f;
    static constexpr float kMaxZoom = 2.0f;
    static constexpr std::array<float, 7> kLevels { 0.5f, 0.67f, 0.8f, 1.0f, 1.25f, 1.5f, 2.0f };
    static constexpr float kWheelFactor = 1.1f;
    // Room left around the program by Fit, canvas units of the view.
    static constexpr float kFitMarginUnits = 24;

    [[nodiscard]] float Zoom() const;
    // Sets the zoom (clamped) keeping the content under the world (screen) point in place.
    void SetZoom(float zoom, qx5::Vector2 aboutWorld);
    void SetZoom(float zoom);
    void ZoomIn();
    void ZoomOut();
    void Fit();

    // Set in the scene: the scroll view's viewport and content (the environment).
    qx5::Ref<qx5::RectTransform> viewport;
    qx5::Ref<qx5::RectTransform> content;
    // The editor's container of dragged blocks; may be none.
    qx5::Ref<qx5::GameObject> dragged;

private:
    [[nodiscard]] qx5::Vector2 ViewCentre() const;
    [[nodiscard]] bool OverView(qx5::Vector2 screenPx) const;
    void Pinch();
    void FitDroppedBlocks();

    std::optional<float> _pinchDistancePx;
    qx5::Vector2 _lastContentPosition {};
    bool _listening { false };
};
