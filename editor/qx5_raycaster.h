#pragma once
// QX5_Raycaster: finds what lies under a screen position (by hit-testing the canvases listed in
// m_Raycasters, in that order) and the registered spot closest to a dragged object.
#include "editor/i_qx5_raycaster.h"
#include "engine/component.h"
#include "ui/graphic_raycaster.h"

#include <vector>

namespace qx5 {
class GraphicRaycaster;
struct RaycastResult;
}
class QX5_DragDropManager;

class QX5_Raycaster : public qx5::Component, public I_QX5_Raycaster {
public:
    QX5_COMPONENT(QX5_Raycaster)

    void OnCreated() override;
    void RemapReferences(const qx5::CloneMap& map) override;

    [[nodiscard]] I_QX5_Drag* GetDragAtPosition(qx5::Vector2 position) override;
    [[nodiscard]] I_QX5_Spot* GetSpotAtPosition(qx5::Vector2 position) override;
    [[nodiscard]] I_QX5_Spot* GetSpotAtPositionBehind(qx5::Vector2 position, const qx5::GameObject& behind) override;
    [[nodiscard]] I_QX5_Spot* FindClosestSpotForBlock(I_QX5_Drag& drag, float maxDistance) override;
    [[nodiscard]] I_QX5_Spot* FindClosestSpotMatching(I_QX5_Drag& drag, float maxDistance,
        const std::function<bool(I_QX5_Spot&)>& isCandidate) override;

    // Set in the scene: the canvases' hit-testers, in the order they are queried.
    std::vector<qx5::Ref<qx5::GraphicRaycaster>> m_Raycasters;

private:
    // Every hit at position, each canvas front-most first, canvases in m_Raycasters order.
    const std::vector<qx5::RaycastResult>& RaycastAll(qx5::Vector2 position);

    qx5::Ref<QX5_DragDropManager> _dragDropManager;
    // The last query's hits (the pointer event of the last query, in the toolkit's terms).
    std::vector<qx5::RaycastResult> m_PointerEventData;
};
