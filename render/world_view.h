#pragma once
// The 3D view of the play area, drawn with SDL_RenderGeometry into a viewport of the target.
//
// What it draws, back to front: the background, a ground grid on y = 0 (one line per world
// unit, the x axis red and the z axis blue with a tick every unit, arrowheads and "x"/"z"
// labels at their positive ends, so children can read direction and distance), then every
// visible mesh. Meshes are flat shaded by one directional light with the material's "_Color";
// back faces are culled and the rest sorted far to near per triangle (painter's algorithm),
// which is exact enough for the few convex meshes of the play area.
//
// The view looks through the first active Camera of the world; without one, from behind and
// above the origin towards +z.
//
// Far from the origin floats get coarse (one unit apart at 1e7, thousands at 1e11), so the
// view works in numbers relative to the camera: the grid is drawn only within kGridWindow
// units of the camera, whatever its extent, and always reaches 8 units past a tracked object;
// its lines are placed from the origin's exact float in doubles (its distance numbers are left
// off where a double cannot write them exactly). Meshes are placed by their object's position
// relative to the camera before their own shape is added. A frame costs the same wherever the
// camera is. A tracked object (the ship) may give where the camera is from it, which stays
// exact when both are far out; while that object is off the view, an arrow at the view's edge
// points the way to it.
#include "engine/math.h"

#include <optional>
#include <vector>

struct SDL_Vertex;

namespace qx5 {

class Renderer;
class World;
struct TextLine;

struct WorldViewDef {
    // Screen pixels, origin bottom-left; an empty rect means the whole target.
    Rect viewport {};
    // Grid lines run from -gridHalfExtent to +gridHalfExtent world units on x and z; only
    // those within kGridWindow units of the camera are drawn.
    double gridHalfExtent { 8 };
    bool drawGrid { true };
};

// World units on x and z from the camera over which the grid, its axes and marks are drawn.
inline constexpr float kGridWindow = 40;

// The object the view keeps in sight this frame.
struct TrackedObject {
    Vector3 position;
    // Where the camera is from the object, for a camera that follows it: the view then works
    // from the object's place, exact however far out both are. None: from the camera's own.
    std::optional<Vector3> cameraFromObject;
};

// The camera the view looks through this frame.
struct ViewPose {
    Vector3 position { 0, 7, -9 };
    Quaternion rotation { Quaternion::LookRotation({ 0, -7, 11 }) };
    float fieldOfViewDegrees { 60 };
    float nearClip { 0.3f };
    float farClip { 1000 };
    Color background { 0.08f, 0.10f, 0.18f, 1 };
};

// Counts of the last frame drawn (tests and benchmarks read them).
struct WorldViewStats {
    int meshes { 0 };
    int trianglesDrawn { 0 };
    int trianglesCulled { 0 };
    int gridSegments { 0 };
    // Whether the arrow to the tracked object was drawn (the object was off the view).
    bool arrowShown { false };
    // Where each distance number along the axes was drawn, target pixels.
    std::vector<Rect> numberBoxes;
};

class WorldView {
public:
    explicit WorldView(WorldViewDef def = {});
    ~WorldView();
    WorldView(const WorldView&) = delete;
    WorldView& operator=(const WorldView&) = delete;

    void SetViewport(Rect viewport) { _def.viewport = viewport; }
    void SetGridHalfExtent(double halfExtent) { _def.gridHalfExtent = halfExtent; }
    void SetTracked(std::optional<TrackedObject> tracked) { _tracked = tracked; }
    [[nodiscard]] const WorldViewDef& Def() const { return _def; }

    // Draws the world into the viewport (clipped to it); the caller clears and presents.
    void Draw(Renderer& renderer, const World& world);

    // Where a world point shows on the screen (pixels, origin bottom-left) for the pose and
    // viewport of the last Draw; none when it lies behind the near plane.
    [[nodiscard]] std::optional<Vector2> Project(Vector3 worldPoint) const;
    [[nodiscard]] const ViewPose& Pose() const { return _pose; }
    [[nodiscard]] const WorldViewStats& Stats() const { return _stats; }

    // The pose of the first active camera, or the default one.
    [[nodiscard]] static ViewPose PoseOf(const World& world);

private:
    struct SortedTriangle {
        float depth;
        int firstVertex;
    };

    // A world point less the camera's position.
    [[nodiscard]] Vector3 FromCamera(Vector3 worldPoint) const { return (worldPoint - _origin) - _cameraFromOrigin; }
    [[nodiscard]] Vector3 ToView(Vector3 worldPoint) const { return _inverseRotation * FromCamera(worldPoint); }
    [[nodiscard]] std::optional<Vector2> ProjectFromCamera(Vector3 fromCamera) const;
    [[nodiscard]] Vector2 ViewToScreen(Vector3 viewPoint) const;
    void BeginFrame(Renderer& renderer, const World& world);
    void DrawGrid(Renderer& renderer);
    // A segment between points relative to the camera, as a band widthPx wide (clipped to the
    // near plane and near the viewport).
    void AddSegment(Vector3 a, Vector3 b, Color color, float widthPx);
    void DrawLabel(Renderer& renderer, Vector3 fromCamera, const char* text, Color color, int pixelSize);
    // A label's text and where it would be drawn, target pixels; none when it is not in view.
    struct LabelPlace {
        const TextLine* line;
        Rect box;
    };
    [[nodiscard]] std::optional<LabelPlace> PlaceLabel(Renderer& renderer, Vector3 fromCamera, const char* text, int pixelSize);
    void DrawLabel(Renderer& renderer, const LabelPlace& place, Color color);
    void DrawTrackedArrow(Renderer& renderer);
    void CollectMeshes(const World& world);
    // A triangle in view space, clipped to the near plane, queued for sorting.
    void AddTriangle(const Vector3 (&view)[3], Color color);
    void FlushSorted(Renderer& renderer);
    void PushVertex(Vector2 targetPx, Color color);

    WorldViewDef _def;
    std::optional<TrackedObject> _tracked;
    ViewPose _pose;
    // The camera is at _origin + _cameraFromOrigin: the tracked object and the camera's offset
    // from it, or the camera's own position and zero.
    Vector3 _origin;
    Vector3 _cameraFromOrigin;
    Rect _viewport;
    Quaternion _inverseRotation;
    float _focalPx { 1 };
    float _targetHeightPx { 1 };
    Vector3 _lightDirection { 0, -1, 0 };
    Color _lightColor { Color::White() };
    float _ambient { 0.35f };
    WorldViewStats _stats;
    // Reused every frame, so drawing settles into no allocation.
    std::vector<SDL_Vertex> _vertices;
    std::vector<SortedTriangle> _triangles;
    std::vector<SDL_Vertex> _sorted;
};

} // namespace qx5
