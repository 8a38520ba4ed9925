/*
 * Lays the owner's children out in a row, or in a column when the row is too wide for the parent.
 * Arrange must be called again after sizes, scale or children change.
 */
#include "studio/control_row.h"

#include "engine/game_object.h"
#include "ui/rect_transform.h"

void ControlRow::Arrange()
{
    qx5::GameObject* parent = Owner().Parent();
    qx5::RectTransform* area = parent ? qx5::RectTransform::Of(*parent) : nullptr;
    qx5::RectTransform* rect = qx5::RectTransform::Of(Owner());
    int count = int(Owner().ChildCount());
    if (!area || !rect || count == 0)
        return;
    // The first child's size is used as the cell size for all of them.
    qx5::Vector2 size = qx5::RectTransform::Of(Owner().Child(0))->SizeDelta();
    float grow = Owner().LocalScale().x > 0 ? Owner().LocalScale().x : 1;
    float rowWidth = float(count) * size.x + float(count - 1) * gapUnits;
    // Four children 100 wide with gaps of 10 make 430; at scale 1.5 that is 645, plus the reserve.
    _column = rowWidth * grow + reserveUnits > area->Size().x;
    for (int i = 0; i < count; ++i) {
        qx5::RectTransform* child = qx5::RectTransform::Of(Owner().Child(i));
        if (!child)
            continue;
        child->SetAnchors({ 0, 0 }, { 0, 0 });
        child->SetPivot({ 0, 0 });
        // Positions start at the bottom left, so the reversed index puts the first child on top.
        child->SetAnchoredPosition(_column ? qx5::Vector2 { 0, float(count - 1 - i) * (size.y + gapUnits) }
                                           : qx5::Vector2 { float(i) * (size.x + gapUnits), 0 });
    }
    rect->SetSizeDelta(_column ? qx5::Vector2 { size.x, float(count) * size.y + float(count - 1) * gapUnits } : qx5::Vector2 { rowWidth, size.y });
}
