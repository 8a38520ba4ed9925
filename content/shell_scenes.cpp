/*
 * Builds the splash scene and the main scene in code and adds the shell's component to the
 * programming scene. Each scene builder fills the World it is given with an InitEngine object,
 * which brings in a root, and a canvas from MakeScreen that holds the title and any buttons. The
 * link buttons look up the current root when clicked, so a scene can be built before its root
 * exists. RegisterShellScenes has to run before either scene is loaded, since it registers both
 * the scene builders and the templates they use.
 */
#include "content/shell_scenes.h"

#include "content/programming_scene.h"
#include "content/shell_style.h"
#include "content/shell_templates.h"
#include "engine/resources.h"
#include "engine/scenes.h"
#include "engine/world.h"
#include "shell/button_binding.h"
#include "shell/button_callback.h"
#include "shell/init_engine.h"
#include "shell/main_button.h"
#include "shell/main_scene.h"
#include "shell/parent_gate_popup.h"
#include "shell/privacy_engine.h"
#include "shell/shell_settings.h"
#include "shell/splash_control.h"
#include "shell/splash_scene.h"
#include "shell/velkor.h"
#include "ui/event_system.h"

using namespace qx5;

namespace {

// The splash's root. It records consent before the full root exists, and it is the Velkor that
// the main scene's first frame finds on the first visit (the full root registers later that frame).
constexpr const char* kSplashRootPath = "VelkorSplash";

std::unique_ptr<GameObject> BuildSplashRootTemplate()
{
    // The object has the same name as the full root. The resource path, not this name, decides
    // which of the two templates is used.
    auto root = GameObject::Make("Velkor");
    root->AddComponent<Velkor>().ApplySettings(ShellSettings::Current());
    root->CreateChild("PrivacyEngine").AddComponent<PrivacyEngine>();
    return root;
}

// Gives both scenes the same base and returns the canvas object as the parent for their content.
// The background is not a raycast target, so it takes no pointer hits.
GameObject& MakeScreen(World& world)
{
    MakeEventSystem(world);
    Canvas& canvas = MakeCanvas(world, { .name = "Canvas", .referenceResolution = shell_style::kReferenceResolution, .matchWidthOrHeight = 0.5f });
    MakeImage(canvas.Owner(), { .rect = FillParent("Background"), .color = shell_style::kSkyTopColor, .raycastTarget = false });
    return canvas.Owner();
}

// y is the title's height above the canvas centre, and the tagline is placed 95 below it. On the
// main scene y is 190, so the tagline is centred at 95 and ends at 70, clear of the Start button,
// whose top edge is at -40 + 65 = 25.
void MakeTitle(GameObject& canvas, float y)
{
    // The game's name is the same in both languages; it carries the pair like every other label.
    MakeLocalizedText(canvas, { .rect = { .name = "GameName", .anchoredPosition = { 0, y }, .sizeDelta = { 900, 140 } }, .fontSize = 120,
                                  .style = FontStyle::Bold, .color = Color::White(), .alignment = TextAnchor::MiddleCenter,
                                  .horizontalOverflow = HorizontalOverflow::Overflow },
        "QX5", "QX5");
    MakeLocalizedText(canvas, { .rect = { .name = "Tagline", .anchoredPosition = { 0, y - 95 }, .sizeDelta = { 900, 50 } }, .fontSize = 32,
                                  .color = { 1, 1, 1, 0.9f }, .alignment = TextAnchor::MiddleCenter },
        "用积木编程，驾驶你的飞船", "Build code from blocks, fly your spaceship");
}

void BuildSplashScene(World& world)
{
    GameObject& canvas = MakeScreen(world);
    MakeTitle(canvas, 60);
    // The splash carries a small root: the settings and the consent engine, nothing networked. The
    // main scene's InitEngine replaces it with the full root, whose services start after consent
    // and whose canvas (with the promotion icon) is the main scene's.
    world.SceneRoot().CreateChild("InitEngine").AddComponent<InitEngine>().engineObj = kSplashRootPath;
    GameObject& splash = world.SceneRoot().CreateChild("SplashControl");
    splash.AddComponent<SplashControl>();
    splash.AddComponent<SplashScene>();
}

// The caption is a child that fills the button, so it follows whatever size the caller's rect
// gives. The button is returned so the caller can attach its click handler.
Button& MakeCaptionButton(GameObject& parent, const RectDef& rect, Color color, float fontSize, const char* zhText, const char* engText)
{
    Button& button = MakeRoundedButton(parent, rect, color);
    MakeLocalizedText(button.Owner(), { .rect = FillParent("Label"), .fontSize = fontSize, .style = FontStyle::Bold, .color = Color::White(),
                                          .alignment = TextAnchor::MiddleCenter, .horizontalOverflow = HorizontalOverflow::Overflow },
        zhText, engText);
    return button;
}

// The social links, each behind the gate.
void MakeLinks(GameObject& canvas)
{
    GameObject& row = MakeRect(canvas, { .name = "Links", .anchorMin = { 0.5f, 0 }, .anchorMax = { 0.5f, 0 }, .pivot = { 0.5f, 0 },
                                           .anchoredPosition = { 0, 30 }, .sizeDelta = { 720, 60 } })
                          .Owner();
    // One gate component on the row serves all three links: each click handler searches upwards
    // from its button and finds it here.
    row.AddComponent<ParentGateButton>();
    struct Link {
        const char* name;
        const char* zhText;
        const char* engText;
        // Names a field of Velkor instead of holding an address, so the text is read from the root
        // that is current at the time of the click.
        std::string Velkor::*url;
    };
    constexpr Link links[] = {
        { "Facebook", "Facebook", "Facebook", &Velkor::urlFb },
        { "Twitter", "Twitter", "Twitter", &Velkor::urlTw },
        { "GooglePlay", "应用商店", "Google Play", &Velkor::urlGp },
    };
    // The offsets are -240, 0 and 240; at 220 wide the buttons stand 20 apart and end at 350,
    // inside the row's half width of 360. The bound and the i - 1 both assume three entries, so a
    // new link needs both changed.
    for (int i = 0; i < 3; ++i) {
        const Link& link = links[i];
        Button& button = MakeCaptionButton(row, { .name = link.name, .anchoredPosition = { float(i - 1) * 240, 0 }, .sizeDelta = { 220, 56 } },
            shell_style::kLinkColor, 24, link.zhText, link.engText);
        auto& binding = button.Owner().AddComponent<ButtonBinding>();
        // Captures a copy of the member pointer, not the link reference, because the links array
        // is gone once MakeLinks returns while the handler lives on with the button.
        binding.onClick = [url = link.url](GameObject& object) {
            auto* gate = object.GetComponentInParent<ParentGateButton>();
            // Looked up on each click because every visit to the main scene makes a fresh root.
            // Without a root the gate receives an empty string; without a gate the click does
            // nothing.
            Velkor* root = Velkor::sInstance.Get();
            if (gate)
                gate->OnLinkButtonClick(root ? root->*url : std::string());
        };
    }
}

void BuildMainScene(World& world)
{
    // Every visit makes a fresh root (and with it a fresh configuration fetch and icon).
    world.SceneRoot().CreateChild("InitEngine").AddComponent<InitEngine>();
    GameObject& canvas = MakeScreen(world);
    // The Start and Quit bindings below pass a button and a method but no target object. The
    // components that own those methods sit here on the canvas, the parent of both buttons.
    canvas.AddComponent<MainScene>();
    canvas.AddComponent<MainButton>();
    canvas.AddComponent<ButtonCallback>();
    MakeTitle(canvas, 190);
    Button& start = MakeCaptionButton(canvas, { .name = "Start", .anchoredPosition = { 0, -40 }, .sizeDelta = { 380, 130 } },
        shell_style::kStartColor, 56, "开始", "Start");
    BindButton(start.Owner(), &MainScene::onStartClick);
    Button& quit = MakeCaptionButton(canvas, { .name = "Quit", .anchorMin = { 1, 1 }, .anchorMax = { 1, 1 }, .pivot = { 1, 1 },
                                                 .anchoredPosition = { -24, -24 }, .sizeDelta = { 150, 60 } },
        shell_style::kQuitColor, 28, "退出", "Quit");
    BindButton(quit.Owner(), &MainButton::OnQuitClick);
    MakeLinks(canvas);
    // If the template does not load, the scene is still built, without the popup. The copy is
    // named explicitly because the popup is found by that name, and it starts hidden through the
    // template's zero scale.
    if (const GameObject* gate = Resources::Load(kParentGatePopupPath))
        Instantiate(*gate, &canvas).SetName("ParentGatePopup");
}

void AddSampleSceneComponent(ProgrammingScene& scene)
{
    // Gets its own object under the scene root of the world being built.
    scene.world->SceneRoot().CreateChild("QX5SampleScene").AddComponent<QX5SampleScene>();
}

void RegisterAll()
{
    // The scenes need these templates at load time: the main scene loads the gate by its path, and
    // InitEngine needs a root.
    RegisterShellTemplates();
    Resources::Register(kSplashRootPath, BuildSplashRootTemplate);
    SceneRegistry::Register(kSplashSceneName, BuildSplashScene);
    SceneRegistry::Register(kMainSceneName, BuildMainScene);
    AddProgrammingScenePart(ProgrammingScenePhase::Editor, "ShellSampleScene", AddSampleSceneComponent);
}

} // namespace

void RegisterShellScenes()
{
    // The comma expression runs RegisterAll and yields true for the static, so the work is done on
    // the first call alone.
    static const bool registered = (RegisterAll(), true);
    (void)registered;
}
