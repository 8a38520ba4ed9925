#include "editor/qx5_spot_base.h"

#include "editor/qx5_drag_drop_manager.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "model/i_qx5_block.h"
#include "model/qx5_nearest_above.h"
#include "ui/rect_transform.h"

using namespace qx5;

namespace {

// The scene's manager as the look-up finds it: the earliest created manager that is not
// destroyed, inactive ones included. Every block asks for each of its spots, so the answer is
// kept. A manager found stays the answer while it lives and is not destroyed, since any manager
// made later comes after it; no manager found stays the answer while
// qx5::detail::gHierarchyEpoch stands, as making one moves it.
QX5_DragDropManager* SceneManager(World& world)
{
    static const World* keptWorld = nullptr;
    static std::uint64_t keptEpoch = 0;
    static Ref<QX5_DragDropManager> kept;
    QX5_DragDropManager* manager = kept.Get();
    bool stands = keptWorld == &world && (manager ? !manager->IsDestroyed() : keptEpoch == detail::gHierarchyEpoch);
    if (!stands) {
        manager = world.FindObjectOfType<QX5_DragDropManager>(IncludeInactive::Yes);
        kept.Reset(manager);
        keptWorld = &world;
        keptEpoch = detail::gHierarchyEpoch;
    }
    return manager;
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
