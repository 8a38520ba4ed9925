/*
 * Turns a screen point into an anchored position by measuring from the parent's bottom-left corner
 * and dividing by the parent's scale.
 */
#include "studio/screen_placement.h"

#include "engine/game_object.h"
#include "ui/rect_transform.h"

void PlacePivotAt(qx5::GameObject& popup, qx5::Vector2 screenPx)
{
    qx5::RectTransform* rect = qx5::RectTransform::Of(popup);
    qx5::GameObject* parent = popup.Parent();
    qx5::RectTransform* area = parent ? qx5::RectTransform::Of(*parent) : nullptr;
    if (!rect || !area)
        return;
    qx5::Rect bounds = area->WorldRect();
    qx5::Vector2 scale = area->WorldScale();
    if (scale.x <= 0 || scale.y <= 0)
        return;
    rect->SetAnchors({ 0, 0 }, { 0, 0 });
    // With bounds.x 100 and scale.x 2, screen x 300 becomes 100 units.
    rect->SetAnchoredPosition({ (screenPx.x - bounds.x) / scale.x, (screenPx.y - bounds.y) / scale.y });
}
