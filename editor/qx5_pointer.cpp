/*
 * Copies the pointer's x and y to the container, falling back to the component's own object when
 * _transform is empty.
 */
#include "editor/qx5_pointer.h"

#include "engine/game_object.h"
#include "engine/world.h"

using namespace qx5;

void QX5_Pointer::UpdatePointerPosition()
{
    Vector2 pointer = Owner().GetWorld()->GetInput().PointerPosition();
    _mousePos = { pointer.x, pointer.y, 0 };
    GameObject* container = _transform ? _transform.Get() : &Owner();
    container->SetPosition({ pointer.x, pointer.y, container->Position().z });
}
