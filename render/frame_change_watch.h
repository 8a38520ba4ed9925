#pragma once
// FrameChangeWatch: whether a frame would look like the one last drawn, so a window can skip
// drawing and presenting frames that show nothing new (an idle editor would otherwise paint
// the same picture 60 times a second in software).
//
// A frame's look is what the scene renderer reads: the UI draw list (with the versions of the
// textures its sprites use), and for the 3D view the camera's pose, the WorldViewport's rect
// and grid, the first light, and every mesh renderer's state, placement and material colours.
// Building the draw list costs a small part of drawing it; the frame's steps are untouched.
#include "engine/math.h"
#include "render/world_view.h"
#include "ui/draw_list.h"

#include <cstdint>
#include <vector>

namespace qx5 {

class World;

class FrameChangeWatch {
public:
    // Whether world now looks different from the last look taken; takes the new look. True
    // the first time and after Invalidate.
    [[nodiscard]] bool Changed(World& world);
    // The next Changed is true: what is on the screen was lost (the window was resized,
    // exposed or shown again).
    void Invalidate() { _valid = false; }

private:
    struct MeshLook {
        const void* renderer { nullptr };
        const void* mesh { nullptr };
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        std::vector<Color> colors;
        bool operator==(const MeshLook&) const = default;
    };
    struct WorldLook {
        Vector3 cameraPosition;
        Quaternion cameraRotation;
        std::vector<float> cameraSettings; // field of view, clip planes
        Color background;
        Rect viewport;
        int gridHalfExtent { 0 };
        Vector3 lightDirection;
        Color lightColor;
        float lightAmbient { 0 };
        std::vector<MeshLook> meshes;
        // Texture (by id) and version of every sprite the draw list uses, in item order.
        std::vector<std::uint64_t> textures;
        bool operator==(const WorldLook&) const = default;
    };
    void TakeWorldLook(World& world, WorldLook& look) const;
    static void TakeTextureVersions(const DrawList& list, WorldLook& look);

    DrawList _list, _lastList;
    WorldLook _look, _lastLook;
    bool _valid { false };
};

} // namespace qx5
