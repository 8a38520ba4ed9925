#pragma once
// The spacecraft and its projectiles, modelled in code in object space (world units, nose
// along +z). The hull is material 0, so recolouring the ship ("_Color" of the first
// material) recolours the hull and leaves the dark cockpit and the engine glow as they are.
#include "engine/mesh_renderer.h"

#include <memory>
#include <vector>

namespace qx5 {

// Submeshes: 0 hull and tail fin, 1 cockpit, 2 engine glow. About 2.4 units long.
[[nodiscard]] std::shared_ptr<const Mesh> SpacecraftMesh();
// One material per submesh: "Hull" (light grey), "Cockpit" (dark blue), "Engine" (orange).
[[nodiscard]] std::vector<std::shared_ptr<const Material>> SpacecraftMaterials();

// A small bright diamond, 0.3 units across.
[[nodiscard]] std::shared_ptr<const Mesh> ProjectileMesh();
[[nodiscard]] std::vector<std::shared_ptr<const Material>> ProjectileMaterials();

// Adds a MeshRenderer with the spacecraft's mesh and materials to object.
MeshRenderer& AddSpacecraftModel(GameObject& object);
MeshRenderer& AddProjectileModel(GameObject& object);

} // namespace qx5
