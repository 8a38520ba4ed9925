/*
 * Draws a world as a lit 3D picture through SDL's 2D geometry calls, with projection, clipping and
 * depth ordering done on the CPU. Each Draw first fixes the pose, viewport, focal length and
 * light, which the later steps read, so BeginFrame must run before them. Points go from world
 * space to view space (camera at the origin, z ahead), then to screen pixels with y up, and are
 * flipped to y down just before they become vertices. The grid is drawn first; mesh triangles are
 * then collected, sorted by depth and drawn over it.
 */
#include "world_view.h"

#include "renderer.h"

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/light.h"
#include "engine/mesh_renderer.h"
#include "engine/world.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qx5 {
namespace {

constexpr Color kGridColor { 0.30f, 0.34f, 0.45f, 1 };
constexpr Color kGridMajorColor { 0.42f, 0.47f, 0.60f, 1 };
constexpr Color kXAxisColor { 0.93f, 0.25f, 0.22f, 1 };
constexpr Color kZAxisColor { 0.25f, 0.50f, 0.98f, 1 };
constexpr float kTickHalfLength = 0.15f; // world units either side of the axis
constexpr int kNumberPixelSize = 13;
constexpr int kAxisNamePixelSize = 20;

SDL_Color ToSdl(Color c)
{
    // Clamping comes first because a strong light can push a channel past 1, which would not fit a
    // Uint8; 0.5 becomes lround(127.5) = 128.
    auto channel = [](float v) { return Uint8(std::lround(Clamp01(v) * 255.0f)); };
    return { channel(c.r), channel(c.g), channel(c.b), channel(c.a) };
}

Color Shade(Color base, Color light, float brightness)
{
    // Alpha stays the base colour's own, so lighting never changes how opaque a surface is.
    return { base.r * light.r * brightness, base.g * light.g * brightness, base.b * light.b * brightness, base.a };
}

} // namespace

WorldView::WorldView(WorldViewDef def) : _def(def) { }
WorldView::~WorldView() = default;

ViewPose WorldView::PoseOf(const World& world)
{
    ViewPose pose;
    if (const Camera* camera = world.FindObjectOfType<Camera>(); camera && camera->IsActiveAndEnabled()) {
        pose.position = camera->Owner().Position();
        pose.rotation = camera->Owner().Rotation();
        pose.fieldOfViewDegrees = camera->fieldOfViewDegrees;
        // A near distance of at least 0.01 keeps the division by z in ViewToScreen away from zero;
        // the far distance is then held beyond it.
        pose.nearClip = std::max(0.01f, camera->nearClip);
        pose.farClip = std::max(pose.nearClip + 0.01f, camera->farClip);
        pose.background = camera->background;
    }
    return pose;
}

Vector3 WorldView::ToView(Vector3 worldPoint) const { return _inverseRotation * (worldPoint - _pose.position); }

// Divides by depth, so v.z must already be at or past the near plane. With a focal length of 520
// pixels, a point at x = 1, z = 10 lands 52 pixels right of the viewport's centre.
Vector2 WorldView::ViewToScreen(Vector3 v) const
{
    Vector2 center = _viewport.Center();
    return { center.x + v.x / v.z * _focalPx, center.y + v.y / v.z * _focalPx };
}

std::optional<Vector2> WorldView::Project(Vector3 worldPoint) const
{
    Vector3 view = ToView(worldPoint);
    // Only the near plane is tested: a point beyond the far plane or outside the viewport still
    // gets a position.
    if (view.z < _pose.nearClip)
        return std::nullopt;
    return ViewToScreen(view);
}

void WorldView::BeginFrame(Renderer& renderer, const World& world)
{
    _pose = PoseOf(world);
    _viewport = _def.viewport.width > 0 && _def.viewport.height > 0
        ? _def.viewport
        : Rect { 0, 0, float(renderer.WidthPx()), float(renderer.HeightPx()) };
    _inverseRotation = Quaternion::Inverse(_pose.rotation.Normalized());
    _targetHeightPx = float(renderer.HeightPx());
    // The focal length turns a slope into pixels so that the field of view spans the viewport's
    // height: 600 pixels at 60 degrees give 300 / tan(30) = about 520. It needs the pose and
    // viewport set above.
    _focalPx = _viewport.height * 0.5f / std::tan(_pose.fieldOfViewDegrees * 0.5f * kDegToRad);
    // Without an enabled light, the light turns with the camera and shines down and forward from
    // it, so the surfaces in view stay lit from any angle.
    _lightDirection = (_pose.rotation * Vector3 { 0.3f, -1, 0.6f }).Normalized();
    _lightColor = Color::White();
    _ambient = 0.35f;
    if (const Light* light = world.FindObjectOfType<Light>(); light && light->IsActiveAndEnabled()) {
        _lightDirection = light->Direction().Normalized();
        _lightColor = { light->color.r * light->intensity, light->color.g * light->intensity,
            light->color.b * light->intensity, 1 };
        _ambient = Clamp01(light->ambient);
    }
    _stats = {};
    _vertices.clear();
    _triangles.clear();
}

void WorldView::Draw(Renderer& renderer, const World& world)
{
    BeginFrame(renderer, world);
    // The caller's clip is put back at the end, so drawing the view leaves later drawing
    // unaffected.
    std::optional<Rect> previousClip = renderer.Clip();
    renderer.SetClip(_viewport);
    SDL_Color background = ToSdl(_pose.background);
    SDL_SetRenderDrawColor(renderer.Sdl(), background.r, background.g, background.b, background.a);
    SDL_FRect fill = renderer.ToTarget(_viewport);
    SDL_RenderFillRectF(renderer.Sdl(), &fill);
    if (_def.drawGrid)
        DrawGrid(renderer);
    CollectMeshes(world);
    FlushSorted(renderer);
    renderer.SetClip(previousClip);
}

// Takes target pixels with y already flipped down. The texture coordinate is zero because the
// geometry is drawn without a texture.
void WorldView::PushVertex(Vector2 targetPx, Color color)
{
    _vertices.push_back(SDL_Vertex { SDL_FPoint { targetPx.x, targetPx.y }, ToSdl(color), SDL_FPoint { 0, 0 } });
}

namespace {

// How far past the viewport a clipped segment may still reach, pixels (room for line widths).
constexpr float kClipMarginPx = 16;

// Liang-Barsky: shortens a to b to its part inside r; false when none is.
bool ClipToRect(Vector2& a, Vector2& b, Rect r)
{
    // The segment is a + d * t for t from 0 to 1, tested against the left, right, bottom and top
    // edges in turn. From (-10, 5) to (30, 5) in a 20 by 20 rect at the origin, left gives t0 =
    // 10/40 and right gives t1 = 30/40, leaving x from 0 to 20.
    const Vector2 d = b - a;
    float t0 = 0, t1 = 1;
    const float p[4] = { -d.x, d.x, -d.y, d.y };
    const float q[4] = { a.x - r.x, r.x + r.width - a.x, a.y - r.y, r.y + r.height - a.y };
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge: it is either wholly outside it or not limited by it, and dividing
        // by zero is avoided.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        float t = q[i] / p[i];
        // A negative p means the segment enters across this edge, a positive one that it leaves.
        // Once the latest entry passes the earliest exit, nothing lies inside.
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    // Both ends are measured from the old start, which the next line overwrites.
    const Vector2 start = a;
    a = start + d * t0;
    b = start + d * t1;
    return true;
}

} // namespace

void WorldView::AddSegment(Vector3 a, Vector3 b, Color color, float widthPx)
{
    Vector3 va = ToView(a), vb = ToView(b);
    const float near = _pose.nearClip;
    if (va.z < near && vb.z < near)
        return;
    // Cut the part behind the near plane off, so lines running under the camera stay straight.
    if (va.z < near)
        va = Vector3::LerpUnclamped(va, vb, (near - va.z) / (vb.z - va.z));
    else if (vb.z < near)
        vb = Vector3::LerpUnclamped(vb, va, (near - vb.z) / (va.z - vb.z));
    Vector2 sa = ViewToScreen(va), sb = ViewToScreen(vb);
    // A long line cut at the near plane ends far off the screen; such huge coordinates make
    // the rasteriser drop stray pixels, so the segment keeps only its part near the viewport.
    if (!ClipToRect(sa, sb, { _viewport.x - kClipMarginPx, _viewport.y - kClipMarginPx, _viewport.width + 2 * kClipMarginPx,
                                _viewport.height + 2 * kClipMarginPx }))
        return;
    Vector2 along = sb - sa;
    float length = along.Length();
    // Too short to have a direction; the division by length below needs this.
    if (length < 1e-3f)
        return;
    // Perpendicular to the segment and half the width long: along (30, 40) with width 3 gives
    // (-40, 30) * 1.5 / 50 = (-1.2, 0.9), of length 1.5.
    Vector2 side = Vector2 { -along.y, along.x } * (widthPx * 0.5f / length);
    // Screen (y up) to target (y down) happens per vertex: y' = height - y.
    auto target = [&](Vector2 p) { return Vector2 { p.x, _targetHeightPx - p.y }; };
    Vector2 corners[4] = { target(sa - side), target(sa + side), target(sb + side), target(sb - side) };
    // Two triangles sharing the diagonal from corner 0 to corner 2, six vertices in all, since the
    // draw call is given no index list.
    for (int index : { 0, 1, 2, 0, 2, 3 })
        PushVertex(corners[index], color);
}

void WorldView::DrawLabel(Renderer& renderer, Vector3 at, const char* text, Color color, int pixelSize)
{
    std::optional<Vector2> screen = Project(at);
    if (!screen)
        return;
    const TextLine& line = renderer.Text().Line(text, pixelSize, FontStyle::Bold);
    if (!line.texture)
        return;
    SDL_Color tint = ToSdl(color);
    // The tint stays on the texture, and cached lines are shared: the same number is drawn in both
    // axis colours, so it is set before every copy.
    SDL_SetTextureColorMod(line.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(line.texture, tint.a);
    SDL_FPoint p = renderer.ToTarget(*screen);
    // Centred on the point, then rounded so that the glyphs land on whole pixels and stay sharp.
    SDL_FRect box { std::round(p.x - line.widthPx * 0.5f), std::round(p.y - line.heightPx * 0.5f),
        float(line.widthPx), float(line.heightPx) };
    SDL_RenderCopyF(renderer.Sdl(), line.texture, nullptr, &box);
}

void WorldView::DrawGrid(Renderer& renderer)
{
    const float extent = float(_def.gridHalfExtent);
    for (int i = -_def.gridHalfExtent; i <= _def.gridHalfExtent; ++i) {
        // The two lines through the origin are left to the axes, which come later and so cover the
        // grid lines they cross.
        if (i == 0)
            continue;
        Color color = i % 5 == 0 ? kGridMajorColor : kGridColor;
        AddSegment({ -extent, 0, float(i) }, { extent, 0, float(i) }, color, 1.0f);
        AddSegment({ float(i), 0, -extent }, { float(i), 0, extent }, color, 1.0f);
    }
    AddSegment({ -extent, 0, 0 }, { extent, 0, 0 }, kXAxisColor, 3.0f);
    AddSegment({ 0, 0, -extent }, { 0, 0, extent }, kZAxisColor, 3.0f);
    for (int i = -_def.gridHalfExtent; i <= _def.gridHalfExtent; ++i) {
        if (i == 0)
            continue;
        float tick = i % 5 == 0 ? 2 * kTickHalfLength : kTickHalfLength;
        AddSegment({ float(i), 0, -tick }, { float(i), 0, tick }, kXAxisColor, 2.0f);
        AddSegment({ -tick, 0, float(i) }, { tick, 0, float(i) }, kZAxisColor, 2.0f);
    }
    // Arrowheads at the positive ends: the way a positive move goes.
    AddSegment({ extent, 0, 0 }, { extent - 0.5f, 0, 0.3f }, kXAxisColor, 3.0f);
    AddSegment({ extent, 0, 0 }, { extent - 0.5f, 0, -0.3f }, kXAxisColor, 3.0f);
    AddSegment({ 0, 0, extent }, { 0.3f, 0, extent - 0.5f }, kZAxisColor, 3.0f);
    AddSegment({ 0, 0, extent }, { -0.3f, 0, extent - 0.5f }, kZAxisColor, 3.0f);
    // All bands go out in one call, before any label, so the numbers lie on top of the lines.
    if (!_vertices.empty())
        SDL_RenderGeometry(renderer.Sdl(), nullptr, _vertices.data(), int(_vertices.size()), nullptr, 0);
    _vertices.clear();

    // Distances along the positive axes, each far enough from the last one drawn to be read
    // (perspective packs the far ones together), and each axis's name past its arrowhead.
    char number[12];
    std::optional<Vector2> lastX, lastZ;
    // Remembers the last position accepted, not the last one tried, so skipped numbers do not use
    // up room. The gap needed is 13 * 1.6 = 20.8 pixels.
    auto roomFor = [](std::optional<Vector2>& last, std::optional<Vector2> at) {
        if (!at || (last && Vector2::Distance(*last, *at) < kNumberPixelSize * 1.6f))
            return false;
        last = at;
        return true;
    };
    for (int i = 1; i <= _def.gridHalfExtent; ++i) {
        std::snprintf(number, sizeof number, "%d", i);
        // Set off 0.45 units to the side, clear of the longest tick, which reaches 0.3.
        Vector3 onX { float(i), 0, -0.45f }, onZ { -0.45f, 0, float(i) };
        if (roomFor(lastX, Project(onX)))
            DrawLabel(renderer, onX, number, kXAxisColor, kNumberPixelSize);
        if (roomFor(lastZ, Project(onZ)))
            DrawLabel(renderer, onZ, number, kZAxisColor, kNumberPixelSize);
    }
    // Beside the arrowheads rather than past them, so a narrow view still shows the names.
    DrawLabel(renderer, { extent - 0.5f, 0, 0.8f }, "x", kXAxisColor, kAxisNamePixelSize);
    DrawLabel(renderer, { 0.8f, 0, extent - 0.5f }, "z", kZAxisColor, kAxisNamePixelSize);
}

void WorldView::CollectMeshes(const World& world)
{
    for (MeshRenderer* mesh : world.FindObjectsOfType<MeshRenderer>()) {
        const Mesh* shape = mesh->GetMesh();
        // A renderer without materials must be skipped here, or the material index below would
        // become -1.
        if (!mesh->IsActiveAndEnabled() || !mesh->visible || !shape || mesh->MaterialCount() == 0)
            continue;
        ++_stats.meshes;
        const GameObject& owner = mesh->Owner();
        for (std::size_t s = 0; s < shape->submeshes.size(); ++s) {
            // Submeshes beyond the last material reuse it: with two materials, four submeshes take
            // 0, 1, 1, 1.
            const Material& material = *mesh->SharedMaterial(std::min(int(s), mesh->MaterialCount() - 1));
            const Color base = material.MainColor();
            const auto& indices = shape->submeshes[s];
            // Three indices make a triangle; one or two left over at the end are ignored.
            for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
                Vector3 world[3], view[3];
                for (int k = 0; k < 3; ++k) {
                    world[k] = owner.TransformPoint(shape->positions[std::size_t(indices[t + std::size_t(k)])]);
                    view[k] = ToView(world[k]);
                }
                // Front faces wind clockwise seen from outside, so their normal points at the viewer.
                Vector3 viewNormal = Vector3::Cross(view[1] - view[0], view[2] - view[0]);
                // The camera is the origin of view space, so view[0] is also the line of sight to
                // the triangle. A dot product of zero means edge-on or without area, and is
                // dropped too.
                if (Vector3::Dot(viewNormal, view[0]) >= 0) {
                    ++_stats.trianglesCulled;
                    continue;
                }
                // The light direction is in world space, so the normal is taken again from the
                // world corners.
                Vector3 normal = Vector3::Cross(world[1] - world[0], world[2] - world[0]).Normalized();
                // The light direction points the way light travels, so a lit face has a negative
                // dot product. With ambient 0.35, a diffuse value of 0.5 gives a brightness of
                // 0.35 + 0.65 * 0.5 = 0.675.
                float diffuse = std::max(0.0f, -Vector3::Dot(normal, _lightDirection));
                AddTriangle(view, Shade(base, _lightColor, _ambient + (1 - _ambient) * diffuse));
            }
        }
    }
}

void WorldView::AddTriangle(const Vector3 (&view)[3], Color color)
{
    const float near = _pose.nearClip;
    // A triangle is dropped only when all of it is too far; one that straddles the far plane is
    // drawn whole.
    if (view[0].z > _pose.farClip && view[1].z > _pose.farClip && view[2].z > _pose.farClip)
        return;
    // Clip the polygon to the near plane (Sutherland-Hodgman, one plane): 0, 3 or 4 corners.
    Vector3 polygon[4];
    int count = 0;
    for (int k = 0; k < 3; ++k) {
        const Vector3& a = view[k];
        const Vector3& b = view[(k + 1) % 3];
        if (a.z >= near)
            polygon[count++] = a;
        // The edge crosses the plane, so the depths differ and the division holds. With near 0.3,
        // an edge from z 0.1 to 0.5 is cut at t = 0.5.
        if ((a.z >= near) != (b.z >= near))
            polygon[count++] = Vector3::LerpUnclamped(a, b, (near - a.z) / (b.z - a.z));
    }
    // A fan around corner 0: three corners make one triangle, four make two, and none skips the
    // loop.
    for (int k = 1; k + 1 < count; ++k) {
        const Vector3* corners[3] = { &polygon[0], &polygon[k], &polygon[k + 1] };
        // Sorted by the mean depth of its corners. The index must be read before the three pushes
        // below, as it names the first of them.
        _triangles.push_back({ (corners[0]->z + corners[1]->z + corners[2]->z) / 3.0f, int(_vertices.size()) });
        for (const Vector3* corner : corners) {
            Vector2 screen = ViewToScreen(*corner);
            PushVertex({ screen.x, _targetHeightPx - screen.y }, color);
        }
        // Counts pieces after clipping, so a triangle cut into a quad counts twice.
        ++_stats.trianglesDrawn;
    }
}

void WorldView::FlushSorted(Renderer& renderer)
{
    // Farthest first, because SDL paints in array order and nearer triangles must cover farther
    // ones. The stable sort keeps equal depths in the order they were collected, so they do not
    // swap between frames.
    std::stable_sort(_triangles.begin(), _triangles.end(),
        [](const SortedTriangle& a, const SortedTriangle& b) { return a.depth > b.depth; });
    _sorted.clear();
    for (const SortedTriangle& triangle : _triangles)
        for (int k = 0; k < 3; ++k)
            _sorted.push_back(_vertices[std::size_t(triangle.firstVertex + k)]);
    if (!_sorted.empty())
        SDL_RenderGeometry(renderer.Sdl(), nullptr, _sorted.data(), int(_sorted.size()), nullptr, 0);
}

} // namespace qx5
