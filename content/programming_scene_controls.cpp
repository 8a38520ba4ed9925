/*
 * Adds the stage column at the right of the programming scene (toolbar, 3D view, joystick panel)
 * and restyles the palette buttons, drag ghost and joystick that exist by then. It hooks in as two
 * scene parts: the early one gives the ship its model and a following camera, the later one builds
 * the column and connects that camera to the 3D view. Click handlers look up their target when
 * clicked, through a reference or a manager instance, and skip it if it is gone. Clearing and
 * going back need a second tap before a countdown ends. On late frames the camera eases after the
 * ship and passes its offset to the view.
 */
#include "content/programming_scene_controls.h"

#include "content/block_sprites.h"
#include "content/programming_scene.h"
#include "content/programming_scene_editor.h"
#include "content/programming_scene_layout.h"
#include "content/block_colors.h"
#include "content/spacecraft_mesh.h"
#include "engine/camera.h"
#include "engine/mesh_renderer.h"
#include "editor/qx5_drag_drop_manager.h"
#include "editor_ui/qx5_ui_selection_button.h"
#include "editor_ui/qx5_ui_selection_panel.h"
#include "engine/log.h"
#include "engine/scenes.h"
#include "engine/world.h"
#include "instructions/qx5_virtual_joystick.h"
#include "model/qx5_programming_env.h"
#include "render/world_viewport.h"
#include "runtime/qx5_execution_manager.h"
#include "shell/shell_hooks.h"
#include "ui/layout_group.h"
#include "ui/shadow.h"
#include "ui/ui_builder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace qx5;

namespace {

// Colours: the stage panels match the palette, so the light programming area sits framed
// between two dark columns.
constexpr Color kPanelColor { 0.16f, 0.18f, 0.23f, 1 };
// Deep enough that white captions and letters on them read at 4.5:1.
constexpr Color kPlayColor { 0.12f, 0.52f, 0.2f, 1 };
constexpr Color kStopColor { 0.8f, 0.18f, 0.18f, 1 };
// Also the colour SetArmed restores on disarming, so every two-tap button has to be built in it;
// otherwise its first disarm would change its looks.
constexpr Color kNeutralColor { 0.36f, 0.4f, 0.52f, 1 };
constexpr Color kFilesColor { 0.16f, 0.42f, 0.88f, 1 };
// Worn by a two-tap button while it waits for the second tap.
constexpr Color kArmedColor { 0.93f, 0.25f, 0.25f, 1 };
constexpr Color kHintColor { 1, 0.97f, 0.85f, 1 };
constexpr Color kJoystickPadColor { 0.36f, 0.41f, 0.54f, 1 };
constexpr Color kJoystickAColor { 0.76f, 0.32f, 0.0f, 1 };
constexpr Color kJoystickBColor { 0.5f, 0.32f, 0.85f, 1 };
// The selected category's ring.
constexpr Color kSelectedRingColor { 1, 1, 1, 1 };

// Canvas units.
constexpr float kMargin = 10;
// The key and button sizes taken from elsewhere keep this code in step with the layout, which
// places the joystick keys.
constexpr float kButtonHeight = kToolButtonHeight;
constexpr float kSmallButtonWidth = 52;
constexpr float kWideButtonWidth = 100;
constexpr float kButtonGap = 8;
constexpr float kIconSize = 34;
constexpr float kPadButtonSize = kPadKeySize;
constexpr float kRoundButtonSize = kRoundKeySize;
constexpr float kSelectedRingWidth = 4;
// World units: behind the ship's start and above it, looking at a point ahead of the ship.
constexpr Vector3 kCameraPosition { 0, 4.5f, -6.5f };
// Seen from kCameraPosition this is (0, -4.5, 8.5) away, so the camera looks about 28 degrees
// downwards.
constexpr Vector3 kCameraLooksAt { 0, 0, 2 };

// Anchor and pivot share the parent's top left corner, so position is the distance between the two
// corners: x grows to the right, and y must be negative to move down into the parent.
RectDef TopLeft(std::string name, Vector2 position, Vector2 size)
{
    return { .name = std::move(name), .anchorMin = { 0, 1 }, .anchorMax = { 0, 1 }, .pivot = { 0, 1 }, .anchoredPosition = position,
        .sizeDelta = size };
}

// The mirror image of TopLeft: x must be negative to move inwards, so x = -10 leaves 10 units
// between the two right edges.
RectDef TopRight(std::string name, Vector2 position, Vector2 size)
{
    return { .name = std::move(name), .anchorMin = { 1, 1 }, .anchorMax = { 1, 1 }, .pivot = { 1, 1 }, .anchoredPosition = position,
        .sizeDelta = size };
}

Image& AddIcon(GameObject& parent, const BlockSprites::SpritePtr& sprite, Vector2 offset = {})
{
    // The icon lies over its button, so it takes no raycasts; otherwise it could catch the pointer
    // in place of the button beneath.
    return MakeImage(parent, { .rect = { .name = "Icon", .anchoredPosition = offset, .sizeDelta = { kIconSize, kIconSize } },
                                 .sprite = sprite, .preserveAspect = true, .raycastTarget = false });
}

// A rounded, coloured button with an icon and an optional caption right of it.
Button& MakeToolButton(GameObject& parent, const RectDef& rect, Color color, const BlockSprites::SpritePtr& icon, const std::string& caption = {})
{
    Button& button = MakeButton(parent, { .rect = rect, .color = color, .sprite = BlockSprites::RoundedButton(), .sliced = true });
    button.Owner().GetComponent<Image>()->SetPixelsPerUnitMultiplier(BlockSprites::kPixelsPerUnit);
    if (caption.empty()) {
        AddIcon(button.Owner(), icon);
        return button;
    }
    // Icon at the left, the caption centred in the rest.
    constexpr float iconSize = 26, pad = 12, captionLeft = pad + iconSize + 4;
    // The offset runs from the button's centre, where the icon is anchored: a width of 100 gives
    // -50 + 12 + 13 = -25. This needs rect.sizeDelta.x to be the real width, so a captioned button
    // must not have stretched anchors.
    AddIcon(button.Owner(), icon, { -rect.sizeDelta.x / 2 + pad + iconSize / 2, 0 }).GetRectTransform().SetSizeDelta({ iconSize, iconSize });
    // The caption stretches with the button, less 42 units at the left and 6 at the right. At
    // width 100 it is 52 wide and its centre moves right by 18, which puts it at 42 to 94.
    Text& label = MakeText(button.Owner(), { .rect = { .name = "Caption", .anchorMin = { 0, 0 }, .anchorMax = { 1, 1 },
                                                 .anchoredPosition = { (captionLeft - 6) / 2, 0 }, .sizeDelta = { -(captionLeft + 6), 0 } },
                                               .text = caption, .fontSize = 20, .style = FontStyle::Bold, .color = Color::White(),
                                               .alignment = TextAnchor::MiddleCenter, .horizontalOverflow = HorizontalOverflow::Overflow });
    auto& shadow = label.Owner().AddComponent<Shadow>();
    shadow.SetEffectColor({ 0, 0, 0, 0.25f });
    shadow.SetEffectDistance({ 1, -1 });
    return button;
}

// Runs call on the execution manager that exists at this moment, or logs a warning. Because the
// lookup happens on each use, the click handlers capture no manager and cannot hold on to one from
// an earlier scene.
template<class Call>
void OnManager(Call call)
{
    if (QX5_ExecutionManager* manager = QX5_ExecutionManager::instance.Get())
        call(*manager);
    else
        Log::Warning("Scene controls: no execution manager in the scene");
}

void GoBack(World& world)
{
    // Back to the main scene, then a full-screen ad (a no-op until the ad layer installs it).
    OnManager([](QX5_ExecutionManager& manager) { manager.Back(); });
    // This is outside OnManager, so it runs even when no manager was found to go back with.
    ShellHooks::Call(ShellHooks::pangolinShowFullScreen);
}

// Takes the reference rather than the object, because the environment may be gone by the time the
// button is clicked; then nothing opens.
void OpenSaveLoadMenu(const Ref<QX5_ProgrammingEnv>& env)
{
    if (QX5_ProgrammingEnv* live = env.Get())
        live->OpenContextMenu();
}

void MakeToolbar(GameObject& stage, ProgrammingScene& scene)
{
    GameObject& toolbar = MakeImage(stage, { .rect = { .name = "Toolbar", .anchorMin = { 0, 1 }, .anchorMax = { 1, 1 }, .pivot = { 0.5f, 1 },
                                                 .sizeDelta = { 0, kToolbarHeight } },
                                               .color = kPanelColor })
                              .Owner();
    // Centres the buttons vertically: half the spare height is left above them, negative because y
    // points up from the toolbar's top edge.
    const float top = -(kToolbarHeight - kButtonHeight) / 2;
    const Vector2 small { kSmallButtonWidth, kButtonHeight }, wide { kWideButtonWidth, kButtonHeight };

    Button& back = MakeToolButton(toolbar, TopLeft("Back", { kMargin, top }, small), kNeutralColor, BlockSprites::BackIcon());
    auto& backGuard = back.Owner().AddComponent<BackButton>();
    backGuard.background = back.Owner().GetComponent<Image>();
    // The handler holds a Ref and checks it on each click, so it never calls Tap through a
    // dangling pointer. Tap decides whether this click arms the button or confirms it.
    Ref<BackButton> backGuardRef(&backGuard);
    back.onClick.Add([backGuardRef] {
        if (BackButton* live = backGuardRef.Get())
            live->Tap();
    });

    // Back stands apart from Play and Stop, and so do the two that change the program.
    float x = kMargin + kSmallButtonWidth + kButtonGap + 4;
    Button& play = MakeToolButton(toolbar, TopLeft("Play", { x, top }, wide), kPlayColor, BlockSprites::PlayIcon(), "Play");
    play.onClick.Add([] { OnManager([](QX5_ExecutionManager& manager) { manager.Play(); }); });
    x += kWideButtonWidth + kButtonGap;
    Button& stop = MakeToolButton(toolbar, TopLeft("Stop", { x, top }, wide), kStopColor, BlockSprites::StopIcon(), "Stop");
    stop.onClick.Add([] { OnManager([](QX5_ExecutionManager& manager) { manager.Stop(); }); });

    Ref<QX5_ProgrammingEnv> env(scene.programmingEnv);
    // Placed from the right edge: ClearAll takes 10 to 62 units from it, and SaveLoad begins at 10
    // + 52 + 8 = 70.
    Button& files = MakeToolButton(toolbar, TopRight("SaveLoad", { -(kMargin + kSmallButtonWidth + kButtonGap), top }, small), kFilesColor,
        BlockSprites::FolderIcon());
    files.onClick.Add([env] { OpenSaveLoadMenu(env); });

    Button& clear = MakeToolButton(toolbar, TopRight("ClearAll", { -kMargin, top }, small), kNeutralColor, BlockSprites::TrashIcon());
    auto& guard = clear.Owner().AddComponent<ClearAllButton>();
    // The guard needs both references: programmingEnv is what the second tap clears, and
    // background is what turns red after the first.
    guard.programmingEnv = env;
    guard.background = clear.Owner().GetComponent<Image>();
    Ref<ClearAllButton> guardRef(&guard);
    clear.onClick.Add([guardRef] {
        if (ClearAllButton* live = guardRef.Get())
            live->Tap();
    });
}

// The hint of a two-tap button: a bubble under the toolbar, over the top of the 3D view.
void MakeTapAgainHint(GameObject& stage, const char* button, const RectDef& rect, const char* text)
{
    // The path is relative to stage, so the toolbar must already be built. The Back button is
    // looked up as a ClearAllButton too, because BackButton shares its two-tap behaviour and
    // differs in what a confirmed tap does.
    auto* guard = stage.Find(button) ? stage.Find(button)->GetComponent<ClearAllButton>() : nullptr;
    if (!guard)
        return;
    Image& bubble = MakeImage(stage, { .rect = rect, .color = kHintColor,
                                         .sprite = BlockSprites::RoundedButton(), .sliced = true,
                                         .pixelsPerUnitMultiplier = BlockSprites::kPixelsPerUnit, .raycastTarget = false });
    MakeText(bubble.Owner(), { .rect = FillParent("Text"), .text = text, .fontSize = 18, .style = FontStyle::Bold,
                                 .color = { 0.55f, 0.12f, 0.12f, 1 }, .alignment = TextAnchor::MiddleCenter,
                                 .horizontalOverflow = HorizontalOverflow::Overflow });
    // Starts hidden; from here on SetArmed shows it on the first tap and hides it again on the
    // second tap or when the time runs out.
    bubble.Owner().SetActive(false);
    guard->hint = &bubble.Owner();
}

void MakeClearHint(GameObject& stage)
{
    // The bubble hangs 4 units below the toolbar, with its right edge in line with the button it
    // explains.
    MakeTapAgainHint(stage, "Toolbar/ClearAll", TopRight("ClearHint", { -kMargin, -(kToolbarHeight + 4) }, { 230, 44 }), "Tap again to clear all");
}

void MakeBackHint(GameObject& stage)
{
    MakeTapAgainHint(stage, "Toolbar/Back", TopLeft("BackHint", { kMargin, -(kToolbarHeight + 4) }, { 230, 44 }), "Tap again to go back");
}

void MakeWorldView(GameObject& stage)
{
    // The frame's window is inset by kWindowInset; the view fills exactly that window.
    Image& frame = MakeImage(stage, { .rect = { .name = "Stage3D", .anchorMin = { 0, 0 }, .anchorMax = { 1, 1 }, .pivot = { 0.5f, 0.5f },
                                          .anchoredPosition = { 0, (kControlsHeight - kToolbarHeight) / 2 },
                                          .sizeDelta = { 0, -(kToolbarHeight + kControlsHeight) } },
                                        .color = kPanelColor, .sprite = BlockSprites::WindowFrame(), .sliced = true,
                                        .pixelsPerUnitMultiplier = BlockSprites::kPixelsPerUnit, .raycastTarget = false });
    const float inset = BlockSprites::kWindowInset;
    GameObject& view = MakeRect(frame.Owner(), { .name = "WorldView", .anchorMin = { 0, 0 }, .anchorMax = { 1, 1 },
                                                   .sizeDelta = { -2 * inset, -2 * inset } })
                           .Owner();
    // The camera follow was made in the Spacecraft phase, before any viewport existed, so the two
    // are joined here. Until grid is set, Publish returns without doing anything. With a camera
    // from elsewhere there may be no follow, and the viewport then keeps its own settings.
    auto& viewport = view.AddComponent<WorldViewport>();
    // The camera follows the ship; the grid grows so there is always ground under it.
    if (auto* follow = stage.GetWorld()->FindObjectOfType<StageCameraFollow>(IncludeInactive::Yes))
        follow->grid = &viewport;
}

// The joystick built by the instructions part, moved into the controls panel and dressed as a
// game pad: arrows on rounded keys, the two action keys round and lettered. The scene's layout
// places the keys.
void DressJoystick(GameObject& controls)
{
    QX5_VirtualJoystick* joystick = QX5_VirtualJoystick::instance.Get();
    if (!joystick)
        return;
    GameObject& root = joystick->Owner();
    // The joystick keeps its local values on the move, not its place on the screen, and the lines
    // below then overwrite them so that it fills the controls panel.
    root.SetParent(&controls, KeepWorld::No);
    RectTransform& rect = *RectTransform::Of(root);
    rect.SetAnchors({ 0, 0 }, { 1, 1 });
    rect.SetPivot({ 0.5f, 0.5f });
    rect.SetAnchoredPosition({ 0, 0 });
    rect.SetSizeDelta({ 0, 0 });
    GameObject* buttons = root.Find("Buttons");
    if (!buttons)
        return;
    // An active layout group would go on arranging the keys in a row and undo the positions that
    // the scene's layout gives them.
    if (auto* row = buttons->GetComponent<HorizontalLayoutGroup>())
        row->SetEnabled(false);
    // Quarter turns clockwise of the up arrow, or none for a lettered key.
    const std::pair<const char*, int> keys[] = { { "Up", 0 }, { "Down", 2 }, { "Left", 3 }, { "Right", 1 }, { "A", -1 }, { "B", -1 } };
    // The turn count also tells the kinds of key apart: -1 marks a round, lettered key, while 0 to
    // 3 give the arrow's direction. Left, for example, is 3 clockwise quarter turns from up. A key
    // that is not found is skipped.
    for (const auto& [name, arrowTurns] : keys) {
        GameObject* button = buttons->Find(name);
        if (!button)
            continue;
        bool round = arrowTurns < 0;
        float size = round ? kRoundButtonSize : kPadButtonSize;
        RectTransform::Of(*button)->SetSizeDelta({ size, size });
        auto* image = button->GetComponent<Image>();
        if (round) {
            image->SetSprite(BlockSprites::Circle());
            image->SetType(ImageType::Simple);
            // Comparing as std::string compares the characters; comparing the two char pointers
            // would test addresses.
            image->SetColor(std::string(name) == "A" ? kJoystickAColor : kJoystickBColor);
        } else {
            image->SetSprite(BlockSprites::RoundedButton());
            image->SetType(ImageType::Sliced);
            image->SetPixelsPerUnitMultiplier(BlockSprites::kPixelsPerUnit);
            image->SetColor(kJoystickPadColor);
        }
        GameObject* label = button->Find("Label");
        if (auto* text = label ? label->GetComponent<Text>() : nullptr) {
            text->SetFontSize(28);
            text->SetStyle(FontStyle::Bold);
            text->SetColor(Color::White());
            // Lettered keys show their label, while arrow keys hide theirs because the icon added
            // below takes its place.
            label->SetActive(round);
        }
        if (!round)
            AddIcon(*button, BlockSprites::ArrowIcon(arrowTurns)).GetRectTransform().SetSizeDelta({ 30, 30 });
    }
}

void MakeControls(GameObject& stage)
{
    GameObject& controls = MakeImage(stage, { .rect = { .name = "Controls", .anchorMin = { 0, 0 }, .anchorMax = { 1, 0 }, .pivot = { 0.5f, 0 },
                                                  .sizeDelta = { 0, kControlsHeight } },
                                                .color = kPanelColor })
                               .Owner();
    // The joystick comes from another part; if it does not exist by now, the panel stays empty.
    DressJoystick(controls);
}

// The programming view's viewport background (the layout places the view) comes after
// the environment (which the viewport spot expects as the first child) and so is drawn
// over it; it is there to catch releases, so it keeps its hits and loses its paint.
void UnpaintViewportBackground(ProgrammingScene& scene)
{
    GameObject* view = scene.canvas->Find("ProgrammingView");
    if (!view)
        return;
    GameObject* background = view->Find("Viewport/Background");
    GameObject* viewport = view->Find("Viewport");
    // At sibling index 0 the background would be drawn behind the environment and hide nothing, so
    // it keeps its paint then.
    bool coversEnvironment = background && viewport && viewport->ChildCount() > 0 && background->SiblingIndex() > 0;
    if (auto* image = coversEnvironment ? background->GetComponent<Image>() : nullptr)
        image->SetColor(Color::Clear());
}

// The colour of the first block a category panel lists, for its button.
std::optional<Color> CategoryColor(const QX5_UI_SelectionPanel* panel)
{
    if (!panel)
        return std::nullopt;
    // Children without a "Section 0/Header" image, such as a panel that is not a block, are passed
    // over, so the colour comes from the first real block even if something else stands above it.
    // A panel with no blocks gives nullopt, and the caller falls back to kNeutralColor.
    for (const auto& entry : panel->Owner().Children())
        if (const GameObject* header = entry->Find("Section 0/Header"))
            if (const auto* image = header->GetComponent<Image>())
                return image->GetColor();
    return std::nullopt;
}

// Rings the selected category's button and no other.
void MarkSelectedCategory(GameObject& column, const GameObject* selected)
{
    // Sets every ring on each call instead of remembering the last selection, so a missed or
    // repeated click cannot leave two rings on. With a null selected, all rings go off.
    for (auto& child : column.Children())
        if (auto* ring = child->GetComponent<Outline>())
            ring->SetEnabled(child.get() == selected);
}

// Category buttons as rounded buttons in their blocks' colour, names in the text colour that
// reads on it; the selected one wears a white ring (the first, until another is tapped).
void DressCategoryButtons(GameObject& canvas)
{
    GameObject* column = canvas.Find("Palette/Categories");
    if (!column)
        return;
    // Click handlers outlive this function, so they hold references to the column and to their own
    // button instead of the raw pointers used here.
    Ref<GameObject> columnRef(column);
    GameObject* first = nullptr;
    for (auto& child : column->Children()) {
        auto* button = child->GetComponent<QX5_UI_SelectionButton>();
        auto* image = child->GetComponent<Image>();
        if (!button || !image)
            continue;
        // Remembers the first child that really is a category button, since that one's panel is
        // shown at the start and its ring must match.
        first = first ? first : child.get();
        // The panel's blocks are read now, so the palette has to be filled before this runs.
        Color color = CategoryColor(button->selectionPanel.Get()).value_or(kNeutralColor);
        image->SetSprite(BlockSprites::RoundedButton());
        image->SetType(ImageType::Sliced);
        image->SetPixelsPerUnitMultiplier(BlockSprites::kPixelsPerUnit);
        image->SetColor(color);
        auto& ring = child->AddComponent<Outline>();
        ring.SetEffectColor(kSelectedRingColor);
        ring.SetEffectDistance({ kSelectedRingWidth, -kSelectedRingWidth });
        Color textColor = BlockColors::ReadableTextColor(color);
        for (Text* label : child->GetComponentsInChildren<Text>()) {
            label->SetColor(textColor);
            label->SetStyle(FontStyle::Bold);
            label->SetFontSize(16);
            label->SetHorizontalOverflow(HorizontalOverflow::Wrap);
            label->SetAlignment(TextAnchor::MiddleCenter);
            // The dark shadow helps white text stand out; under dark text it would only blur the
            // letters.
            if (textColor == Color::White()) {
                auto& shadow = label->Owner().AddComponent<Shadow>();
                shadow.SetEffectColor({ 0, 0, 0, 0.3f });
                shadow.SetEffectDistance({ 1, -1 });
            }
        }
        if (auto* click = child->GetComponent<Button>()) {
            Ref<GameObject> self(child.get());
            // This handler is added beside those already on the button and only moves the ring.
            click->onClick.Add([columnRef, self] {
                if (GameObject* live = columnRef.Get())
                    MarkSelectedCategory(*live, self.Get());
            });
        }
    }
    MarkSelectedCategory(*column, first);
}

// Gives the drag ghost's first header its own sprite. Each lookup depends on the one before, so a
// missing manager, ghost, header or image leaves everything as it is.
void DressGhost()
{
    QX5_DragDropManager* manager = QX5_DragDropManager::instance.Get();
    GameObject* ghost = manager ? manager->GhostBlockTransform() : nullptr;
    GameObject* header = ghost ? ghost->Find("Section 0/Header") : nullptr;
    if (auto* image = header ? header->GetComponent<Image>() : nullptr)
        image->SetSprite(BlockSprites::GhostBlock());
}

// The ship the child flies, and a camera behind and above it that follows it over the grid.
void MakeSpacecraftModel(ProgrammingScene& scene)
{
    // A ship that already has a mesh keeps it, and a camera already in the world, even an inactive
    // one, prevents a second one from being made.
    if (!scene.spacecraft->GetComponent<MeshRenderer>())
        AddSpacecraftModel(*scene.spacecraft);
    if (scene.world->FindObjectOfType<Camera>(IncludeInactive::Yes))
        return;
    auto camera = GameObject::Make("StageCamera");
    camera->SetLocalPosition(kCameraPosition);
    camera->SetLocalRotation(Quaternion::LookRotation(kCameraLooksAt - kCameraPosition));
    camera->AddComponent<Camera>().fieldOfViewDegrees = 55;
    auto& follow = camera->AddComponent<StageCameraFollow>();
    follow.target = scene.spacecraft;
    // The ship starts at the origin, so this normally equals kCameraPosition; subtracting its
    // position keeps the same starting view if an earlier part has moved it.
    follow.offset = kCameraPosition - scene.spacecraft->Position();
    scene.world->Spawn(std::move(camera));
}

void MakeSceneControls(ProgrammingScene& scene)
{
    // The first three calls restyle objects that other parts made and do not depend on the stage.
    // Those that follow do depend on order: the toolbar comes before the hints, which look up its
    // buttons, and the world view also comes before them, so that the bubbles are drawn over it.
    UnpaintViewportBackground(scene);
    DressGhost();
    DressCategoryButtons(*scene.canvas);
    GameObject& canvas = *scene.canvas;
    GameObject& stage = MakeRect(canvas, { .name = "Stage", .anchorMin = { 1, 0 }, .anchorMax = { 1, 1 }, .pivot = { 1, 0.5f },
                                             .sizeDelta = { kStageWidth, 0 } })
                            .Owner();
    MakeToolbar(stage, scene);
    MakeWorldView(stage);
    MakeControls(stage);
    MakeClearHint(stage);
    MakeBackHint(stage);
    // Dragged blocks and the menus stay in front of the stage.
    if (GameObject* dragged = canvas.Find("DraggedObjects"))
        stage.SetSiblingIndex(dragged->SiblingIndex());
    // Comes last because the layout places things built above, among them the joystick keys.
    AddProgrammingSceneLayout(canvas);
}

} // namespace

void ClearAllButton::OnFrame()
{
    if (!IsArmed())
        return;
    // The state is tested again after the subtraction, so SetArmed(false) runs once, on the frame
    // in which the countdown ends, and an idle button is not repainted every frame.
    _armedSecondsLeft -= World::Current().DeltaTime();
    if (!IsArmed())
        SetArmed(false);
}

void ClearAllButton::Tap()
{
    if (!IsArmed()) {
        SetArmed(true);
        return;
    }
    // Disarms before acting, so the colour and hint are already reset when Confirmed runs, which
    // for Back leaves the scene.
    SetArmed(false);
    Confirmed();
}

void ClearAllButton::Confirmed()
{
    if (QX5_ProgrammingEnv* env = programmingEnv.Get())
        env->ClearBlocks();
}

void BackButton::Confirmed()
{
    GoBack(*Owner().GetWorld());
}

// Keeps the countdown, button colour and hint bubble in step, so arming and disarming should go
// through here. Arming restarts the full kConfirmSeconds. Either reference may be empty; the hint
// in particular is attached only after the button has been built.
void ClearAllButton::SetArmed(bool armed)
{
    _armedSecondsLeft = armed ? kConfirmSeconds : 0;
    if (Graphic* graphic = background.Get())
        graphic->SetColor(armed ? kArmedColor : kNeutralColor);
    if (GameObject* bubble = hint.Get())
        bubble->SetActive(armed);
}

void StageCameraFollow::OnLateFrame()
{
    float dt = World::Current().DeltaTime();
    // When no time passes, _targetWas is left alone too, so any movement made meanwhile is counted
    // in full on the next frame that has a positive step.
    if (!target || dt <= 0)
        return;
    const Vector3 at = target->Position();
    const Vector3 moved = at - _targetWas;
    // A NaN or infinite step would stay in _fromTarget for good, because each frame builds on the
    // last. Snap starts afresh from offset, and does so again each frame until two finite
    // positions follow one another.
    if (!std::isfinite(moved.x) || !std::isfinite(moved.y) || !std::isfinite(moved.z)) {
        Snap();
        return;
    }
    // The share of the remaining gap closed in this frame. The exponential makes the result
    // independent of frame rate: two steps of dt / 2 close as much as one of dt. A step equal to
    // lagSeconds closes about 63 percent, and a lag of zero or less closes all of it.
    float t = lagSeconds > 0 ? 1 - std::exp(-dt / lagSeconds) : 1;
    // Subtracting moved first leaves the camera where it was in the world; the blend then draws it
    // towards offset. If the ship goes 1 unit along z, an offset z of -6.5 becomes -7.5, and t =
    // 0.5 brings it back to -7.
    _fromTarget = Vector3::LerpUnclamped(_fromTarget - moved, offset, t);
    const Vector3 behind = _fromTarget - offset;
    // Limits how far the camera can fall behind a fast ship. The lag is shortened but keeps its
    // direction: a lag of 10 with a limit of 4 would be scaled by 0.4.
    if (float trail = behind.Length(); trail > kMaxTrail)
        _fromTarget = offset + behind * (kMaxTrail / trail);
    _targetWas = at;
    Owner().SetPosition(at + _fromTarget);
    Publish();
}

void StageCameraFollow::Publish()
{
    WorldViewport* view = grid.Get();
    if (!view || !target)
        return;
    const Vector3 at = target->Position();
    // Rounds the ship's larger horizontal distance up to a whole number and adds the usual margin:
    // x = -12.3 and z = 4 give 13 + kGridHalfExtent. The ground thus grows as the ship flies out
    // and shrinks as it returns.
    view->gridHalfExtent = std::max(kGridHalfExtent, std::ceil(double(std::max(std::abs(at.x), std::abs(at.z)))) + kGridHalfExtent);
    view->tracked = target;
    view->cameraFromTracked = _fromTarget;
}

// Lets go of the viewport, so that it no longer tracks the ship with an offset nobody updates. The
// grid keeps its last size.
void StageCameraFollow::OnDisabled()
{
    if (WorldViewport* view = grid.Get()) {
        view->tracked.Reset();
        view->cameraFromTracked.reset();
    }
}

void StageCameraFollow::RemapReferences(const CloneMap& map)
{
    map.Remap(target);
    map.Remap(grid);
}

void StageCameraFollow::Snap()
{
    if (!target)
        return;
    // Position and offset are reset together; leaving the old _targetWas would make the next late
    // frame treat the jump as movement and bring the lag back.
    _targetWas = target->Position();
    _fromTarget = offset;
    Owner().SetPosition(Goal());
    Publish();
}

Vector3 StageCameraFollow::Goal() const
{
    // The camera's place with no lag at all. Without a target it is where the camera already
    // stands.
    return target ? target->Position() + offset : Owner().Position();
}

// Must run before the scene is built. The names act as keys, so calling this twice replaces the
// parts instead of building a second stage.
void AddSceneControlsPart()
{
    AddProgrammingScenePart(ProgrammingScenePhase::Spacecraft, "Spacecraft model", MakeSpacecraftModel);
    AddProgrammingScenePart(ProgrammingScenePhase::Editor, "Scene controls", MakeSceneControls);
}
