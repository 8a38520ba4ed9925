// The input fixture scene: one of each editable widget on a canvas, so scripted input through
// `qx5 screenshot --input` has visible effects the object tree reports. Canvas units, on an
// 800 x 600 reference matched by width, every rect centred in the canvas, over a backdrop:
//   "Name"          input field   at (0, 150), 200 x 40
//   "Sound"         toggle        at (0, 75), 200 x 30, off
//   "Level"         dropdown      at (0, 0), 200 x 40: Easy, Normal, Hard, Expert; Easy chosen
//   "Counter"       button        at (0, -150), 200 x 40; each click counts into "Clicks"
//   "Clicks"        text          at (0, -200), 200 x 30, "0"
//   "Space Frames"  text          at (0, -250), 200 x 30: frames so far with Space held
#include "input_fixture_scene.h"

#include "engine/engine.h"
#include "engine/key_code.h"
#include "ui/event_system.h"
#include "ui/ui_builder.h"

#include <cstdlib>
#include <string>

namespace qx5::app {
namespace {

// Counts the frames a key is held into the text on its object.
class HeldKeyCounter final : public Component {
public:
    QX5_COMPONENT(HeldKeyCounter)

protected:
    void OnFrame() override
    {
        if (!Input::Current().GetKey(KeyCode::Space))
            return;
        ++_frames;
        if (auto* text = Owner().GetComponent<TextWidget>())
            text->SetText(std::to_string(_frames));
    }

private:
    int _frames { 0 };
};

RectDef Centred(std::string name, Vector2 positionUnits, Vector2 sizeUnits)
{
    return { .name = std::move(name), .anchoredPosition = positionUnits, .sizeDelta = sizeUnits };
}

void BuildInputFixtureScene(World& world)
{
    Canvas& canvas = MakeCanvas(world, CanvasDef { .referenceResolution = { 800, 600 } });
    MakeEventSystem(world);
    GameObject& root = canvas.Owner();
    // Light behind the black labels, and over the world grid the renderer draws without a camera.
    MakeImage(root, ImageDef { .rect = FillParent("Backdrop"), .color = { 0.85f, 0.88f, 0.92f, 1 }, .raycastTarget = false });
    MakeInputField(root, InputFieldDef { .rect = Centred("Name", { 0, 150 }, { 200, 40 }) });
    MakeToggle(root, ToggleDef { .rect = Centred("Sound", { 0, 75 }, { 200, 30 }), .label = "Sound" });
    MakeDropdown(root, DropdownDef { .rect = Centred("Level", { 0, 0 }, { 200, 40 }),
        .options = { "Easy", "Normal", "Hard", "Expert" } });
    Button& counter = MakeButton(root, ButtonDef { .rect = Centred("Counter", { 0, -150 }, { 200, 40 }), .label = "Count" });
    Text& clicks = MakeText(root, TextDef { .rect = Centred("Clicks", { 0, -200 }, { 200, 30 }), .text = "0" });
    // The count lives in the text: a signal calls a copy of its listener, so a counter captured
    // by value would start again from 0 on every click.
    counter.onClick.Add([label = Ref<Text>(&clicks)] {
        if (Text* text = label.Get())
            text->SetText(std::to_string(std::atoi(text->GetText().c_str()) + 1));
    });
    Text& held = MakeText(root, TextDef { .rect = Centred("Space Frames", { 0, -250 }, { 200, 30 }), .text = "0" });
    held.Owner().AddComponent<HeldKeyCounter>();
}

} // namespace

void RegisterInputFixtureScene()
{
    static bool registered = false;
    if (!registered)
        SceneRegistry::Register(kInputFixtureSceneName, BuildInputFixtureScene);
    registered = true;
}

} // namespace qx5::app
