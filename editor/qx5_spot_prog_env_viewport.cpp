/*
 * Moves the dragged object under the viewport's first child on a pointer release; without a
 * manager, drag or child nothing happens.
 */
#include "editor/qx5_spot_prog_env_viewport.h"

#include "editor/qx5_drag_drop_manager.h"
#include "engine/game_object.h"
#include "model/i_qx5_drag.h"

using namespace qx5;

void QX5_SpotProgEnvViewport::OnPointerUp()
{
    QX5_DragDropManager* manager = _dragDropManager.Get();
    I_QX5_Drag* drag = manager ? manager->CurrentDrag() : nullptr;
    if (drag && Owner().ChildCount() > 0)
        drag->Transform().SetParent(&Owner().Child(0));
}
