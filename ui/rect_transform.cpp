#include "ui/rect_transform.h"

#include "ui/graphic.h"
#include "ui/layout_utility.h"
#include "ui/rect_mask_2d.h"

#include <typeinfo>

namespace qx5 {

namespace {

Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) { return { a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y }; }

// Placement of an object's space in the world, for UI trees (rotation is rare there).
struct WorldFrame {
    Vector3 position;
    Vector3 scale { 1, 1, 1 };
    bool rotated { false };
};

// Read from the engine's cached world placement: one comparison when nothing moved.
WorldFrame FrameOf(const GameObject& object)
{
    return { object.Position(), object.LossyScale(), !(object.Rotation() == Quaternion::Identity()) };
}

} // namespace

RectTransform::RectTransform(const RectTransform& other)
    : Component(other)
    , _hasWritten(other._hasWritten)
    , _anchorMin(other._anchorMin)
    , _anchorMax(other._anchorMax)
    , _pivot(other._pivot)
    , _sizeDelta(other._sizeDelta)
    , _anchoredPosition(other._anchoredPosition)
    , _writtenLocal(other._writtenLocal)
    , _writtenParent(other._writtenParent)
    , _rect(other._rect)
{
    LayoutUtility::KeepPartsForCopy(other, *this);
}

RectTransform* RectTransform::OfOtherThanFirst(const GameObject& object) { return object.GetComponent<RectTransform>(); }

RectTransform* RectTransform::ParentRect() const
{
    GameObject* parent = Owner().Parent();
    return parent ? Of(*parent) : nullptr;
}

void RectTransform::RemapReferences(const CloneMap&) { _partsStale = true; }

// --- keeping the engine transform in step ---

std::uint64_t RectTransform::KeyOf(const GameObject* parent)
{
    return parent ? (std::uint64_t(parent->HandleIndex()) << 32 | parent->HandleGeneration()) : 0;
}

RectTransform::ParentFrame RectTransform::CurrentParent() const
{
    GameObject* parent = Owner().Parent();
    return { parent ? Of(*parent) : nullptr, KeyOf(parent) };
}

Rect RectTransform::ParentLocalRect() const
{
    RectTransform* parent = ParentRect();
    return parent ? parent->_rect : Rect {};
}

void RectTransform::Sync() const { Sync(CurrentParent()); }

void RectTransform::Sync(const ParentFrame& parentFrame) const
{
    Vector3 local = Owner().LocalPosition();
    bool moved = !_hasWritten || local.x != _writtenLocal.x || local.y != _writtenLocal.y;
    if (!moved && parentFrame.key == _writtenParent)
        return;
    if (moved) {
        // Moved through the engine transform: a layout group may have to put it back.
        if (_hasWritten)
            ++detail::gLayoutEpoch;
        Rect parent = parentFrame.LocalRect();
        Vector2 reference = Vector2 { parent.x, parent.y }
            + Vector2::Scale({ parent.width, parent.height }, Lerp(_anchorMin, _anchorMax, _pivot));
        _anchoredPosition = Vector2 { local.x, local.y } - reference;
    }
    Apply(parentFrame, ChainState::Unknown);
}

void RectTransform::SyncChainFrom() const
{
    // Nearly always the rect alone moved since it was last read (its parent was read first).
    ParentFrame parentFrame = CurrentParent();
    if (!parentFrame.rect || !parentFrame.rect->NeedsSync()) {
        Sync(parentFrame);
        Owner().ClearMovedSinceRectSync();
        return;
    }
    const RectTransform* chain[64];
    ParentFrame frames[64];
    int depth = 0;
    // Up to the first ancestor that is current (those above it are too), so reading every rect
    // of a tree costs one step each, not its depth. Each rect's parent is looked up once.
    chain[depth] = this;
    frames[depth++] = parentFrame;
    for (const RectTransform* r = parentFrame.rect; r && depth < 64 && r->NeedsSync(); r = frames[depth - 1].rect) {
        chain[depth] = r;
        frames[depth++] = r->CurrentParent();
    }
    for (int i = depth - 1; i >= 0; --i)
        chain[i]->Sync(frames[i]);
    for (int i = 0; i < depth; ++i)
        chain[i]->Owner().ClearMovedSinceRectSync();
}

void RectTransform::Apply(const ParentFrame& parentFrame, ChainState chain) const
{
    Rect parent = parentFrame.LocalRect();
    Vector2 parentSize { parent.width, parent.height };
    Vector2 size = Vector2::Scale(parentSize, _anchorMax - _anchorMin) + _sizeDelta;
    Rect rect { -_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y };
    Vector2 position = Vector2 { parent.x, parent.y } + Vector2::Scale(parentSize, Lerp(_anchorMin, _anchorMax, _pivot)) + _anchoredPosition;

    GameObject& owner = Owner();
    Vector3 local = owner.LocalPosition();
    // Writing an unchanged position would invalidate every cached placement for nothing.
    if (local.x != position.x || local.y != position.y)
        owner.SetLocalPosition({ position.x, position.y, local.z });
    _writtenLocal = position;
    _writtenParent = parentFrame.key;
    _hasWritten = true;
    // Written against a current parent, the rect is current: a later read need not sync it
    // again (moving it above just marked it, and a copy or a new object starts marked).
    if (chain == ChainState::Current)
        owner.ClearMovedSinceRectSync();
    if (rect == _rect)
        return;
    _rect = rect;
    ApplyChildren(chain);
}

void RectTransform::ApplyChildren(ChainState chain) const
{
    // Children hang off this rect's corners and size, so they move with it. What they would
    // look up as their parent is this object (none under the world's root) and its rect.
    // Every child has this object as its parent, so all of them see the same frame.
    GameObject& owner = Owner();
    const auto& children = owner.Children();
    if (children.empty())
        return;
    ParentFrame frame = children.front()->Parent() ? ParentFrame { Of(owner), KeyOf(&owner) } : ParentFrame {};
    for (auto& child : children)
        if (RectTransform* childRect = Of(*child)) {
            childRect->Sync(frame);
            childRect->Apply(frame, chain);
        }
}

void RectTransform::Changed(const State& before)
{
    // Layout and block sizing set most rects to what they already are every frame: an
    // unchanged set must not invalidate every cached placement, nor count as a layout change.
    // Every setter brought the chain up to date before it changed anything (and a rect that
    // needs no sync is current: its parent re-applies it whenever its own rect changes), so
    // an unchanged set leaves nothing to apply.
    if (CurrentState() == before)
        return;
    // A new size or anchor moves children even when this pivot stays put.
    ++detail::gTransformEpoch;
    ++detail::gLayoutEpoch;
    // Every setter brought the chain above up to date first.
    Apply(CurrentParent(), ChainState::Current);
}

template<Vector2 RectTransform::*Field>
void RectTransform::Replace(Vector2 value)
{
    // Layout and placement set most rects to what they already are every frame: such a set
    // costs one comparison. The value is still stored, as Changed would keep it (a zero of the
    // other sign compares equal).
    if (value == this->*Field) {
        this->*Field = value;
        return;
    }
    State before = CurrentState();
    this->*Field = value;
    Changed(before);
}

// --- getters and setters ---

Vector2 RectTransform::OffsetMin() const
{
    return AnchoredPosition() - Vector2::Scale(_sizeDelta, _pivot);
}

Vector2 RectTransform::OffsetMax() const
{
    return AnchoredPosition() + Vector2::Scale(_sizeDelta, Vector2 { 1, 1 } - _pivot);
}

void RectTransform::SetAnchorMin(Vector2 anchor)
{
    SyncChain();
    State before = CurrentState();
    _anchorMin = anchor;
    Changed(before);
}

void RectTransform::SetAnchorMax(Vector2 anchor)
{
    SyncChain();
    State before = CurrentState();
    _anchorMax = anchor;
    Changed(before);
}

void RectTransform::SetAnchors(Vector2 anchorMin, Vector2 anchorMax)
{
    SyncChain();
    State before = CurrentState();
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
    Changed(before);
}

void RectTransform::SetPivot(Vector2 pivot)
{
    SyncChain();
    Replace<&RectTransform::_pivot>(pivot);
}

void RectTransform::SetAnchoredPosition(Vector2 position)
{
    SyncChain();
    Replace<&RectTransform::_anchoredPosition>(position);
}

void RectTransform::SetPlacement(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition)
{
    SyncChain();
    State before = CurrentState();
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
    _pivot = pivot;
    _anchoredPosition = anchoredPosition;
    Changed(before);
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta)
{
    SyncChain();
    Replace<&RectTransform::_sizeDelta>(sizeDelta);
}

void RectTransform::SetOffsetMin(Vector2 offset)
{
    Vector2 offsetMax = OffsetMax();
    State before = CurrentState();
    _sizeDelta = offsetMax - offset;
    _anchoredPosition = offset + Vector2::Scale(_sizeDelta, _pivot);
    Changed(before);
}

void RectTransform::SetOffsetMax(Vector2 offset)
{
    Vector2 offsetMin = OffsetMin();
    State before = CurrentState();
    _sizeDelta = offset - offsetMin;
    _anchoredPosition = offsetMin + Vector2::Scale(_sizeDelta, _pivot);
    Changed(before);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    SyncChain();
    State before = CurrentState();
    Rect parent = ParentLocalRect();
    Vector2 parentSize { parent.width, parent.height };
    SetAxisOf(_sizeDelta, axis, size - AxisOf(parentSize, axis) * (AxisOf(_anchorMax, axis) - AxisOf(_anchorMin, axis)));
    Changed(before);
}

void RectTransform::SetSize(Vector2 size)
{
    SyncChain();
    Rect parent = ParentLocalRect();
    Vector2 parentSize { parent.width, parent.height };
    Replace<&RectTransform::_sizeDelta>(size - Vector2::Scale(parentSize, _anchorMax - _anchorMin));
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size)
{
    SyncChain();
    State before = CurrentState();
    Axis axis = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? Axis::Vertical : Axis::Horizontal;
    bool fromEnd = edge == RectEdge::Top || edge == RectEdge::Right;
    float anchor = fromEnd ? 1.0f : 0.0f;
    SetAxisOf(_anchorMin, axis, anchor);
    SetAxisOf(_anchorMax, axis, anchor);
    SetAxisOf(_sizeDelta, axis, size);
    float pivot = AxisOf(_pivot, axis);
    SetAxisOf(_anchoredPosition, axis, fromEnd ? -inset - size * (1 - pivot) : inset + size * pivot);
    Changed(before);
}

Vector3 RectTransform::WorldPosition() const
{
    SyncChain();
    return FrameOf(Owner()).position;
}

Vector2 RectTransform::WorldScale() const
{
    Vector3 scale = FrameOf(Owner()).scale;
    return { scale.x, scale.y };
}

Rect RectTransform::WorldRect() const
{
    SyncChain();
    WorldFrame frame = FrameOf(Owner());
    Rect r = _rect;
    if (!frame.rotated)
        return { frame.position.x + r.x * frame.scale.x, frame.position.y + r.y * frame.scale.y,
            r.width * frame.scale.x, r.height * frame.scale.y };
    Vector3 corners[4] = { Owner().TransformPoint({ r.x, r.y, 0 }), Owner().TransformPoint({ r.XMax(), r.y, 0 }),
        Owner().TransformPoint({ r.x, r.YMax(), 0 }), Owner().TransformPoint({ r.XMax(), r.YMax(), 0 }) };
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (Vector3 c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return { minX, minY, maxX - minX, maxY - minY };
}

Vector2 RectTransform::WorldToLocal(Vector2 worldPoint) const
{
    SyncChain();
    WorldFrame frame = FrameOf(Owner());
    if (!frame.rotated) {
        auto divide = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
        return { divide(worldPoint.x - frame.position.x, frame.scale.x), divide(worldPoint.y - frame.position.y, frame.scale.y) };
    }
    Vector3 local = Owner().InverseTransformPoint({ worldPoint.x, worldPoint.y, frame.position.z });
    return { local.x, local.y };
}

// --- parts cache ---

void RectTransform::ResolveParts() const
{
    _graphic.Reset(Owner().GetComponent<Graphic>());
    _mask.Reset(Owner().GetComponent<RectMask2D>());
    _partsStale = false;
}

Graphic* RectTransform::CachedGraphic() const
{
    if (_partsStale)
        ResolveParts();
    Graphic* graphic = _graphic.Get();
    return graphic && !graphic->IsDestroyed() ? graphic : nullptr;
}

RectMask2D* RectTransform::CachedMask() const
{
    if (_partsStale)
        ResolveParts();
    RectMask2D* mask = _mask.Get();
    return mask && !mask->IsDestroyed() ? mask : nullptr;
}

} // namespace qx5
