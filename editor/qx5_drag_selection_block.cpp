#include "editor/qx5_drag_selection_block.h"

#include "editor/qx5_drag_drop_manager.h"
#include "engine/failure.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "model/qx5_main_events_manager.h"
#include "runtime/qx5_blocks_stack.h"

using namespace qx5;

void QX5_DragSelectionBlock::OnCreated()
{
    QX5_DragBase::OnCreated();
    _uiSelectionBlock = GetComponent<QX5_UI_SelectionBlock>();
    _scrollRect = Owner().GetComponentInParent<ScrollRect>();
}

void QX5_DragSelectionBlock::OnFirstFrame()
{
    QX5_DragBase::OnFirstFrame();
    QX5_MainEventsManager::Instance().StartListening(QX5EventTypes::OnPointerUpEnd, this, &QX5_DragSelectionBlock::EnableScroll);
    _listening = true;
}

void QX5_DragSelectionBlock::OnDisabled()
{
    // An entry disabled before its first frame has no listener to take off.
    if (!_listening)
        return;
    QX5_MainEventsManager::Instance().StopListening(QX5EventTypes::OnPointerUpEnd, this, &QX5_DragSelectionBlock::EnableScroll);
    _listening = false;
}

void QX5_DragSelectionBlock::RemapReferences(const CloneMap& map)
{
    QX5_DragBase::RemapReferences(map);
    map.Remap(_uiSelectionBlock);
    map.Remap(_scrollRect);
}

void QX5_DragSelectionBlock::OnPointerDown()
{
    _pressPosition = Owner().GetWorld()->GetInput().PointerPosition();
}

void QX5_DragSelectionBlock::EnableScroll()
{
    if (ScrollRect* scroll = _scrollRect.Get())
        scroll->SetEnabled(true);
}

void QX5_DragSelectionBlock::OnDrag()
{
    if (ScrollRect* scroll = _scrollRect.Get()) {
        scroll->StopMovement();
        scroll->SetEnabled(false);
    }
    const GameObject* blockTemplate = _uiSelectionBlock ? _uiSelectionBlock->BlockTemplate() : nullptr;
    QX5_DragDropManager* manager = QX5_DragDropManager::instance.Get();
    if (!blockTemplate)
        throw MissingReference("palette entry '" + Owner().Name() + "' expected a block template at '"
            + (_uiSelectionBlock ? _uiSelectionBlock->blockTemplatePath : std::string()) + "'");
    if (!manager || !manager->DraggedObjectsTransform())
        return;
    GameObject& copy = Instantiate(*blockTemplate, manager->DraggedObjectsTransform());
    copy.SetName(blockTemplate->Name());
    if (auto* stack = copy.GetComponent<QX5_BlocksStack>(); stack && MarksStackToAdd())
        stack->SetMarkToAdd(true);
    PrepareCopy(copy);
    copy.SetLocalScale(Vector3::One());
    // The entry may be drawn smaller than the block it spawns: the full-size copy grows about
    // the press, so the spot the child grabbed stays under the finger.
    Vector3 at = Owner().Position();
    float entryScale = Owner().LossyScale().x, copyScale = copy.LossyScale().x;
    if (entryScale > 0 && copyScale > 0 && entryScale != copyScale) {
        Vector3 grab { _pressPosition.x, _pressPosition.y, at.z };
        at = grab + (at - grab) * (copyScale / entryScale);
    }
    // The pointer may have travelled far in the frame that started the drag (a quick flick, a
    // touch screen's slop): the copy starts as far along as the container that carries it, so
    // the grabbed spot stays under the finger.
    Vector3 container = manager->DraggedObjectsTransform()->Position();
    copy.SetPosition(at + Vector3 { container.x - _pressPosition.x, container.y - _pressPosition.y, 0 });
    I_QX5_Drag* drag = copy.GetComponent<I_QX5_Drag>();
    manager->SetCurrentDrag(drag);
    if (drag) {
        drag->OnPointerDown();
        drag->OnDrag();
    }
}
