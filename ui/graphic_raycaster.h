#pragma once
// GraphicRaycaster: hit-tests a screen position against the graphics of its canvas.
// Hits are active, enabled graphics with raycastTarget whose world rect holds the point and
// which no RectMask2D above them clips away; they come front-most first (later siblings and
// children draw over earlier ones and their parents).
#include "ui/canvas.h"
#include "ui/graphic.h"

#include <span>
#include <vector>

namespace qx5 {

// One hit; the pointers are valid for the frame of the query.
struct RaycastResult {
    GameObject* gameObject { nullptr };
    Graphic* graphic { nullptr };
    int sortOrder { 0 };
    // Drawing order within the canvas: higher is in front.
    int depth { 0 };
};

class GraphicRaycaster final : public Component {
public:
    QX5_COMPONENT(GraphicRaycaster)

    // Appends this canvas's hits at screenPointPx, front-most first.
    void Raycast(Vector2 screenPointPx, std::vector<RaycastResult>& out) const;
    [[nodiscard]] Canvas* GetCanvas() const { return GetComponent<Canvas>(); }

    // Active raycasters of a world, the front canvas (highest sort order) first.
    [[nodiscard]] static std::vector<GraphicRaycaster*> SortedRaycasters(const World* world);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    // A graphic of the canvas in drawing order, with its world rect and the clip of the masks
    // above it. Kept while no transform, rect, layout input or tree shape changed anywhere, so
    // repeated queries in a frame (and idle frames) test rects instead of walking the tree.
    struct Target {
        GameObject* object;
        Graphic* graphic;
        Rect worldRect;
        bool clipped;
        Rect clip;
        int depth;
    };
    void RefreshTargets(const Canvas& canvas) const;
    void WalkForHits(const Canvas& canvas, Vector2 point, int sortOrder, std::vector<RaycastResult>& out) const;

    mutable std::vector<Target> _targets;
    mutable std::uint64_t _targetsTransformEpoch { 0 };
    mutable std::uint64_t _targetsLayoutEpoch { 0 };
    mutable const Canvas* _targetsCanvas { nullptr };
    mutable std::uint64_t _queryTransformEpoch { 0 };
    mutable std::uint64_t _queryLayoutEpoch { 0 };
};

// Queries the raycasters in the order given and concatenates their hits.
void RaycastAll(std::span<GraphicRaycaster* const> raycasters, Vector2 screenPointPx, std::vector<RaycastResult>& out);
// Every active canvas of the world, front-most canvas first.
void RaycastAll(const World* world, Vector2 screenPointPx, std::vector<RaycastResult>& out);

} // namespace qx5
