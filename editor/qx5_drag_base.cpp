#include "editor/qx5_drag_base.h"

#include "model/i_qx5_ui_context_menu_manager.h"
#include "editor/qx5_drag_drop_manager.h"
#include "engine/game_object.h"
#include "model/i_qx5_block.h"
#include "ui/rect_transform.h"

using namespace qx5;

void QX5_DragBase::OnCreated()
{
    _transform = &Owner();
    _rectTransform = RectTransform::Of(Owner());
}

void QX5_DragBase::OnFirstFrame()
{
    _dragDropManager = QX5_DragDropManager::instance.Get();
}

void QX5_DragBase::RemapReferences(const CloneMap& map)
{
    // A copy's handles must lead to the copy's own object and rect, not the original's; the
    // manager is looked up again instead.
    map.Remap(_transform);
    map.Remap(_rectTransform);
}

Vector2 QX5_DragBase::RayPoint()
{
    Vector3 world = _rectTransform ? _rectTransform->WorldPosition() : Owner().Position();
    return { world.x, world.y };
}

bool QX5_DragBase::IsInContainer() const
{
    QX5_DragDropManager* manager = _dragDropManager.Get();
    GameObject* container = manager ? manager->DraggedObjectsTransform() : nullptr;
    return container && Owner().Parent() == container;
}

void QX5_DragBase::MoveToContainer()
{
    QX5_DragDropManager* manager = _dragDropManager.Get();
    GameObject* container = manager ? manager->DraggedObjectsTransform() : nullptr;
    if (!container || Owner().Parent() == container)
        return;
    // The object has stood still since the press while the pointer may already be far along (a
    // quick first move, a touch screen's slop): it catches up, so the grabbed spot stays under
    // the finger from then on.
    Vector3 at = container->Position();
    Vector2 pressed = manager->PressPosition();
    Owner().SetPosition(Owner().Position() + Vector3 { at.x - pressed.x, at.y - pressed.y, 0 });
    Owner().SetParent(container);
}

void QX5_DragBlockKind::RemapReferences(const CloneMap& map)
{
    QX5_DragBase::RemapReferences(map);
    for (auto& block : _childBlocks)
        map.Remap(block);
}

void QX5_DragBlockKind::OnPointerDown()
{
    // Looked up again so that a press does not depend on OnFirstFrame having run.
    _dragDropManager = QX5_DragDropManager::instance.Get();
    _childBlocks.clear();
    // The blocks under the pressed one are listed into memory kept between presses: restoring a
    // program presses every operation block it drops.
    static std::vector<I_QX5_Block*> found;
    found.clear();
    Owner().GetComponentsInChildren(found);
    _childBlocks.reserve(found.size());
    for (I_QX5_Block* block : found)
        _childBlocks.emplace_back(block);
    _hasChildBlocks = true;
}

void QX5_DragBlockKind::OnRightPointerDownOrHold()
{
    if (I_QX5_UI_ContextMenuManager* menus = I_QX5_UI_ContextMenuManager::current.Get())
        menus->OpenContextMenu(0, Owner(), {});
}

I_QX5_Block* QX5_DragBlockKind::Block()
{
    return GetComponent<I_QX5_Block>();
}

const std::vector<Ref<I_QX5_Block>>* QX5_DragBlockKind::ChildBlocks()
{
    // Null means never pressed; an empty list means a press found no blocks.
    return _hasChildBlocks ? &_childBlocks : nullptr;
}
