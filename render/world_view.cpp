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

// Divides by depth, so v.z must already be at or past the near plane. With a focal length of 520
// pixels, a point at x = 1, z = 10 lands 52 pixels right of the viewport's centre.
Vector2 WorldView::ViewToScreen(Vector3 v) const
{
    Vector2 center = _viewport.Center();
    return { center.x + v.x / v.z * _focalPx, center.y + v.y / v.z * _focalPx };
}

std::optional<Vector2> WorldView::Project(Vector3 worldPoint) const { return ProjectFromCamera(FromCamera(worldPoint)); }

std::optional<Vector2> WorldView::ProjectFromCamera(Vector3 fromCamera) const
{
    Vector3 view = _inverseRotation * fromCamera;
    if (!(view.z >= _pose.nearClip))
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
    // Relative to the tracked object only when the camera's offset from it is known: a camera
    // that does not follow it may be anywhere, and its own place is then the better origin.
    const bool fromTracked = _tracked && _tracked->cameraFromObject;
    _origin = fromTracked ? _tracked->position : _pose.position;
    _cameraFromOrigin = fromTracked ? *_tracked->cameraFromObject : Vector3 {};
    _targetHeightPx = float(renderer.HeightPx());
    _focalPx = _viewport.height * 0.5f / std::tan(_pose.fieldOfViewDegrees * 0.5f * kDegToRad);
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
    DrawTrackedArrow(renderer);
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
    Vector3 va = _inverseRotation * a, vb = _inverseRotation * b;
    if (!std::isfinite(va.x + va.y + va.z + vb.x + vb.y + vb.z))
        return;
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
    if (length < 1e-3f)
        return;
    Vector2 side = Vector2 { -along.y, along.x } * (widthPx * 0.5f / length);
    // Screen (y up) to target (y down) happens per vertex: y' = height - y.
    auto target = [&](Vector2 p) { return Vector2 { p.x, _targetHeightPx - p.y }; };
    Vector2 corners[4] = { target(sa - side), target(sa + side), target(sb + side), target(sb - side) };
    for (int index : { 0, 1, 2, 0, 2, 3 })
        PushVertex(corners[index], color);
    ++_stats.gridSegments;
}

std::optional<WorldView::LabelPlace> WorldView::PlaceLabel(Renderer& renderer, Vector3 fromCamera, const char* text, int pixelSize)
{
    std::optional<Vector2> screen = ProjectFromCamera(fromCamera);
    if (!screen)
        return std::nullopt;
    const TextLine& line = renderer.Text().Line(text, pixelSize, FontStyle::Bold);
    if (!line.texture)
        return std::nullopt;
    SDL_FPoint p = renderer.ToTarget(*screen);
    // Centred on the point, but a long number (far out) keeps clear of the axis to its right.
    float left = p.x - line.widthPx * 0.5f - std::max(0.0f, line.widthPx * 0.5f - float(pixelSize));
    Rect box { std::round(left), std::round(p.y - line.heightPx * 0.5f), float(line.widthPx), float(line.heightPx) };
    return LabelPlace { &line, box };
}

void WorldView::DrawLabel(Renderer& renderer, const LabelPlace& place, Color color)
{
    SDL_Color tint = ToSdl(color);
    SDL_SetTextureColorMod(place.line->texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(place.line->texture, tint.a);
    SDL_FRect box { place.box.x, place.box.y, place.box.width, place.box.height };
    SDL_RenderCopyF(renderer.Sdl(), place.line->texture, nullptr, &box);
}

void WorldView::DrawLabel(Renderer& renderer, Vector3 fromCamera, const char* text, Color color, int pixelSize)
{
    if (std::optional<LabelPlace> place = PlaceLabel(renderer, fromCamera, text, pixelSize))
        DrawLabel(renderer, *place, color);
}

namespace {

// World units past a tracked object that the grid always reaches, however far out it is.
constexpr double kGridAroundTracked = 8;
// Whole numbers up to this are exact in a double; past it a line's number cannot be written.
constexpr double kExactWholeNumbers = 9007199254740992.0;

// One axis of the grid in a frame. Lines stand at whole units base + k; every place is kept
// relative to the camera, worked out from the origin's exact float, so a line is placed
// exactly even where floats are far coarser than a unit (there, the origin is a whole unit).
struct GridAxis {
    double origin { 0 };           // the view's origin on this axis
    double cameraFromOrigin { 0 };
    double base { 0 };             // floor(origin)
    int first { 0 };               // lines at base + first ... base + first + count - 1
    int count { 0 };
    double from { 0 };             // the drawn stretch, relative to the camera
    double to { 0 };

    // Where a world place on this axis is from the camera.
    [[nodiscard]] double FromCamera(double world) const { return (world - origin) - cameraFromOrigin; }
    [[nodiscard]] double Line(int k) const { return (base - origin) - cameraFromOrigin + double(first + k); }
    [[nodiscard]] bool IsZero(int k) const { return double(first + k) == -base; }
    [[nodiscard]] bool IsMajor(int k) const { return std::fmod(std::fmod(base, 5.0) + double(first + k), 5.0) == 0; }
    // The line's distance from the origin as a child reads it; none where it cannot be exact.
    [[nodiscard]] std::optional<double> Number(int k) const
    {
        return std::abs(base) < kExactWholeNumbers ? std::optional<double>(base + double(first + k)) : std::nullopt;
    }
    [[nodiscard]] bool Holds(double fromCamera) const { return fromCamera >= from && fromCamera <= to; }
};

// The axis's lines within the grid's extent (and around the tracked object), inside the window
// around the camera: never more than 2 * kGridWindow + 1 of them.
GridAxis AxisAround(float origin, float cameraFromOrigin, double extent, std::optional<double> tracked)
{
    GridAxis axis { .origin = origin, .cameraFromOrigin = cameraFromOrigin, .base = std::floor(double(origin)) };
    double lo = axis.FromCamera(-extent), hi = axis.FromCamera(extent);
    if (tracked) {
        lo = std::min(lo, *tracked - kGridAroundTracked);
        hi = std::max(hi, *tracked + kGridAroundTracked);
    }
    axis.from = std::max(lo, -double(kGridWindow));
    axis.to = std::min(hi, double(kGridWindow));
    const double baseFromCamera = axis.Line(0);
    if (!(axis.from <= axis.to))
        return axis;
    const double first = std::ceil(axis.from - baseFromCamera), last = std::floor(axis.to - baseFromCamera);
    // Only a camera offset beyond any follower's reach puts the lines this far from the base.
    if (!(std::abs(first) < 1e9 && std::abs(last) < 1e9))
        return axis;
    axis.first = int(first);
    axis.count = int(std::clamp(last - first + 1, 0.0, double(2 * kGridWindow + 1)));
    return axis;
}

} // namespace

void WorldView::DrawGrid(Renderer& renderer)
{
    if (!std::isfinite(_origin.x + _origin.y + _origin.z + _cameraFromOrigin.x + _cameraFromOrigin.y + _cameraFromOrigin.z))
        return;
    const double extent = std::isfinite(_def.gridHalfExtent) ? std::max(0.0, _def.gridHalfExtent) : 0.0;
    const std::optional<Vector3> tracked = _tracked ? std::optional<Vector3>(FromCamera(_tracked->position)) : std::nullopt;
    const GridAxis xs = AxisAround(_origin.x, _cameraFromOrigin.x, extent, tracked ? std::optional<double>(tracked->x) : std::nullopt);
    const GridAxis zs = AxisAround(_origin.z, _cameraFromOrigin.z, extent, tracked ? std::optional<double>(tracked->z) : std::nullopt);
    if (xs.count <= 0 || zs.count <= 0)
        return;
    const float ground = float((0.0 - double(_origin.y)) - double(_cameraFromOrigin.y));
    auto at = [&](double x, double z) { return Vector3 { float(x), ground, float(z) }; };
    for (int k = 0; k < zs.count; ++k)
        if (!zs.IsZero(k))
            AddSegment(at(xs.from, zs.Line(k)), at(xs.to, zs.Line(k)), zs.IsMajor(k) ? kGridMajorColor : kGridColor, 1.0f);
    for (int k = 0; k < xs.count; ++k)
        if (!xs.IsZero(k))
            AddSegment(at(xs.Line(k), zs.from), at(xs.Line(k), zs.to), xs.IsMajor(k) ? kGridMajorColor : kGridColor, 1.0f);
    // The axes: x runs along z = 0, z along x = 0.
    const double xAxisAt = zs.FromCamera(0), zAxisAt = xs.FromCamera(0);
    const bool xAxis = zs.Holds(xAxisAt), zAxis = xs.Holds(zAxisAt);
    if (xAxis)
        AddSegment(at(xs.from, xAxisAt), at(xs.to, xAxisAt), kXAxisColor, 3.0f);
    if (zAxis)
        AddSegment(at(zAxisAt, zs.from), at(zAxisAt, zs.to), kZAxisColor, 3.0f);
    for (int k = 0; xAxis && k < xs.count; ++k) {
        double tick = xs.IsMajor(k) ? 2 * kTickHalfLength : kTickHalfLength;
        if (!xs.IsZero(k))
            AddSegment(at(xs.Line(k), xAxisAt - tick), at(xs.Line(k), xAxisAt + tick), kXAxisColor, 2.0f);
    }
    for (int k = 0; zAxis && k < zs.count; ++k) {
        double tick = zs.IsMajor(k) ? 2 * kTickHalfLength : kTickHalfLength;
        if (!zs.IsZero(k))
            AddSegment(at(zAxisAt - tick, zs.Line(k)), at(zAxisAt + tick, zs.Line(k)), kZAxisColor, 2.0f);
    }
    // Arrowheads at the positive ends: the way a positive move goes.
    const double xEndAt = xs.FromCamera(extent), zEndAt = zs.FromCamera(extent);
    const bool xEnd = xAxis && xs.Holds(xEndAt), zEnd = zAxis && zs.Holds(zEndAt);
    if (xEnd) {
        AddSegment(at(xEndAt, xAxisAt), at(xEndAt - 0.5, xAxisAt + 0.3), kXAxisColor, 3.0f);
        AddSegment(at(xEndAt, xAxisAt), at(xEndAt - 0.5, xAxisAt - 0.3), kXAxisColor, 3.0f);
    }
    if (zEnd) {
        AddSegment(at(zAxisAt, zEndAt), at(zAxisAt + 0.3, zEndAt - 0.5), kZAxisColor, 3.0f);
        AddSegment(at(zAxisAt, zEndAt), at(zAxisAt - 0.3, zEndAt - 0.5), kZAxisColor, 3.0f);
    }
    if (!_vertices.empty())
        SDL_RenderGeometry(renderer.Sdl(), nullptr, _vertices.data(), int(_vertices.size()), nullptr, 0);
    _vertices.clear();

    // Distances along the positive axes, each far enough from the last one drawn to be read
    // (perspective packs the far ones together, and far out each number is long), and each
    // axis's name past its arrowhead.
    char number[32];
    std::optional<Rect> lastX, lastZ;
    auto roomFor = [](std::optional<Rect>& last, const Rect& box) {
        const float gap = kNumberPixelSize * 0.3f;
        if (last && box.x < last->x + last->width + gap && last->x < box.x + box.width + gap
            && box.y < last->y + last->height + gap && last->y < box.y + box.height + gap)
            return false;
        last = box;
        return true;
    };
    auto label = [&](Vector3 fromCamera, std::optional<Rect>& last, Color color) {
        std::optional<LabelPlace> place = PlaceLabel(renderer, fromCamera, number, kNumberPixelSize);
        if (place && roomFor(last, place->box)) {
            DrawLabel(renderer, *place, color);
            _stats.numberBoxes.push_back(place->box);
        }
    };
    for (int k = 0; xAxis && k < xs.count; ++k) {
        std::optional<double> distance = xs.Number(k);
        if (!distance || *distance < 1)
            continue;
        std::snprintf(number, sizeof number, "%.0f", *distance);
        label(at(xs.Line(k), xAxisAt - 0.45), lastX, kXAxisColor);
    }
    for (int k = 0; zAxis && k < zs.count; ++k) {
        std::optional<double> distance = zs.Number(k);
        if (!distance || *distance < 1)
            continue;
        std::snprintf(number, sizeof number, "%.0f", *distance);
        label(at(zAxisAt - 0.45, zs.Line(k)), lastZ, kZAxisColor);
    }
    // Beside the arrowheads rather than past them, so a narrow view still shows the names.
    if (xEnd)
        DrawLabel(renderer, at(xEndAt - 0.5, xAxisAt + 0.8), "x", kXAxisColor, kAxisNamePixelSize);
    if (zEnd)
        DrawLabel(renderer, at(zAxisAt + 0.8, zEndAt - 0.5), "z", kZAxisColor, kAxisNamePixelSize);
}

void WorldView::CollectMeshes(const World& world)
{
    for (MeshRenderer* mesh : world.FindObjectsOfType<MeshRenderer>()) {
        const Mesh* shape = mesh->GetMesh();
        if (!mesh->IsActiveAndEnabled() || !mesh->visible || !shape || mesh->MaterialCount() == 0)
            continue;
        ++_stats.meshes;
        const GameObject& owner = mesh->Owner();
        // The object's place relative to the camera first, then its shape: far out, a world
        // position per vertex would snap the shape to the coarse floats there.
        const Vector3 place = FromCamera(owner.Position());
        const Quaternion rotation = owner.Rotation();
        const Vector3 scale = owner.LossyScale();
        for (std::size_t s = 0; s < shape->submeshes.size(); ++s) {
            const Material& material = *mesh->SharedMaterial(std::min(int(s), mesh->MaterialCount() - 1));
            const Color base = material.MainColor();
            const auto& indices = shape->submeshes[s];
            for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
                Vector3 world[3], view[3];
                for (int k = 0; k < 3; ++k) {
                    world[k] = place + rotation * Vector3::Scale(scale, shape->positions[std::size_t(indices[t + std::size_t(k)])]);
                    view[k] = _inverseRotation * world[k];
                }
                // Front faces wind clockwise seen from outside, so their normal points at the viewer.
                Vector3 viewNormal = Vector3::Cross(view[1] - view[0], view[2] - view[0]);
                if (Vector3::Dot(viewNormal, view[0]) >= 0) {
                    ++_stats.trianglesCulled;
                    continue;
                }
                Vector3 normal = Vector3::Cross(world[1] - world[0], world[2] - world[0]).Normalized();
                float diffuse = std::max(0.0f, -Vector3::Dot(normal, _lightDirection));
                AddTriangle(view, Shade(base, _lightColor, _ambient + (1 - _ambient) * diffuse));
            }
        }
    }
}

void WorldView::AddTriangle(const Vector3 (&view)[3], Color color)
{
    const float near = _pose.nearClip;
    for (const Vector3& corner : view)
        if (!std::isfinite(corner.x) || !std::isfinite(corner.y) || !std::isfinite(corner.z))
            return;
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
        if ((a.z >= near) != (b.z >= near))
            polygon[count++] = Vector3::LerpUnclamped(a, b, (near - a.z) / (b.z - a.z));
    }
    for (int k = 1; k + 1 < count; ++k) {
        const Vector3* corners[3] = { &polygon[0], &polygon[k], &polygon[k + 1] };
        _triangles.push_back({ (corners[0]->z + corners[1]->z + corners[2]->z) / 3.0f, int(_vertices.size()) });
        for (const Vector3* corner : corners) {
            Vector2 screen = ViewToScreen(*corner);
            PushVertex({ screen.x, _targetHeightPx - screen.y }, color);
        }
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

namespace {

constexpr Color kArrowColor { 1.0f, 0.80f, 0.20f, 1 };
constexpr Color kArrowEdgeColor { 0.10f, 0.08f, 0.02f, 1 };
constexpr float kArrowLengthPx = 26;
constexpr float kArrowHalfWidthPx = 13;
constexpr float kArrowMarginPx = 10;

} // namespace

void WorldView::DrawTrackedArrow(Renderer& renderer)
{
    if (!_tracked)
        return;
    const Vector3 view = _inverseRotation * FromCamera(_tracked->position);
    if (!std::isfinite(view.x) || !std::isfinite(view.y) || !std::isfinite(view.z))
        return;
    const Vector2 centre = _viewport.Center();
    if (view.z >= _pose.nearClip && view.z <= _pose.farClip) {
        Vector2 screen = ViewToScreen(view);
        if (screen.x >= _viewport.x && screen.x <= _viewport.x + _viewport.width && screen.y >= _viewport.y
            && screen.y <= _viewport.y + _viewport.height)
            return;
    }
    // Sideways and up or down on the screen, whether the object is ahead or behind; straight
    // ahead (past the far clip) points up, straight behind or below points down.
    Vector2 way { view.x, view.y };
    float length = way.Length();
    if (!(length > 1e-6f * std::abs(view.z)))
        way = { 0, view.z > 0 ? 1.0f : -1.0f };
    else
        way = way * (1 / length);
    const float halfW = std::max(0.0f, _viewport.width * 0.5f - kArrowMarginPx);
    const float halfH = std::max(0.0f, _viewport.height * 0.5f - kArrowMarginPx);
    const float reach = std::min(way.x != 0 ? halfW / std::abs(way.x) : halfW + halfH, way.y != 0 ? halfH / std::abs(way.y) : halfW + halfH);
    const Vector2 tip = centre + way * reach;
    const Vector2 side { -way.y, way.x };
    auto triangle = [&](float grow, Color color) {
        Vector2 base = tip - way * (kArrowLengthPx + grow);
        Vector2 corners[3] = { tip + way * grow, base + side * (kArrowHalfWidthPx + grow), base - side * (kArrowHalfWidthPx + grow) };
        for (Vector2 corner : corners)
            PushVertex({ corner.x, _targetHeightPx - corner.y }, color);
    };
    _vertices.clear();
    triangle(2.5f, kArrowEdgeColor);
    triangle(0, kArrowColor);
    SDL_RenderGeometry(renderer.Sdl(), nullptr, _vertices.data(), int(_vertices.size()), nullptr, 0);
    _vertices.clear();
    _stats.arrowShown = true;
}

} // namespace qx5
