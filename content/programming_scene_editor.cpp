#include "content/programming_scene_editor.h"

#include "persistence/qx5_ui_save_load_context_menu.h"

#include "content/block_sprites.h"
#include "content/palette_content.h"
#include "content/programming_scene.h"
#include "editor/custom_scroll_rect.h"
#include "editor/qx5_block_placement.h"
#include "editor/qx5_drag_drop_manager.h"
#include "editor/qx5_ghost_block.h"
#include "editor/qx5_pointer.h"
#include "editor/qx5_raycaster.h"
#include "editor/qx5_spot_prog_env_viewport.h"
#include "editor/qx5_spot_programming_env.h"
#include "editor_ui/qx5_ui_block_context_menu.h"
#include "editor_ui/qx5_ui_context_menu_manager.h"
#include "editor_ui/qx5_ui_panel_cancel.h"
#include "engine/game_object.h"
#include "model/qx5_block_section.h"
#include "model/qx5_block_section_header.h"
#include "model/qx5_block_vertical_layout.h"
#include "model/qx5_programming_env.h"
#include "persistence/qx5_ui_save_load_context_menu.h"
#include "ui/graphic_raycaster.h"
#include "ui/layout_group.h"
#include "ui/rect_mask_2d.h"
#include "ui/ui_builder.h"

using namespace qx5;

namespace {

constexpr Color kEnvironmentColor { 0.93f, 0.95f, 0.98f, 1 };
constexpr Color kGhostColor { 0.2f, 0.2f, 0.2f, 0.35f };
constexpr Color kMenuColor { 0.2f, 0.22f, 0.28f, 0.95f };
// Canvas units.
constexpr float kGhostHeaderHeight = 60;
// Finger-sized entries under a one-line title.
constexpr Vector2 kMenuButtonSize { 200, 48 };
constexpr Vector2 kMenuTitleSize { 200, 30 };
constexpr Vector2 kMenuSize { 220, 8 + kMenuTitleSize.y + 3 * (4 + kMenuButtonSize.y) + 8 };

// Anchors and pivot all sit in the parent's top left corner, so with no offset the rect starts
// there and a larger size grows right and down.
RectDef TopLeft(std::string name, Vector2 size)
{
    return { .name = std::move(name), .anchorMin = { 0, 1 }, .anchorMax = { 0, 1 }, .pivot = { 0, 1 }, .sizeDelta = size };
}

// Valid once MakeProgrammingView has run; that part stores the viewport in environmentParent.
GameObject* ViewportOf(ProgrammingScene& scene)
{
    return scene.environmentParent;
}

void MakeProgrammingView(ProgrammingScene& scene)
{
    // Stretched over the canvas right of the palette.
    GameObject& view = MakeRect(*scene.canvas, { .name = "ProgrammingView", .anchorMin = { 0, 0 }, .anchorMax = { 1, 1 },
                                                   .pivot = { 1, 0.5f }, .sizeDelta = { -kPaletteWidth, 0 } })
                           .Owner();
    auto& scroll = view.AddComponent<CustomScrollRect>();
    RectTransform& viewport = MakeRect(view, FillParent("Viewport"));
    viewport.Owner().AddComponent<RectMask2D>();
    // Painted and hit-testable itself, behind all it holds: a release over an empty part finds
    // the viewport's spot, and a press there scrolls the view. A background child would have to
    // come after the environment (its first child), so it would lie over every block and take
    // the presses meant for their fields and dropdowns.
    viewport.Owner().AddComponent<Image>().SetColor(kEnvironmentColor);
    scroll.SetViewport(&viewport);
    scroll.SetHorizontal(true);
    scroll.SetVertical(true);
    scroll.SetMovementType(MovementType::Clamped);
    scroll.SetScrollSensitivity(kWheelStepUnits);
    // The program stops where the finger lets go, as a workspace does in Scratch and Blockly:
    // a coasting view would carry blocks away from where the child left them.
    scroll.SetInertia(false);
    scene.environmentParent = &viewport.Owner();
}

// The environment is the viewport's first child: the viewport spot looks for it there.
void MakeEnvironmentScrollable(ProgrammingScene& scene)
{
    GameObject& env = scene.programmingEnv->Transform();
    GameObject* viewport = ViewportOf(scene);
    auto* scroll = viewport ? viewport->GetComponentInParent<CustomScrollRect>() : nullptr;
    // Without a viewport inside a scroll rect the environment keeps its place and size and gets no
    // viewport spot.
    if (!scroll)
        return;
    env.SetAsFirstSibling();
    RectTransform& rect = *RectTransform::Of(env);
    // Point anchors come before the size, which then no longer depends on the viewport. With the
    // pivot in the same corner, position 0, 0 shows the environment's top left first. In a view of
    // 825 by 720 units, 2400 by 1600 leaves 1575 units to scroll sideways and 880 down.
    rect.SetAnchors({ 0, 1 }, { 0, 1 });
    rect.SetPivot({ 0, 1 });
    rect.SetAnchoredPosition({ 0, 0 });
    rect.SetSize(kProgrammingEnvSize);
    scroll->SetContent(&rect);
    viewport->AddComponent<QX5_SpotProgEnvViewport>();
}

// Makes the ghost with the same nesting as a block: a vertical layout on the root, one section
// below it and a header in the section. The caller owns the result until it adds it to a parent.
std::unique_ptr<GameObject> BuildGhost()
{
    auto ghost = GameObject::Make("GhostBlock");
    auto& rect = ghost->AddComponent<RectTransform>();
    rect.SetAnchors({ 0, 1 }, { 0, 1 });
    rect.SetPivot({ 0, 1 });
    rect.SetSizeDelta({ 150, kGhostHeaderHeight });
    ghost->AddComponent<QX5_BlockVerticalLayout>(kGhostColor);
    ghost->AddComponent<QX5_GhostBlock>();
    GameObject& section = MakeRect(*ghost, TopLeft("Section 0", { 150, kGhostHeaderHeight })).Owner();
    section.AddComponent<QX5_BlockSection>();
    // Not a raycast target, so a pointer over the ghost hits what lies beneath instead of the
    // ghost itself.
    Image& header = MakeImage(section, { .rect = TopLeft("Header", { 150, kGhostHeaderHeight }), .color = kGhostColor, .raycastTarget = false });
    header.Owner().AddComponent<QX5_BlockSectionHeader>(kGhostHeaderHeight);
    return ghost;
}

// Needs the canvas, the environment and the viewport to exist already, so it runs in a later phase
// than MakeProgrammingView.
void MakeDragAndDrop(ProgrammingScene& scene)
{
    GameObject& canvas = *scene.canvas;
    // Made after the environment, so dragged blocks draw in front of it.
    GameObject& container = MakeRect(canvas, { .name = "DraggedObjects", .sizeDelta = { 0, 0 } }).Owner();
    // The pointer component moves this container, and the manager gets the same object as the
    // parent for dragged blocks.
    container.AddComponent<QX5_Pointer>();

    // Complete before it goes live: the manager takes the pointer and raycaster at creation.
    auto object = GameObject::Make("DragDropManager");
    auto& manager = object->AddComponent<QX5_DragDropManager>();
    manager.draggedObjectsTransform = &container;
    auto& raycaster = object->AddComponent<QX5_Raycaster>();
    raycaster.m_Raycasters.emplace_back(canvas.GetComponent<GraphicRaycaster>());
    object->AddComponent<QX5_BlockPlacement>();
    // Spawn takes over the object, so the manager is looked up again on the object it returns; the
    // ghost is linked through this reference.
    auto& live = *scene.world->Spawn(std::move(object)).GetComponent<QX5_DragDropManager>();

    MakeEnvironmentScrollable(scene);
    GameObject& env = scene.programmingEnv->Transform();
    // The image is on the environment itself, so it draws behind the blocks, which are children,
    // and gives the drop spot a surface to hit.
    Image& background = env.AddComponent<Image>();
    background.SetColor(kEnvironmentColor);
    env.AddComponent<QX5_SpotProgrammingEnv>();

    // Added after the environment has become the first child of the viewport, and switched off at
    // once so that no ghost shows before a drag.
    GameObject& ghost = env.AddChild(BuildGhost());
    ghost.SetActive(false);
    live._ghostBlock = &ghost;
}

// Adds one button that calls the given member function of the menu's QX5_UI_BlockContextMenu. That
// component has to be on the menu before this call, since it is looked up here and not at the
// click.
void AddMenuButton(GameObject& menu, const char* label, void (QX5_UI_BlockContextMenu::*entry)())
{
    Button& button = MakeButton(menu, { .rect = { .name = label, .sizeDelta = kMenuButtonSize }, .label = label, .fontSize = 18 });
    // The click handler holds a Ref and checks it each time, so a click after the menu component
    // is gone does nothing.
    Ref<QX5_UI_BlockContextMenu> target(menu.GetComponent<QX5_UI_BlockContextMenu>());
    button.onClick.Add([target, entry] {
        if (QX5_UI_BlockContextMenu* live = target.Get())
            (live->*entry)();
    });
}

std::unique_ptr<GameObject> BuildBlockMenu()
{
    auto menu = GameObject::Make("BlockContextMenu");
    auto& rect = menu->AddComponent<RectTransform>();
    rect.SetAnchors({ 0.5f, 0.5f }, { 0.5f, 0.5f });
    rect.SetPivot({ 0, 1 });
    rect.SetSizeDelta(kMenuSize);
    auto& image = menu->AddComponent<Image>();
    image.SetColor(kMenuColor);
    auto& column = menu->AddComponent<VerticalLayoutGroup>();
    column.SetPadding({ .left = 10, .right = 10, .top = 8, .bottom = 8 });
    column.SetSpacing(4);
    column.SetChildControlWidth(false);
    column.SetChildControlHeight(false);
    column.SetChildForceExpandWidth(false);
    column.SetChildForceExpandHeight(false);
    menu->AddComponent<QX5_UI_BlockContextMenu>();
    // Child 0 is the title: the block's own words, cut with an ellipsis when too long.
    MakeText(*menu, { .rect = { .name = "Title", .sizeDelta = kMenuTitleSize }, .fontSize = 18, .style = FontStyle::Bold,
                        .color = Color::White(), .alignment = TextAnchor::MiddleLeft, .horizontalOverflow = HorizontalOverflow::Ellipsis });
    AddMenuButton(*menu, "Duplicate", &QX5_UI_BlockContextMenu::Duplicate);
    AddMenuButton(*menu, "Delete", &QX5_UI_BlockContextMenu::Delete);
    AddMenuButton(*menu, "Cancel", &QX5_UI_BlockContextMenu::Cancel);
    menu->SetActive(false);
    return menu;
}

// Runs after the palette part, so raising the drag container here puts it above the palette, and
// adding the menus afterwards puts them above both.
void MakeContextMenus(ProgrammingScene& scene)
{
    GameObject& canvas = *scene.canvas;
    // Dragged blocks pass in front of the palette; only the menus lie above them.
    if (QX5_DragDropManager* manager = QX5_DragDropManager::instance.Get())
        if (GameObject* container = manager->DraggedObjectsTransform(); container && container->Parent() == &canvas)
            container->SetAsLastSibling();

    auto menus = GameObject::Make("ContextMenus");
    auto& rect = menus->AddComponent<RectTransform>();
    rect.SetAnchors({ 0, 0 }, { 1, 1 });
    rect.SetSizeDelta({ 0, 0 });
    auto& manager = menus->AddComponent<QX5_UI_ContextMenuManager>();
    // Behind the menus (which are the manager's menu children, in order), in front of the rest.
    Image& cancel = MakeImage(*menus, { .rect = FillParent("PanelCancel"), .color = Color::Clear() });
    manager.panelCancel = &cancel.Owner().AddComponent<QX5_UI_PanelCancel>();
    // Off until a menu needs it; an active panel of full canvas size would take the presses meant
    // for the editor below.
    cancel.Owner().SetActive(false);
    // Added before the save and load menu, which makes this one menu 0.
    menus->AddChild(BuildBlockMenu());
    // Menu 1: the environment's save and load menu.
    MakeSaveLoadContextMenu(*menus, { .panel = BlockSprites::RoundedButton(), .button = BlockSprites::RoundedButton(),
                                        .field = BlockSprites::InputField(), .pixelsPerUnitMultiplier = BlockSprites::kPixelsPerUnit });
    canvas.AddChild(std::move(menus));
}

} // namespace

// The two Editor parts are registered in the order they must run: the palette first, then the
// menus that have to cover it.
void AddEditorSceneParts()
{
    AddProgrammingScenePart(ProgrammingScenePhase::Canvas, "Programming view", MakeProgrammingView);
    AddProgrammingScenePart(ProgrammingScenePhase::Managers, "Drag and drop", MakeDragAndDrop);
    // The lambda fits BuildPalette, which wants only the canvas, to the signature of a scene part
    // and drops its result.
    AddProgrammingScenePart(ProgrammingScenePhase::Editor, "Palette", [](ProgrammingScene& scene) { (void)BuildPalette(*scene.canvas); });
    AddProgrammingScenePart(ProgrammingScenePhase::Editor, "Context menus", MakeContextMenus);
}
