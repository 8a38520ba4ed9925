#include "editor/qx5_spot_base.h"

#include "editor/qx5_drag_drop_manager.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "model/i_qx5_block.h"
#include "model/qx5_nearest_above.h"
#include "ui/rect_transform.h"

using namespace qx5;

void QX5_SpotBase::OnCreated()
{
    _transform = &Owner();
    _dragDropManager = Owner().GetWorld()->FindObjectOfType<QX5_DragDropManager>(IncludeInactive::Yes);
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
