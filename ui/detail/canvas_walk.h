#pragma once
// Walks a canvas tree in drawing order, top-down, carrying each object's world placement and
// the clip of the RectMask2Ds above it, so every rect costs O(1) however deep it sits. Shared
// by hit-testing and the draw list.
#include "ui/canvas.h"
#include "ui/rect_mask_2d.h"

#include <algorithm>

namespace qx5::detail {

struct WalkNode {
    const GameObject& object;
    const RectTransform& rect;
    Rect worldRect;
    float scale;    // world units per canvas unit (x)
    bool clipped;
    Rect clip;      // world rect the node is clipped to, when clipped
};

struct WalkFrame {
    Vector3 position;
    Vector3 scale { 1, 1, 1 };
    Quaternion rotation;
    bool rotated { false };
};

[[nodiscard]] inline Rect Intersect(const Rect& a, const Rect& b)
{
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    return { x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0) };
}

// visit(const WalkNode&) returns whether to walk the node's children.
template<class Visit>
void WalkObject(const GameObject& object, const WalkFrame& parent, bool clipped, Rect clip, Visit& visit)
{
    if (!object.ActiveSelf() || object.IsDestroyed())
        return;
    const RectTransform* rect = RectTransform::Of(object);
    if (!rect)
        return;
    rect->Sync();
    WalkFrame frame;
    Vector3 local = Vector3::Scale(parent.scale, object.LocalPosition());
    Quaternion localRotation = object.LocalRotation();
    frame.rotated = parent.rotated || !(localRotation == Quaternion::Identity());
    if (parent.rotated) {
        local = parent.rotation * local;
        frame.rotation = parent.rotation * localRotation;
    } else {
        frame.rotation = localRotation;
    }
    frame.position = parent.position + local;
    frame.scale = Vector3::Scale(parent.scale, object.LocalScale());
    Rect r = rect->GetRectUnchecked();
    Rect world;
    if (!frame.rotated) {
        world = { frame.position.x + r.x * frame.scale.x, frame.position.y + r.y * frame.scale.y, r.width * frame.scale.x, r.height * frame.scale.y };
    } else {
        world = rect->WorldRect();
    }
    if (const RectMask2D* mask = rect->CachedMask(); mask && mask->IsActiveAndEnabled()) {
        clip = clipped ? Intersect(clip, world) : world;
        clipped = true;
    }
    WalkNode node { object, *rect, world, frame.scale.x, clipped, clip };
    if (!visit(node))
        return;
    for (auto& child : object.Children())
        WalkObject(*child, frame, clipped, clip, visit);
}

template<class Visit>
void WalkCanvas(const Canvas& canvas, Visit&& visit)
{
    const GameObject& root = canvas.Owner();
    if (!root.ActiveInHierarchy())
        return;
    WalkFrame parent;
    if (const GameObject* above = root.Parent()) {
        parent.position = above->Position();
        parent.scale = above->LossyScale();
        parent.rotation = above->Rotation();
        parent.rotated = !(parent.rotation == Quaternion::Identity());
    }
    WalkObject(root, parent, false, Rect {}, visit);
}

} // namespace qx5::detail
