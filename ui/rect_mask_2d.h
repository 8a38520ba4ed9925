#pragma once
// RectMask2D: clips its object's descendants to its rect, for drawing and for hit-testing.
// Scroll views put one on their viewport.
#include "ui/rect_transform.h"

namespace qx5 {

class RectMask2D final : public Component {
public:
    QX5_COMPONENT(RectMask2D)

protected:
    void OnCreated() override
    {
        if (RectTransform* rect = RectTransform::Of(Owner()))
            rect->MarkPartsStale();
    }
    void OnDestroyed() override
    {
        if (RectTransform* rect = RectTransform::Of(Owner()))
            rect->MarkPartsStale();
    }
};

} // namespace qx5
