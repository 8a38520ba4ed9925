#include "studio/touch_size_keeper.h"

#include "engine/game_object.h"
#include "ui/rect_transform.h"

#include <algorithm>

void TouchSizeKeeper::Apply()
{
    qx5::GameObject* parent = Owner().Parent();
    qx5::RectTransform* parentRect = parent ? qx5::RectTransform::Of(*parent) : nullptr;
    qx5::RectTransform* rect = qx5::RectTransform::Of(Owner());
    if (!parentRect || !rect || smallestUnits <= 0)
        return;
    // Screen pixels per canvas unit above the group.
    float scale = parentRect->WorldScale().y;
    if (scale <= 0)
        return;
    float grow = std::max(1.0f, minimumPx / (smallestUnits * scale));
    if (Owner().LocalScale().x != grow)
        Owner().SetLocalScale({ grow, grow, 1 });
    // Only a group that avoids another is moved (a popup keeps the place it was opened at).
    qx5::GameObject* other = avoid.Get();
    qx5::RectTransform* otherRect = other ? qx5::RectTransform::Of(*other) : nullptr;
    if (!otherRect)
        return;
    if (!_laidOutAt)
        _laidOutAt = rect->AnchoredPosition();
    rect->SetAnchoredPosition(*_laidOutAt);
    qx5::Rect mine = rect->WorldRect(), theirs = otherRect->WorldRect();
    if (mine.Overlaps(theirs))
        rect->SetAnchoredPosition(*_laidOutAt + qx5::Vector2 { 0, (theirs.YMax() - mine.y) / scale + gapUnits });
}
