#include "editor/qx5_spot_base.h"

#include "editor/qx5_drag_drop_manager.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "model/i_qx5_block.h"
#include "model/qx5_nearest_above.h"
#include "ui/rect_transform.h"

using namespace qx5;

namespace {

// The scene's manager as the look-up finds it. The spots of a block are created together and
// all ask, so the answer is kept while qx5::detail::gHierarchyEpoch stands: what the look-up
// reads (live components, their destruction and activity) only changes with it.
QX5_DragDropManager* SceneManager(World& world)
{
    static const World* keptWorld = nullptr;
    static std::uint64_t keptEpoch = 0;
    static QX5_DragDropManager* kept = nullptr;
    if (keptWorld != &world || keptEpoch != detail::gHierarchyEpoch) {
        kept = world.FindObjectOfType<QX5_DragDropManager>(IncludeInactive::Yes);
        keptWorld = &world;
        keptEpoch = detail::gHierarchyEpoch;
    }
    return kept;
}

} // namespace

void QX5_SpotBase::OnCreated()
{
    _transform = &Owner();
    _dragDropManager = SceneManager(*Owner().GetWorld());
}

void QX5_SpotBase::OnEnabled()
{
    if (QX5_DragDropManager* manager = _dragDropManager.Get())
        manager->AddToSpotsList(this);
}

void QX5_SpotBase::OnDisabled()
{
    if (QX5_DragDropManager* manager = _dragDropManager.Get())
        manager->RemoveFromSpotsList(this);
}

void QX5_SpotBase::RemapReferences(const CloneMap& map)
{
    map.Remap(_transform);
}

void QX5_SpotBlockBase::OnCreated()
{
    QX5_SpotBase::OnCreated();
    _rectTransform = RectTransform::Of(Owner());
    _block = QX5_NearestAbove<I_QX5_Block>(Owner());
}

void QX5_SpotBlockBase::RemapReferences(const CloneMap& map)
{
    QX5_SpotBase::RemapReferences(map);
    map.Remap(_rectTransform);
    map.Remap(_block);
}

Vector2 QX5_SpotBlockBase::DropPosition()
{
    Vector3 world = _rectTransform ? _rectTransform->WorldPosition() : Owner().Position();
    return { world.x, world.y };
}
