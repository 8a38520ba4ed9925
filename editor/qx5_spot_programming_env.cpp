/*
 * On pointer release, reparents the dragged object to this spot's own object; without a manager or
 * a drag, nothing moves.
 */
#include "editor/qx5_spot_programming_env.h"

#include "editor/qx5_drag_drop_manager.h"
#include "engine/game_object.h"
#include "model/i_qx5_drag.h"

using namespace qx5;

void QX5_SpotProgrammingEnv::OnPointerUp()
{
    QX5_DragDropManager* manager = _dragDropManager.Get();
    if (I_QX5_Drag* drag = manager ? manager->CurrentDrag() : nullptr)
        drag->Transform().SetParent(&Owner());
}
