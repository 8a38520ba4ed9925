/*
 * Notes the ship's position, rotation and colour once, at the first frame, and writes them back on
 * each Reset. Reset stops the program first, so that it does not go on moving the ship, then
 * restores the ship, clears the shots and raises onReset last.
 */
#include "studio/ship_reset.h"

#include "engine/game_object.h"
#include "engine/mesh_renderer.h"
#include "engine/world.h"
#include "instructions/qx5_target_object_spacecraft_3d.h"
#include "runtime/qx5_execution_manager.h"

#include <string>
#include <vector>

using namespace qx5;

void ShipReset::OnFirstFrame()
{
    GameObject* live = ship.Get();
    if (!live)
        return;
    _startPosition = live->Position();
    _startRotation = live->Rotation();
    if (auto* renderer = live->GetComponent<MeshRenderer>())
        if (const Material* material = renderer->MaterialCount() > 0 ? renderer->SharedMaterial(0) : nullptr)
            _startColor = material->MainColor();
}

void ShipReset::Reset()
{
    if (QX5_ExecutionManager* manager = QX5_ExecutionManager::instance.Get())
        manager->Stop();
    // Without a ship the program is still stopped, but no shots are removed and onReset is not
    // raised.
    GameObject* live = ship.Get();
    if (!live)
        return;
    live->SetPosition(_startPosition);
    live->SetRotation(_startRotation);
    if (auto* renderer = live->GetComponent<MeshRenderer>())
        if (Material* material = renderer->MaterialCount() > 0 ? renderer->EditMaterial(0) : nullptr)
            material->SetColor(Material::kMainColor, _startColor);
    RemoveProjectiles();
    onReset.Invoke();
}

// Shots are copies of the ship's projectile template at the scene's top level.
void ShipReset::RemoveProjectiles()
{
    auto* shooter = ship ? ship->GetComponent<QX5_TargetObjectSpacecraft3D>() : nullptr;
    GameObject* bullet = shooter ? shooter->Bullet() : nullptr;
    if (!bullet)
        return;
    // A top-level object whose name begins with the template's counts as a shot; the template
    // itself is spared, as later shots are copied from it.
    const std::string& name = bullet->Name();
    // Gathered first, so that destroying shots cannot disturb the walk over the top-level objects.
    std::vector<GameObject*> shots;
    for (const auto& object : World::Current().TopLevel())
        if (object.get() != bullet && !object->IsDestroyed() && object->Name().starts_with(name))
            shots.push_back(object.get());
    for (GameObject* shot : shots)
        Destroy(*shot);
}
