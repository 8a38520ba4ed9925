/*
 * Gives the programming scene what its instruction blocks work with: a spacecraft that carries a
 * projectile, a variable store, a sound player, an on-screen joystick and the panel for new
 * variables. AddInstructionsSceneParts registers the block templates and then queues one builder
 * for each of these. The store is spawned in the Managers phase so that the panel, built in the
 * Editor phase, can find it through its instance. The audio output is kept outside any scene and
 * read when a sound player is built.
 */
#include "content/programming_scene_instructions.h"

#include "content/blocks_actions.h"
#include "content/blocks_input.h"
#include "content/blocks_operations.h"
#include "content/blocks_variables.h"
#include "content/programming_scene.h"
#include "content/sound_clips.h"
#include "engine/game_object.h"
#include "engine/mesh_renderer.h"
#include "engine/rigid_body.h"
#include "engine/sdl_audio.h"
#include "instructions/qx5_audio_manager.h"
#include "instructions/qx5_joystick_choice.h"
#include "instructions/qx5_target_object_spacecraft_3d.h"
#include "instructions/qx5_ui_new_variable_panel.h"
#include "instructions/qx5_variables_manager.h"
#include "instructions/qx5_virtual_joystick.h"
#include "instructions/qx5_virtual_joystick_button.h"
#include "model/qx5_programming_env.h"
#include "ui/image.h"
#include "ui/layout_group.h"
#include "ui/ui_builder.h"

using namespace qx5;

namespace {

// Returned by reference, so the setter and the sound player builder share one slot. It starts out
// null, which means no output.
std::shared_ptr<SdlAudio>& SceneAudio()
{
    static std::shared_ptr<SdlAudio> audio;
    return audio;
}

// A small box of 0.2 world units, drawn in the projectile's colour.
std::shared_ptr<const Mesh> ProjectileMesh()
{
    // Built on the first call and shared by every later one, so rebuilding the scene makes no
    // second mesh.
    static const auto mesh = [] {
        auto box = std::make_shared<Mesh>();
        constexpr float h = 0.1f;
        // Bits 0, 1 and 2 of the index pick the sign of x, y and z. Corner 5 is binary 101, which
        // gives (0.1, -0.1, 0.1).
        for (int i = 0; i < 8; ++i)
            box->positions.push_back({ (i & 1) ? h : -h, (i & 2) ? h : -h, (i & 4) ? h : -h });
        // Two triangles for each of the six faces; 0, 2, 1 and 1, 2, 3 form the face at z = -0.1.
        // In each triangle a, b, c the cross product (b - a) x (c - a) points out of the box, so a
        // changed index order would turn a face inside out.
        box->submeshes = { { 0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4, 2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5 } };
        return box;
    }();
    return mesh;
}

void MakeShootingSpacecraft(ProgrammingScene& scene)
{
    GameObject& spacecraft = *scene.spacecraft;
    auto bullet = GameObject::Make("Bullet");
    bullet->SetLocalPosition({ 0, 0, 1 }); // world units ahead of the nose
    bullet->AddComponent<MeshRenderer>(ProjectileMesh(),
        std::vector<std::shared_ptr<const Material>> { std::make_shared<Material>("Projectile", Color { 1, 0.9f, 0.2f, 1 }) });
    auto& body = bullet->AddComponent<RigidBody>();
    // Without gravity the projectile does not drop as it flies.
    body.useGravity = false;
    body.mass = 1;
    // Kept inactive, as it serves as a template and should be neither seen nor moving in the
    // scene.
    bullet->SetActive(false);
    // Has to come before the spacecraft target is added, and nothing may be added as a child in
    // between, because that target takes the last child.
    spacecraft.AddChild(std::move(bullet));
    // The plain target the scene starts with gives way to the spacecraft, which takes the
    // projectile (its last child) at creation.
    if (auto* plain = spacecraft.GetComponent<QX5_TargetObject>())
        DestroyImmediate(*plain);
    // The plain target was removed immediately, so the object does not carry two targets when this
    // one is created.
    spacecraft.AddComponent<QX5_TargetObjectSpacecraft3D>();
}

// The store has to be live before MakeVariablePanels runs, which otherwise leaves its panel
// unlinked.
void MakeVariableStore(ProgrammingScene& scene)
{
    auto object = GameObject::Make("VariablesManager");
    object->AddComponent<QX5_VariablesManager>();
    scene.world->Spawn(std::move(object));
}

void MakeSoundPlayer(ProgrammingScene& scene)
{
    auto object = GameObject::Make("AudioManager");
    auto& player = object->AddComponent<QX5_AudioManager>();
    player.audiosArray = QX5_SoundClips();
    // May be null. The output is read at this point, so it has to be set before the scene is
    // built.
    player.source = SceneAudio();
    scene.world->Spawn(std::move(object));
}

// Bottom right of the canvas: a row of six buttons, canvas units.
void MakeVirtualJoystick(ProgrammingScene& scene)
{
    // Anchored and pivoted at the bottom right corner, 20 units in from both edges. Six buttons of
    // 60 with five gaps of 10 take 410 of the 420 units.
    GameObject& joystick = MakeRect(*scene.canvas, { .name = "VirtualJoystick", .anchorMin = { 1, 0 }, .anchorMax = { 1, 0 },
                                                       .pivot = { 1, 0 }, .anchoredPosition = { -20, 20 }, .sizeDelta = { 420, 60 } })
                               .Owner();
    GameObject& buttons = MakeRect(joystick, FillParent("Buttons")).Owner();
    auto& row = buttons.AddComponent<HorizontalLayoutGroup>();
    row.SetSpacing(10);
    // Each option's name is both the object name and the visible label of its button.
    for (const char* name : QX5_JoystickChoice::kOptions) {
        Image& image = MakeImage(buttons, { .rect = { .name = name, .sizeDelta = { 60, 60 } }, .color = { 1, 1, 1, 0.6f } });
        image.Owner().AddComponent<QX5_VirtualJoystickButton>().SetTargetGraphic(&image);
        MakeText(image.Owner(), { .rect = FillParent("Label"), .text = name, .alignment = TextAnchor::MiddleCenter });
    }
    // Added last, when all the buttons already exist below it.
    joystick.AddComponent<QX5_VirtualJoystick>();
}

void MakeVariablePanels(ProgrammingScene& scene)
{
    // Built once and kept for the whole run, so it outlives each scene whose panel is built from
    // it.
    static const std::unique_ptr<GameObject> panelTemplate = BuildVariablePanelTemplate();
    // FIXME: the palette's variable category should hold this list; until it does, it sits at
    // the top right of the canvas.
    GameObject& list = MakeRect(*scene.canvas, { .name = "Variables", .anchorMin = { 1, 1 }, .anchorMax = { 1, 1 },
                                                   .pivot = { 1, 1 }, .anchoredPosition = { -20, -20 }, .sizeDelta = { 260, 300 } })
                           .Owner();
    list.AddComponent<VerticalLayoutGroup>().SetSpacing(6);
    GameObject& newPanel = list.AddChild(BuildNewVariablePanel(*panelTemplate));
    // With no store present the panel is still shown, but nothing refers to it.
    if (QX5_VariablesManager* store = QX5_VariablesManager::instance.Get())
        store->newVariablePanel.Reset(newPanel.GetComponent<QX5_UI_NewVariablePanel>());
}

} // namespace

// The phase decides when a part runs, so the spacecraft and the managers are in place before the
// joystick and the panels.
void AddInstructionsSceneParts()
{
    (void)RegisterOperationBlocks();
    (void)RegisterVariableBlocks();
    (void)RegisterActionBlocks();
    (void)RegisterInputBlocks();
    AddProgrammingScenePart(ProgrammingScenePhase::Spacecraft, "Spacecraft shooting", MakeShootingSpacecraft);
    AddProgrammingScenePart(ProgrammingScenePhase::Managers, "Variable store", MakeVariableStore);
    AddProgrammingScenePart(ProgrammingScenePhase::Managers, "Sound player", MakeSoundPlayer);
    AddProgrammingScenePart(ProgrammingScenePhase::Editor, "Virtual joystick", MakeVirtualJoystick);
    AddProgrammingScenePart(ProgrammingScenePhase::Editor, "Variable panels", MakeVariablePanels);
}

// Affects the next sound player to be built; passing null goes back to no output.
void SetInstructionsSceneAudio(std::shared_ptr<SdlAudio> audio) { SceneAudio() = std::move(audio); }
