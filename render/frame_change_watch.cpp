/*
 * Takes a fresh draw list and world look on each call and compares them with the pair kept from
 * the call before. The list has to be built first, because the texture versions are read from its
 * items. After the swap the working buffers hold an older frame, so each field of the look must be
 * assigned or cleared on every call.
 */
#include "frame_change_watch.h"

#include "world_viewport.h"

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/light.h"
#include "engine/mesh_renderer.h"
#include "engine/world.h"

#include <utility>

namespace qx5 {

bool FrameChangeWatch::Changed(World& world)
{
    BuildDrawList(world, _list);
    TakeWorldLook(world, _look);
    TakeTextureVersions(_list, _look);
    bool changed = !_valid || !(_list == _lastList) || !(_look == _lastLook);
    // Swapped, so both keep their storage from frame to frame.
    std::swap(_list, _lastList);
    std::swap(_look, _lastLook);
    _valid = true;
    return changed;
}

void FrameChangeWatch::TakeWorldLook(World& world, WorldLook& look) const
{
    ViewPose pose = WorldView::PoseOf(world);
    look.cameraPosition = pose.position;
    look.cameraRotation = pose.rotation;
    look.cameraSettings = { pose.fieldOfViewDegrees, pose.nearClip, pose.farClip };
    look.background = pose.background;
    const WorldViewport* viewport = WorldViewport::instance.Get();
    look.viewport = viewport ? viewport->ScreenRect() : Rect {};
    look.gridHalfExtent = viewport ? viewport->gridHalfExtent : 0;
    // Only the light found first counts: when it is disabled the look is unlit, even if another
    // light is on.
    const Light* light = world.FindObjectOfType<Light>();
    bool lit = light && light->IsActiveAndEnabled();
    look.lightDirection = lit ? light->Direction() : Vector3 {};
    // Stored as a product, so red 0.5 at intensity 2 equals red 1 at intensity 1 and is no change.
    look.lightColor = lit ? Color { light->color.r * light->intensity, light->color.g * light->intensity, light->color.b * light->intensity, 1 }
                          : Color {};
    look.lightAmbient = lit ? light->ambient : 0;
    look.meshes.clear();
    for (MeshRenderer* mesh : world.FindObjectsOfType<MeshRenderer>()) {
        // Skipped renderers leave no entry: moving a hidden mesh changes nothing, while hiding a
        // visible one shortens the list.
        if (!mesh->IsActiveAndEnabled() || !mesh->visible || !mesh->GetMesh())
            continue;
        const GameObject& owner = mesh->Owner();
        MeshLook& entry = look.meshes.emplace_back();
        entry.renderer = mesh;
        entry.mesh = mesh->GetMesh();
        entry.position = owner.Position();
        entry.rotation = owner.Rotation();
        entry.scale = owner.LossyScale();
        for (int m = 0; m < mesh->MaterialCount(); ++m)
            entry.colors.push_back(mesh->SharedMaterial(m)->MainColor());
    }
}

void FrameChangeWatch::TakeTextureVersions(const DrawList& list, WorldLook& look)
{
    look.textures.clear();
    for (const DrawCanvas& canvas : list.canvases)
        for (const DrawItem& item : canvas.items)
            if (item.sprite && item.sprite->GetTexture()) {
                // Id and version go in as a pair, so new pixels under the same id still show as a
                // change.
                look.textures.push_back(item.sprite->GetTexture()->Id());
                look.textures.push_back(item.sprite->GetTexture()->Version());
            }
}

} // namespace qx5
