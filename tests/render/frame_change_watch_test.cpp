// Whether a frame looks new: each kind of visible change is seen, and steps that change
// nothing visible (the pointer moving over nothing, time passing) are not.
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/light.h"
#include "engine/mesh_renderer.h"
#include "render/frame_change_watch.h"
#include "ui/canvas.h"
#include "ui/image.h"
#include "ui/screen.h"
#include "ui/text_widget.h"

#include <gtest/gtest.h>

#include <functional>

namespace qx5 {
namespace {

// Builds one small world with a canvas holding an image and a text, a camera, a light and a
// one-triangle ship, then checks when the watch calls a frame new. StepAndCheck advances the world
// by one fixed step and then asks the watch, so each answer compares this step with what the watch
// saw before. The single test keeps one world and one watch throughout, so its checks depend on
// their order.
class FrameChangeWatchTest : public ::testing::Test {
protected:
    FrameChangeWatchTest()
    {
        Screen::SetSize({ 320, 240 });
        auto canvas = GameObject::Make("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        GameObject& panel = canvas->CreateChild("Panel");
        auto& rect = panel.AddComponent<RectTransform>();
        rect.SetSize({ 100, 50 });
        // This pointer is used after the canvas has been moved into the world, so the object must
        // keep its address through Spawn.
        _image = &panel.AddComponent<Image>();
        GameObject& label = canvas->CreateChild("Label");
        label.AddComponent<RectTransform>().SetSize({ 100, 30 });
        _text = &label.AddComponent<Text>();
        _text->SetText("move forward");
        _world.Spawn(std::move(canvas));

        auto camera = GameObject::Make("Camera");
        camera->AddComponent<Camera>();
        _camera = &_world.Spawn(std::move(camera));
        auto light = GameObject::Make("Light");
        _light = &light->AddComponent<Light>();
        _world.Spawn(std::move(light));
        auto ship = GameObject::Make("Ship");
        auto mesh = std::make_shared<Mesh>();
        mesh->positions = { { 0, 0, 0 }, { 0, 1, 0 }, { 1, 0, 0 } };
        mesh->submeshes = { { 0, 1, 2 } };
        ship->AddComponent<MeshRenderer>(mesh, std::vector<std::shared_ptr<const Material>> { std::make_shared<Material>("Hull") });
        _ship = &_world.Spawn(std::move(ship));
    }

    bool StepAndCheck()
    {
        _world.Step(1.0f / 60.0f);
        return _watch.Changed(_world);
    }

    World _world;
    FrameChangeWatch _watch;
    Image* _image { nullptr };
    Text* _text { nullptr };
    GameObject* _camera { nullptr };
    Light* _light { nullptr };
    GameObject* _ship { nullptr };
};

TEST_F(FrameChangeWatchTest, EveryVisibleChangeIsSeenAndNothingElse)
{
    // The first check has no earlier frame to compare with, so it reports a change; the second
    // sets the settled baseline the rest builds on.
    EXPECT_TRUE(StepAndCheck()) << "nothing is on the screen yet";
    EXPECT_FALSE(StepAndCheck());
    _world.GetInput().QueuePointerMove({ 300, 200 });
    EXPECT_FALSE(StepAndCheck()) << "a pointer over nothing changes nothing";

    struct Case {
        const char* name;
        std::function<void()> change;
    };
    // The changes add up, as nothing is undone between cases. Hiding the image therefore has to
    // come after its colour and place: a hidden image could no longer show either.
    const Case cases[] = {
        { "an image's colour (a block lighting up)", [&] { _image->SetColor({ 0.2f, 0.8f, 0.3f, 1 }); } },
        { "a rect's place", [&] { RectTransform::Of(_image->Owner())->SetAnchoredPosition({ 40, 10 }); } },
        { "a text", [&] { _text->SetText("turn right"); } },
        { "an object hidden", [&] { _image->Owner().SetActive(false); } },
        { "the ship moving", [&] { _ship->SetPosition({ 0, 0, 2 }); } },
        { "the ship turning", [&] { _ship->SetRotation(Quaternion::LookRotation({ 1, 0, 0 })); } },
        { "the ship's colour", [&] { _ship->GetComponent<MeshRenderer>()->EditMaterial(0)->SetColor(Material::kMainColor, Color { 1, 0, 0, 1 }); } },
        { "the camera following", [&] { _camera->SetPosition({ 0, 5, -4 }); } },
        { "the light", [&] { _light->intensity = 0.5f; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        EXPECT_TRUE(StepAndCheck());
        // Without this second check, a change left over from one case could make the next one pass
        // by itself.
        EXPECT_FALSE(StepAndCheck()) << "and then it is the picture on the screen";
    }

    // Nothing in the world changes here, so the true answer can come only from Invalidate.
    _watch.Invalidate();
    EXPECT_TRUE(StepAndCheck()) << "a lost picture is drawn again";
}

} // namespace
} // namespace qx5
