#pragma once
// RectTransform: the rectangle of a UI object inside its parent's rectangle.
//
// Units are canvas units (one canvas unit is CanvasScaler::ScaleFactor screen pixels). The
// rect transform owns the x and y of the object's local position: it computes them from the
// anchors, the pivot, anchoredPosition and the parent's rect, so Owner().Position() is the
// pivot's world position, which on an overlay canvas is in screen pixels (x right, y up).
//
// Moving the object through the engine transform (SetPosition, SetParent keeping the world
// position) is adopted: the next read of the rect derives anchoredPosition from the new local
// position. A parent change that keeps the local position (SetParent with KeepWorld::No,
// Instantiate) keeps anchoredPosition instead, as Unity's SetParent(parent, false) does.
// Setters update the object and its children at once, so world positions read through the
// engine are current after any setter; after a reparent they are current from the next read
// of the rect or the next UI pass (hit-testing, layout, drawing).
#include "engine/engine.h"

#include <typeinfo>

namespace qx5 {

namespace detail {
// Bumped by every change that a layout pass or a block's sizing reads, besides the tree's
// shape (gHierarchyEpoch): a rect's anchors, pivot, size or position, a text or font setting,
// a layout element's, group's or fitter's setting, a controller enabled or disabled. An
// unchanged set leaves it alone, so a pass that starts with both epochs where the last pass
// started, and changed nothing, would change nothing again.
inline std::uint64_t gLayoutEpoch = 1;
// Both epochs in one number: each only grows, so the sum is unchanged exactly when both are.
[[nodiscard]] inline std::uint64_t LayoutInputsEpoch() { return gLayoutEpoch + gHierarchyEpoch; }
} // namespace detail

class Graphic;
class LayoutUtility;
class RectMask2D;

enum class Axis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left, Right, Bottom, Top };

[[nodiscard]] inline float AxisOf(Vector2 v, Axis axis) { return axis == Axis::Horizontal ? v.x : v.y; }
inline void SetAxisOf(Vector2& v, Axis axis, float value) { (axis == Axis::Horizontal ? v.x : v.y) = value; }

class RectTransform final : public Component {
public:
    QX5_COMPONENT(RectTransform)
    RectTransform() = default;
    RectTransform(const RectTransform& other);

    // The rect transform of an object, none when it has none. Cheap: the rect transform is
    // almost always an object's first component.
    [[nodiscard]] static RectTransform* Of(const GameObject& object);
    // The parent object's rect transform, none at the top of a UI tree.
    [[nodiscard]] RectTransform* ParentRect() const;

    // --- placement in the parent (normalised parent coordinates, canvas units) ---
    [[nodiscard]] Vector2 AnchorMin() const { return _anchorMin; }
    [[nodiscard]] Vector2 AnchorMax() const { return _anchorMax; }
    [[nodiscard]] Vector2 Pivot() const { return _pivot; }
    // The pivot's offset from the anchor reference point, canvas units.
    [[nodiscard]] Vector2 AnchoredPosition() const
    {
        SyncChain();
        return _anchoredPosition;
    }
    // The rect's size minus the size between the anchors, canvas units.
    [[nodiscard]] Vector2 SizeDelta() const { return _sizeDelta; }
    // Lower-left corner relative to the lower-left anchor, canvas units.
    [[nodiscard]] Vector2 OffsetMin() const;
    // Upper-right corner relative to the upper-right anchor, canvas units.
    [[nodiscard]] Vector2 OffsetMax() const;

    void SetAnchorMin(Vector2 anchor);
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 anchorMin, Vector2 anchorMax);
    // Keeps anchoredPosition, so the rect moves around the new pivot (Unity's code behaviour).
    void SetPivot(Vector2 pivot);
    void SetAnchoredPosition(Vector2 position);
    void SetSizeDelta(Vector2 sizeDelta);
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);
    // Sets sizeDelta so that the rect is `size` canvas units along the axis.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Both axes of SetSizeWithCurrentAnchors.
    void SetSize(Vector2 size);
    // All of the placement at once, so the subtree is brought up to date once rather than after
    // each part.
    void SetPlacement(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition);
    // Anchors to one parent edge, `inset` canvas units in from it, `size` long along that axis.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // --- results ---
    // The rect in the object's own space: (x, y) is the lower-left corner relative to the pivot.
    [[nodiscard]] Rect GetRect() const
    {
        SyncChain();
        return _rect;
    }
    [[nodiscard]] Vector2 Size() const { Rect r = GetRect(); return { r.width, r.height }; }
    // The pivot in world space (screen pixels on an overlay canvas).
    [[nodiscard]] Vector3 WorldPosition() const;
    // The axis-aligned bounds of the rect in world space (screen pixels on an overlay canvas).
    [[nodiscard]] Rect WorldRect() const;
    // World units per canvas unit of this rect (the canvas scale factor, times any local scales).
    [[nodiscard]] Vector2 WorldScale() const;
    // A world (screen) point in the rect's own space, relative to the pivot.
    [[nodiscard]] Vector2 WorldToLocal(Vector2 worldPoint) const;

    // --- used by the toolkit ---
    // Brings this rect up to date assuming its parent's rect is (one check when nothing moved).
    void Sync() const;
    // Brings every rect from the top of the UI tree down to this one up to date. Inline: every
    // read of a rect asks, and nearly always finds nothing moved.
    void SyncChain() const
    {
        if (NeedsSync())
            SyncChainFrom();
    }
    // The graphic and mask on the object, cached; components mark the cache stale when they
    // are created or destroyed.
    [[nodiscard]] Graphic* CachedGraphic() const;
    [[nodiscard]] RectMask2D* CachedMask() const;
    void MarkPartsStale() { _partsStale = true; }
    // The local rect as of the last Sync, without syncing (for top-down passes).
    [[nodiscard]] Rect GetRectUnchecked() const { return _rect; }

    void RemapReferences(const CloneMap& map) override;

private:
    // Keeps the object's layout roles here (_layoutParts).
    friend class LayoutUtility;
    [[nodiscard]] Rect ParentLocalRect() const;
    // What Sync and Apply read of the parent: its rect (none at the top of a UI tree) and its
    // identity, looked up once per rect and handed down to children.
    // No member initializers: SyncChainFrom keeps an array of them that must cost nothing to set
    // up; ParentFrame {} is the top of a tree.
    struct ParentFrame {
        const RectTransform* rect;
        std::uint64_t key;
        [[nodiscard]] Rect LocalRect() const { return rect ? rect->_rect : Rect {}; }
    };
    [[nodiscard]] static std::uint64_t KeyOf(const GameObject* parent);
    [[nodiscard]] ParentFrame CurrentParent() const;
    void Sync(const ParentFrame& parentFrame) const;
    // Not yet written, or its object or an ancestor moved since.
    [[nodiscard]] bool NeedsSync() const { return !_hasWritten || Owner().MovedSinceRectSync(); }
    // SyncChain for a rect that needs syncing.
    void SyncChainFrom() const;
    [[nodiscard]] static RectTransform* OfOtherThanFirst(const GameObject& object);
    // Recomputes the local position and size and, when the rect changed, the children's.
    // Whether every rect above is known to be current as Apply runs: after a setter, which
    // syncs its chain first, yes; when syncing, the marks are left for SyncChain to clear.
    enum class ChainState { Unknown, Current };
    void Apply(const ParentFrame& parentFrame, ChainState chain) const;
    void ApplyChildren(ChainState chain) const;
    struct State {
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        bool operator==(const State&) const = default;
    };
    [[nodiscard]] State CurrentState() const { return { _anchorMin, _anchorMax, _pivot, _sizeDelta, _anchoredPosition }; }
    // After a setter: brings the rect and its children up to date; `before` is the state the
    // setter started from.
    void Changed(const State& before);
    // A setter of one part of the state, after the chain is brought up to date.
    template<Vector2 RectTransform::*Field>
    void Replace(Vector2 value);
    void ResolveParts() const;

    // Which of the object's first eight components play which layout role (bit i: component
    // i), as LayoutUtility last found them, with the list they were found for: its length (0:
    // not found yet) and detail::gComponentRemovals in 32 bits. In the first cache line with the
    // marks below, which every layout walk reads for every object, and within the allocation
    // size the rect had before: a program holds thousands of rects.
    struct LayoutParts {
        std::uint8_t elements { 0 }, groups { 0 }, controllers { 0 }, selfControllers { 0 }, ignorers { 0 };
        std::uint8_t count { 0 };
        std::uint32_t generation { 0 };
    };
    mutable LayoutParts _layoutParts;
    mutable bool _partsStale { true };
    mutable bool _hasWritten { false };
    Vector2 _anchorMin { 0.5f, 0.5f };
    Vector2 _anchorMax { 0.5f, 0.5f };
    Vector2 _pivot { 0.5f, 0.5f };
    Vector2 _sizeDelta { 100, 100 };
    mutable Vector2 _anchoredPosition;
    // What Apply last wrote: the local x and y and the parent they were computed for.
    mutable Vector2 _writtenLocal;
    mutable std::uint64_t _writtenParent { 0 };
    mutable Rect _rect { -50, -50, 100, 100 };
    mutable Ref<Graphic> _graphic;
    mutable Ref<RectMask2D> _mask;
};
static_assert(sizeof(RectTransform) <= 152, "a rect transform is meant to stay in its allocation size class");

inline RectTransform* RectTransform::Of(const GameObject& object)
{
    // The type's address only: comparing type_info objects falls back to comparing names for
    // every other class; a miss is still found by the look-up.
    const auto& components = object.Components();
    if (!components.empty()) {
        const Component* first = components.front().get();
        if (&typeid(*first) == &typeid(RectTransform) && !first->IsDestroyed())
            return const_cast<RectTransform*>(static_cast<const RectTransform*>(first));
    }
    return OfOtherThanFirst(object);
}

} // namespace qx5
