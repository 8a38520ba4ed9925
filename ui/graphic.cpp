/*
 * Computes the tinted draw colour and ties a graphic to its object's RectTransform, marking that
 * rect's parts stale when the graphic is created or destroyed.
 */
#include "ui/graphic.h"

#include "engine/failure.h"

namespace qx5 {

Color Graphic::DrawColor() const
{
    return { _color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a };
}

RectTransform& Graphic::GetRectTransform() const
{
    RectTransform* rect = RectTransform::Of(Owner());
    if (!rect)
        throw MissingReference("a " + TypeName() + " on \"" + Owner().Name() + "\" needs a RectTransform on its object");
    return *rect;
}

void Graphic::OnCreated()
{
    // A missing RectTransform is tolerated here; only GetRectTransform throws.
    if (RectTransform* rect = RectTransform::Of(Owner()))
        rect->MarkPartsStale();
}

void Graphic::OnDestroyed()
{
    if (RectTransform* rect = RectTransform::Of(Owner()))
        rect->MarkPartsStale();
}

} // namespace qx5
