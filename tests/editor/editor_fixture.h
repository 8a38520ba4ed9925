/*
 * Turns plain descriptions of blocks into object trees and puts them in a running UI world that
 * tests drive with a simulated pointer. A BlockDef goes through MakeBlock, whose fixed child order
 * BodyOf and HeaderOf depend on, and Place hands the tree to the world. EditorScene owns the
 * harness and with it that world; its constructor wires up the drag manager and the ghost and runs
 * a frame, so a test can place blocks straight away. DragTo and DragVia then move the pointer
 * frame by frame. The raw pointers EditorScene keeps point into its world and must not be used
 * after it.
 */
#pragma once
// A headless programming scene for the editor's tests: one canvas holding the environment (left)
// and a plain panel (right, standing in for the palette), the drag-and-drop manager with its
// raycaster and placement, the container of dragged objects and the ghost block. Blocks are
// hand-built like templates. Screen 1000 x 600 px; the canvas maps one unit to one pixel.
#include "model/i_qx5_ui_context_menu_manager.h"
#include "editor/qx5_block_placement.h"
#include "editor/qx5_drag_block.h"
#include "editor/qx5_drag_drop_manager.h"
#include "editor/qx5_drag_operation.h"
#include "editor/qx5_drag_trigger.h"
#include "editor/qx5_ghost_block.h"
#include "editor/qx5_pointer.h"
#include "editor/qx5_raycaster.h"
#include "editor/qx5_spot_block_body.h"
#include "editor/qx5_spot_block_input.h"
#include "editor/qx5_spot_outer_area.h"
#include "editor/qx5_spot_programming_env.h"
#include "model/i_qx5_block_section_header_input.h"
#include "model/i_qx5_block_section_header_item.h"
#include "model/qx5_block.h"
#include "model/qx5_block_section.h"
#include "model/qx5_block_section_body.h"
#include "model/qx5_block_section_header.h"
#include "model/qx5_block_section_header_operation.h"
#include "model/qx5_block_vertical_layout.h"
#include "model/qx5_input_values.h"
#include "model/qx5_main_events_manager.h"
#include "model/qx5_programming_env.h"
#include "../support/editor_event_counter.h"
#include "../support/harness.h"
#include "ui/canvas.h"
#include "ui/graphic_raycaster.h"
#include "ui/image.h"
#include "ui/rect_transform.h"
#include "ui/screen.h"
#include "ui/shadow.h"

#include <memory>
#include <string>
#include <vector>

namespace editor_test {

using namespace qx5;

// A header input with a fixed size that takes operation drops (no editing widget needed).
class FixedInput : public Component, public I_QX5_BlockSectionHeaderItem, public I_QX5_BlockSectionHeaderInput {
public:
    QX5_COMPONENT(FixedInput)
    GameObject& Transform() override { return Owner(); }
    Vector2 Size() override { return RectTransform::Of(Owner())->Size(); }
    // Null for an item without a spot component, which makes it no drop target; MakeBlock adds one
    // just to the items listed as inputs.
    I_QX5_Spot* Spot() override { return GetComponent<I_QX5_Spot>(); }
    float FloatValue() override { return 0; }
    std::string StringValue() override { return {}; }
    QX5_InputValues InputValues() override { return { "", 0, true }; }
    void UpdateValues() override { }
};

using EventCounter = qx5::test::EventCounter;

// A draggable that records the calls it gets.
class RecordingDrag : public Component, public I_QX5_Drag {
public:
    QX5_COMPONENT(RecordingDrag)
    void OnPointerDown() override { calls.push_back("down"); }
    void OnRightPointerDownOrHold() override { calls.push_back("right"); }
    void OnDrag() override { calls.push_back("drag"); }
    void OnPointerUp() override { calls.push_back("up"); }
    GameObject& Transform() override { return Owner(); }
    Vector2 RayPoint() override { auto p = Owner().Position(); return { p.x, p.y }; }
    I_QX5_Block* Block() override { return nullptr; }
    const std::vector<Ref<I_QX5_Block>>* ChildBlocks() override { return nullptr; }
    [[nodiscard]] int Count(const std::string& call) const { return int(std::count(calls.begin(), calls.end(), call)); }
    std::vector<std::string> calls;
};

// Stands in for the context-menu manager: opens once, ignores requests while open.
class FakeMenus : public Component, public I_QX5_UI_ContextMenuManager {
public:
    QX5_COMPONENT(FakeMenus)
    void OnCreated() override { current = this; }
    bool IsActive() const override { return open; }
    // Every call counts in requests, but only one that finds the menu closed counts in opened and
    // changes lastMenu and lastTarget. Two calls in a row give requests 2 and opened 1, with the
    // first call's target kept.
    void OpenContextMenu(int menuIndex, GameObject& target, std::span<const std::string>) override
    {
        ++requests;
        if (open)
            return;
        open = true;
        ++opened;
        lastMenu = menuIndex;
        lastTarget = &target;
    }
    void CloseContextMenu() override { open = false; }
    bool open { false };
    int requests { 0 };
    int opened { 0 };
    int lastMenu { -1 };
    Ref<GameObject> lastTarget;
};

// Adds a new RectTransform, so call it once per object. It returns the same object, which lets
// calls that add more components be chained on.
inline GameObject& AddRect(GameObject& object, Vector2 size, Vector2 pivot = { 0.5f, 0.5f })
{
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetSize(size);
    rect.SetPivot(pivot);
    return object;
}

// One header, with an item for each width, and a body if asked for. The defaults give a bare
// header 50 px high. An index in inputs that matches no item has no effect.
struct SectionDef {
    std::vector<float> itemWidths;
    // Items that are inputs with a spot, by index into itemWidths.
    std::vector<int> inputs;
    bool body { false };
    float minHeight { 50 };
    float itemHeight { 30 };
};

enum class DragKind { Block, Operation, Trigger };

struct BlockDef {
    std::string name { "Block" };
    BlockTypeEnum type { BlockTypeEnum::simple };
    std::vector<SectionDef> sections { SectionDef {} };
};

// The tree belongs to the caller until it is spawned. Child order is part of the contract:
// sections come first, so section n is child n of the block, and inside a section the header is
// child 0 and the body, if there is one, child 1.
inline std::unique_ptr<GameObject> MakeBlock(const BlockDef& def)
{
    auto block = GameObject::Make(def.name);
    AddRect(*block, { 150, 50 });
    block->AddComponent<QX5_Block>(def.type);
    block->AddComponent<QX5_BlockVerticalLayout>();
    // The type decides which drag component the block gets; simple and loop blocks share the last
    // branch. An operation also gets its own header component on the block itself.
    if (def.type == BlockTypeEnum::operation) {
        block->AddComponent<QX5_BlockSectionHeader_Operation>();
        block->AddComponent<QX5_DragOperation>();
    } else if (def.type == BlockTypeEnum::trigger) {
        block->AddComponent<QX5_DragTrigger>();
    } else {
        block->AddComponent<QX5_DragBlock>();
    }
    for (std::size_t s = 0; s < def.sections.size(); ++s) {
        const SectionDef& sectionDef = def.sections[s];
        GameObject& section = AddRect(block->CreateChild("Section " + std::to_string(s)), { 150, 50 });
        section.AddComponent<QX5_BlockSection>();
        GameObject& header = AddRect(section.CreateChild("Header"), { 150, sectionDef.minHeight });
        header.AddComponent<Image>();
        header.AddComponent<QX5_BlockSectionHeader>(sectionDef.minHeight);
        for (std::size_t i = 0; i < sectionDef.itemWidths.size(); ++i) {
            GameObject& item = AddRect(header.CreateChild("Item " + std::to_string(i)), { sectionDef.itemWidths[i], sectionDef.itemHeight });
            item.AddComponent<FixedInput>();
            // All items are FixedInputs, but only the listed ones get a spot: with widths { 40, 70
            // } and inputs { 1 }, the 70 px item takes drops and the 40 px one does not.
            if (std::find(sectionDef.inputs.begin(), sectionDef.inputs.end(), int(i)) != sectionDef.inputs.end()) {
                // The outline starts disabled, so a test that finds it enabled knows that a drag
                // has lit up this input.
                item.AddComponent<Outline>().SetEnabled(false);
                item.AddComponent<QX5_SpotBlockInput>();
            }
        }
        if (sectionDef.body) {
            GameObject& body = AddRect(section.CreateChild("Body"), { 150, 50 });
            body.AddComponent<Image>();
            body.AddComponent<QX5_SpotBlockBody>();
            body.AddComponent<QX5_BlockSectionBody>();
        }
    }
    // Added after the sections to keep their indices starting at 0. Blocks of every type get one,
    // triggers and operations included.
    AddRect(block->CreateChild("OuterArea"), { 150, 10 }).AddComponent<QX5_SpotOuterArea>();
    return block;
}

inline BlockDef Simple(std::string name) { return { .name = std::move(name) }; }
inline BlockDef Loop(std::string name) { return { .name = std::move(name), .type = BlockTypeEnum::loop, .sections = { { .body = true } } }; }
inline BlockDef Trigger(std::string name) { return { .name = std::move(name), .type = BlockTypeEnum::trigger, .sections = { { .body = true } } }; }
inline BlockDef Operation(std::string name) { return { .name = std::move(name), .type = BlockTypeEnum::operation, .sections = { { .itemWidths = { 40 }, .minHeight = 40 } } }; }
inline BlockDef WithInput(std::string name) { return { .name = std::move(name), .sections = { { .itemWidths = { 40, 70 }, .inputs = { 1 } } } }; }

class EditorScene {
public:
    static constexpr Vector2 kScreen { 1000, 600 };
    // The environment covers x 0..700, the stand-in palette x 700..1000 (screen pixels).
    static constexpr float kPaletteLeft = 700;

    EditorScene()
    {
        // Set before the canvas exists, so that the first layout already uses this size.
        Screen::SetSize(kScreen);
        World& world = harness.GetWorld();
        world.Spawn(GameObject::Make("Events")).AddComponent<QX5_MainEventsManager>();
        counter = &world.Spawn(GameObject::Make("Counter")).AddComponent<EventCounter>();
        menus = &world.Spawn(GameObject::Make("Menus")).AddComponent<FakeMenus>();

        // The whole tree is put together before it is spawned. References taken to its objects on
        // the way stay valid, because the later move hands over the owning pointer and not the
        // objects.
        auto canvasObject = GameObject::Make("Canvas");
        canvasObject->AddComponent<RectTransform>();
        canvasObject->AddComponent<Canvas>();
        auto& raycaster = canvasObject->AddComponent<GraphicRaycaster>();
        GameObject& envObject = AddRect(canvasObject->CreateChild("Env"), { kPaletteLeft, kScreen.y });
        Anchor(envObject, { 0, 0 }, { 0, 0 }, { 0, 0 });
        envObject.AddComponent<Image>();
        envObject.AddComponent<QX5_ProgrammingEnv>();
        envObject.AddComponent<QX5_SpotProgrammingEnv>();
        GameObject& palette = AddRect(canvasObject->CreateChild("Palette"), { kScreen.x - kPaletteLeft, kScreen.y });
        Anchor(palette, { 0, 0 }, { 0, 0 }, { kPaletteLeft, 0 });
        palette.AddComponent<Image>();
        GameObject& container = AddRect(canvasObject->CreateChild("Dragged"), { 0, 0 });
        container.AddComponent<QX5_Pointer>();

        // The manager must exist before any spot, so it is part of the first tree.
        GameObject& managerObject = canvasObject->CreateChild("DragDropManager");
        // The references the manager and its raycaster work with are filled in by hand here: the
        // container for dragged objects, the canvas's raycaster and, once it is spawned, the
        // ghost.
        manager = &managerObject.AddComponent<QX5_DragDropManager>();
        manager->draggedObjectsTransform = &container;
        QX5_Raycaster& editorRaycaster = managerObject.AddComponent<QX5_Raycaster>();
        editorRaycaster.m_Raycasters.emplace_back(&raycaster);
        managerObject.AddComponent<QX5_BlockPlacement>();

        canvas = &world.Spawn(std::move(canvasObject));
        env = canvas->Find("Env");
        this->container = canvas->Find("Dragged");
        this->palette = canvas->Find("Palette");
        // The ghost needs env as its parent, so it comes after the canvas. It is switched off
        // before the first frame runs and stays unseen until a drag shows it.
        GameObject& ghostObject = world.Spawn(MakeGhost(), env);
        ghostObject.SetActive(false);
        ghost = &ghostObject;
        manager->_ghostBlock = ghost;
        harness.Step();
    }

    // Both anchors are the same point, so the rect keeps its size and does not stretch with its
    // parent. The position then runs from that point to the pivot: with anchor and pivot (0, 0),
    // position (700, 0) puts the lower left corner at x = 700.
    static void Anchor(GameObject& object, Vector2 anchor, Vector2 pivot, Vector2 position)
    {
        auto* rect = RectTransform::Of(object);
        rect->SetAnchors(anchor, anchor);
        rect->SetPivot(pivot);
        rect->SetAnchoredPosition(position);
    }

    // It has the layout and header of a block but no QX5_Block, drag or spot component, so it
    // takes up room in a body without being a block to drag or a place to drop on.
    static std::unique_ptr<GameObject> MakeGhost()
    {
        auto ghost = GameObject::Make("Ghost");
        AddRect(*ghost, { 150, 50 });
        ghost->AddComponent<QX5_BlockVerticalLayout>();
        ghost->AddComponent<QX5_GhostBlock>();
        GameObject& section = AddRect(ghost->CreateChild("Section"), { 150, 50 });
        section.AddComponent<QX5_BlockSection>();
        AddRect(section.CreateChild("Header"), { 150, 50 }).AddComponent<QX5_BlockSectionHeader>(50.0f);
        return ghost;
    }

    // A live block whose top-left corner is at topLeft (screen pixels), loose in the
    // environment, or nested in a body when parent is given (placement puts it then).
    GameObject& Place(const BlockDef& def, Vector2 topLeft, GameObject* parent = nullptr)
    {
        GameObject& block = harness.GetWorld().Spawn(MakeBlock(def), parent ? parent : env);
        // y points up, so pivot (0, 1) is the top left corner. It has to be set before the
        // position, which places the pivot: a 150 x 50 block put at (50, 550) covers x 50..200 and
        // y 500..550.
        RectTransform::Of(block)->SetPivot({ 0, 1 });
        if (!parent)
            block.SetPosition({ topLeft.x, topLeft.y, 0 });
        return block;
    }
    // The section must have been made with a body; otherwise there is no child 1 to return.
    static GameObject& BodyOf(GameObject& block, int section = 0) { return block.Child(section).Child(1); }
    static GameObject& HeaderOf(GameObject& block, int section = 0) { return block.Child(section).Child(0); }
    static Vector2 TopLeft(GameObject& object)
    {
        Rect r = RectTransform::Of(object)->WorldRect();
        return { r.x, r.YMax() };
    }
    // A point on the header of a block, screen pixels.
    static Vector2 Grip(GameObject& block) { return TopLeft(block) + Vector2 { 5, -5 }; }

    // Press at from, move to to in steps (a frame each), release; then settle a few frames.
    void DragTo(Vector2 from, Vector2 to, int steps = 6)
    {
        harness.Drag(from, to, steps);
        harness.Step(3);
    }

    // As DragTo, but the first drag frame moves one pixel: a block joins the pointer's
    // container at the end of its first drag frame, keeping its place, so that frame's
    // movement is the offset it keeps from the pointer.
    void DragVia(Vector2 from, Vector2 to, int steps = 6)
    {
        // Unlike DragTo, this leaves the button down, so a test can look at the ghost or the
        // outlines before it calls Release itself. The pointer rests on the block for a frame
        // before the press.
        harness.MovePointer(from);
        harness.Step();
        harness.Press();
        harness.Step();
        Vector2 start = from + Vector2 { 1, 0 };
        harness.MovePointer(start);
        harness.Step();
        // Counts from 1 so that the last step lands exactly on to. From (100, 100) to (161, 100)
        // in 6 steps, start is (101, 100) and the pointer moves 10 px a frame: 111, 121 and so on
        // up to 161.
        for (int i = 1; i <= steps; ++i) {
            harness.MovePointer(start + (to - start) * (float(i) / float(steps)));
            harness.Step();
        }
    }

    test::Harness harness;
    EventCounter* counter { nullptr };
    FakeMenus* menus { nullptr };
    QX5_DragDropManager* manager { nullptr };
    GameObject* canvas { nullptr };
    GameObject* env { nullptr };
    GameObject* container { nullptr };
    GameObject* palette { nullptr };
    GameObject* ghost { nullptr };
};

} // namespace editor_test
