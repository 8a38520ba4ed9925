#pragma once
// TouchSizeKeeper: on a group of controls. When the canvas is drawn small (a narrow or portrait
// window), the group grows so that its smallest control still measures minimumPx screen pixels
// on a side; it is never drawn smaller than laid out. A group given another to avoid moves up
// above it when the two would overlap (a very narrow area). Checked every late frame, since the
// window may change size at any time.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

#include <optional>

class TouchSizeKeeper final : public qx5::Component {
public:
    QX5_COMPONENT(TouchSizeKeeper)

    void OnLateFrame() override { Apply(); }
    void RemapReferences(const qx5::CloneMap& map) override { map.Remap(avoid); }

    // Grows or shrinks the group to what the canvas's scale asks now.
    void Apply();

    // The smallest side of a control in the group, canvas units as laid out.
    float smallestUnits { 48 };
    // What a child's finger needs, screen pixels.
    float minimumPx { 48 };
    // Another group this one moves up from; none leaves it where it was laid out.
    qx5::Ref<qx5::GameObject> avoid;
    // Canvas units kept between the two groups.
    float gapUnits { 8 };

private:
    std::optional<qx5::Vector2> _laidOutAt;
};
