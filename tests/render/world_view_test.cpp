// The 3D view: projection into the viewport, back-face culling, painter's order, flat shading
// and per-object materials, checked on pixels of the software renderer.
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/light.h"
#include "engine/mesh_renderer.h"
#include "render/renderer.h"
#include "render/world_view.h"

#include <gtest/gtest.h>

namespace qx5 {
namespace {

// With a 90 degree field of view the focal length is 100 / 2 = 50 pixels. Over the full picture a
// point (X, Y, Z) therefore lands at x = 100 + 50 * X / Z, and likewise 50 * Y / Z above the
// middle; the sampled pixels below follow from this.
constexpr int kWidthPx = 200;
constexpr int kHeightPx = 100;

// A square facing -z (towards a camera on the -z side), halfSize world units, at depth z.
std::shared_ptr<const Mesh> Square(float halfSize, bool facingCamera = true)
{
    auto mesh = std::make_shared<Mesh>();
    float h = halfSize;
    mesh->positions = { { -h, -h, 0 }, { -h, h, 0 }, { h, h, 0 }, { h, -h, 0 } };
    // Corners run lower-left, upper-left, upper-right, lower-right, so 0, 1, 2 goes clockwise as
    // the camera sees it. The other variant swaps the last two indices of each triangle, which
    // turns the winding while the positions stay the same.
    mesh->submeshes = { facingCamera ? std::vector<int> { 0, 1, 2, 0, 2, 3 } : std::vector<int> { 0, 2, 1, 0, 3, 2 } };
    return mesh;
}

// A camera at the origin looking along +z with a 90 degree field of view (focal length half
// the viewport height), a light shining along +z, and no grid.
class WorldViewTest : public ::testing::Test {
protected:
    WorldViewTest()
    {
        auto camera = GameObject::Make("Camera");
        camera->AddComponent<Camera>().fieldOfViewDegrees = 90;
        // Black inside the viewport against the white that Draw clears to: a pixel tells whether
        // the view painted its background there or never touched it.
        camera->GetComponent<Camera>()->background = Color::Black();
        _world.Spawn(std::move(camera));
        auto light = GameObject::Make("Light");
        light->AddComponent<Light>().ambient = 0.4f;
        // Kept so that tests can turn the light between draws; the world owns the object.
        _light = &_world.Spawn(std::move(light));
        std::string error;
        _renderer = Renderer::InMemory(kWidthPx, kHeightPx, error);
    }

    // Each square gets a material of its own, so two squares share one only when a test clones an
    // object. The returned reference points into the world, which owns the object after Spawn.
    MeshRenderer& AddSquare(const std::string& name, Vector3 position, float halfSize, Color color, bool facing = true)
    {
        auto object = GameObject::Make(name);
        object->SetPosition(position);
        object->AddComponent<MeshRenderer>(Square(halfSize, facing),
            std::vector<std::shared_ptr<const Material>> { std::make_shared<Material>(name, color) });
        return *_world.Spawn(std::move(object)).GetComponent<MeshRenderer>();
    }

    // An empty rect stands for the whole picture. The viewport is set on every call, so one from
    // an earlier draw does not linger.
    Picture Draw(Rect viewport = {})
    {
        _world.Step(1.0f / 60.0f);
        _view.SetViewport(viewport);
        _renderer->Clear(Color::White());
        _view.Draw(*_renderer, _world);
        return _renderer->ReadPixels();
    }

    World _world;
    GameObject* _light { nullptr };
    std::unique_ptr<Renderer> _renderer;
    WorldView _view { WorldViewDef { .drawGrid = false } };
};

TEST_F(WorldViewTest, ProjectsIntoTheViewportWithXRightAndYUp)
{
    struct Case {
        const char* name;
        Rect viewport;
        Vector3 point;
        std::optional<Vector2> expected;
    };
    // Traced with the focal length of 50: (10, 0, 10) gives 100 + 50 = 150, and at twice the depth
    // 100 + 25 = 125. The offset viewport has its centre at 40 + 100 / 2 = 90 and 20 + 60 / 2 =
    // 50. Projected y grows upwards, unlike the rows of a Picture.
    const Case cases[] = {
        { "ahead is the centre", {}, { 0, 0, 10 }, Vector2 { 100, 50 } },
        { "+x is to the right", {}, { 10, 0, 10 }, Vector2 { 150, 50 } },
        { "+y is up", {}, { 0, 5, 10 }, Vector2 { 100, 75 } },
        { "farther is nearer the centre", {}, { 10, 0, 20 }, Vector2 { 125, 50 } },
        { "behind the camera is nowhere", {}, { 0, 0, -1 }, std::nullopt },
        { "an offset viewport moves the centre", { 40, 20, 100, 60 }, { 0, 0, 10 }, Vector2 { 90, 50 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drawn first, because this is what gives the view the case's viewport before Project is
        // asked.
        Draw(c.viewport);
        std::optional<Vector2> at = _view.Project(c.point);
        // Fatal on purpose: past this line both optionals are filled or both are empty, so reading
        // expected inside the if is valid.
        ASSERT_EQ(at.has_value(), c.expected.has_value());
        if (at) {
            EXPECT_NEAR(at->x, c.expected->x, 1e-3f);
            EXPECT_NEAR(at->y, c.expected->y, 1e-3f);
        }
    }
}

TEST_F(WorldViewTest, DrawsOnlyInsideTheViewport)
{
    AddSquare("Wall", { 0, 0, 5 }, 50, { 1, 0, 0, 1 });
    // The wall reaches 50 * 50 / 5 = 500 pixels from the centre, far past every edge, so only the
    // viewport, here the right half, can stop it.
    Picture picture = Draw({ 100, 0, 100, 100 });
    EXPECT_EQ(picture.At(50, 50), (Rgba8 { 255, 255, 255, 255 }));
    EXPECT_EQ(picture.At(150, 50), (Rgba8 { 255, 0, 0, 255 }));
}

TEST_F(WorldViewTest, NearerTrianglesCoverFartherOnesWhateverTheSceneOrder)
{
    // Added first, so painting in scene order would let the far square cover it. It spans 10
    // pixels around the centre and the far one 50 * 4 / 10 = 20, so row 33 shows only the far one.
    AddSquare("Near", { 0, 0, 5 }, 1, { 1, 0, 0, 1 });
    AddSquare("Far", { 0, 0, 10 }, 4, { 0, 0, 1, 1 });
    Picture picture = Draw();
    EXPECT_EQ(picture.At(100, 50), (Rgba8 { 255, 0, 0, 255 }));
    EXPECT_EQ(picture.At(100, 33), (Rgba8 { 0, 0, 255, 255 }));
    // Two triangles for each square; the covered part of the far square does not lower the count.
    EXPECT_EQ(_view.Stats().trianglesDrawn, 4);
}

TEST_F(WorldViewTest, BackFacesAreCulled)
{
    AddSquare("Away", { 0, 0, 5 }, 1, { 1, 0, 0, 1 }, false);
    Picture picture = Draw();
    // The camera's black background, not the white clear colour, so the view did draw here and
    // left out only the square.
    EXPECT_EQ(picture.At(100, 50), (Rgba8 { 0, 0, 0, 255 }));
    EXPECT_EQ(_view.Stats().trianglesCulled, 2);
    EXPECT_EQ(_view.Stats().trianglesDrawn, 0);
}

TEST_F(WorldViewTest, FlatShadingFollowsTheLight)
{
    AddSquare("Square", { 0, 0, 5 }, 1, { 1, 0.5f, 0, 1 });
    struct Case {
        const char* name;
        Quaternion light;
        Rgba8 expected;
    };
    // The expected values fit ambient + (1 - ambient) * cosine of the angle, with ambient 0.4. At
    // 60 degrees that is 0.4 + 0.6 * 0.5 = 0.7, so red is 0.7 * 255 = 178.5 and green half of
    // that.
    const Case cases[] = {
        { "lit head-on", Quaternion::Identity(), { 255, 128, 0, 255 } },
        { "lit edge-on gets the ambient share", Quaternion::Euler(0, 90, 0), { 102, 51, 0, 255 } },
        { "lit at 60 degrees", Quaternion::Euler(0, 60, 0), { 179, 89, 0, 255 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _light->SetRotation(c.light);
        Rgba8 drawn = Draw().At(100, 50);
        // One step of tolerance for rounding; blue is zero under any light, so it is compared
        // exactly.
        EXPECT_NEAR(drawn.r, c.expected.r, 1);
        EXPECT_NEAR(drawn.g, c.expected.g, 1);
        EXPECT_EQ(drawn.b, c.expected.b);
    }
}

TEST_F(WorldViewTest, EditingAMaterialRecoloursOnlyThatObject)
{
    MeshRenderer& left = AddSquare("Left", { -5, 0, 10 }, 2, { 0, 1, 0, 1 });
    GameObject& right = Instantiate(left.Owner(), { 5, 0, 10 }, Quaternion::Identity());
    MeshRenderer& copy = *right.GetComponent<MeshRenderer>();
    EXPECT_EQ(copy.SharedMaterial(0), left.SharedMaterial(0)) << "a copy shares the material until it edits it";

    // EditMaterial gives the copy its own material before the colour is written. Writing through
    // the shared one would turn the left square magenta as well.
    copy.EditMaterial(0)->SetColor(Material::kMainColor, { 1, 0, 1, 1 });
    EXPECT_TRUE(copy.OwnsMaterial(0));
    EXPECT_FALSE(left.OwnsMaterial(0));
    EXPECT_EQ(left.SharedMaterial(0)->MainColor(), (Color { 0, 1, 0, 1 }));

    Picture picture = Draw();
    // The squares stand at x = -5 and 5 at depth 10, so their centres fall 50 * 5 / 10 = 25 pixels
    // either side of column 100.
    EXPECT_EQ(picture.At(75, 50), (Rgba8 { 0, 255, 0, 255 }));
    EXPECT_EQ(picture.At(125, 50), (Rgba8 { 255, 0, 255, 255 }));
}

// A mesh crossing the camera's plane used to project its behind-the-camera corners through the
// centre; it must be cut at the near plane instead.
TEST_F(WorldViewTest, TrianglesCrossingTheNearPlaneAreCut)
{
    auto floor = GameObject::Make("Floor");
    floor->SetPosition({ 0, -1, 0 });
    floor->SetRotation(Quaternion::Euler(90, 0, 0)); // the square lies flat, facing up
    floor->AddComponent<MeshRenderer>(Square(20),
        std::vector<std::shared_ptr<const Material>> { std::make_shared<Material>("Floor", Color { 0, 0, 1, 1 }) });
    _world.Spawn(std::move(floor));
    // Turned to shine straight down, so the floor is lit head-on and shows its full blue.
    _light->SetRotation(Quaternion::Euler(90, 0, 0));
    Picture picture = Draw();
    // Row 90 is about 40 pixels below the centre, where a floor 1 unit down is seen at a depth of
    // 50 / 40 = 1.25, well within its reach of 20.
    EXPECT_EQ(picture.At(100, 90), (Rgba8 { 0, 0, 255, 255 })) << "the floor fills the lower half";
    EXPECT_EQ(picture.At(100, 10), (Rgba8 { 0, 0, 0, 255 })) << "and nothing shows above the horizon";
    // One triangle has two corners in front of the camera and is cut to a quad, which takes two
    // triangles; the other has one and stays a triangle. Two go in and three come out.
    EXPECT_GT(_view.Stats().trianglesDrawn, 2);
}

struct TrackedCase {
    const char* name;
    Vector3 position;
    bool arrow;
    int x, y; // a pixel the arrow covers, from the top-left
};

// An object out of the view gets an arrow at the view's edge the way it lies; one in the view
// gets none.
TEST_F(WorldViewTest, AnArrowPointsToATrackedObjectOffTheView)
{
    const TrackedCase cases[] = {
        { "in the view", { 0, 0, 10 }, false, 0, 0 },
        { "behind the camera", { 0, 0, -5 }, true, kWidthPx / 2, kHeightPx - 22 },
        { "right of the view", { 50, 0, 10 }, true, kWidthPx - 22, kHeightPx / 2 },
        { "above and past the far clip", { 0, 5000, 100 }, true, kWidthPx / 2, 22 },
    };
    for (const TrackedCase& c : cases) {
        SCOPED_TRACE(c.name);
        _view.SetTracked(TrackedObject { c.position });
        Picture picture = Draw();
        EXPECT_EQ(_view.Stats().arrowShown, c.arrow);
        if (c.arrow) {
            Rgba8 pixel = picture.At(c.x, c.y);
            EXPECT_TRUE(pixel.r > 200 && pixel.g > 150 && pixel.b < 100) << int(pixel.r) << "," << int(pixel.g) << "," << int(pixel.b);
        }
    }
}

// Far from the origin a position per vertex snaps to floats a unit or more apart; the camera
// given relative to the tracked object still draws the object whole where it is.
TEST_F(WorldViewTest, AFarObjectIsDrawnAsSharpAsOneAtTheOrigin)
{
    MeshRenderer& square = AddSquare("Square", { 0, 0, 10 }, 2, { 1, 0, 0, 1 });
    const Picture near = Draw();
    // Floats there are 8192 apart: a corner 2 units off the centre would land on it.
    square.Owner().SetPosition({ 99999997952.0f, 0, 10 });
    _view.SetTracked(TrackedObject { square.Owner().Position(), Vector3 { 0, 0, -10 } });
    const Picture farPicture = Draw();
    EXPECT_FALSE(_view.Stats().arrowShown);
    PictureDifference difference = ComparePictures(farPicture, near, 0);
    EXPECT_EQ(difference.differingPixels, 0) << "first at " << difference.firstX << ", " << difference.firstY;
}

} // namespace
} // namespace qx5
