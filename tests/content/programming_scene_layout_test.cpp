// The programming scene at the window sizes children meet, from a small laptop to a large
// screen and a tablet held upright: the columns share the window, every control a finger
// taps is at least 48 x 48 pixels and every text at least 14 pixels high.
#include "content/programming_scene_layout.h"

#include "content/program_builder.h"
#include "content/programming_scene.h"
#include "editor/qx5_ui_selection_block.h"
#include "editor_ui/qx5_ui_context_menu_manager.h"
#include "engine/data_folder.h"
#include "instructions/qx5_ui_new_variable_panel.h"
#include "model/i_qx5_block.h"
#include "model/qx5_programming_env.h"
#include "persistence/qx5_ui_save_load_context_menu.h"
#include "support/harness.h"
#include "ui/draw_list.h"
#include "ui/input_field.h"
#include "ui/dropdown.h"
#include "ui/rect_transform.h"
#include "ui/screen.h"
#include "ui/selectable.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using namespace qx5;

namespace {

constexpr float kMinTargetPx = 48;
constexpr float kMinTextPx = 14;

const Vector2 kWindowSizes[] = { { 800, 600 }, { 1024, 768 }, { 1280, 720 }, { 1366, 768 }, { 1920, 1080 }, { 2400, 1000 }, { 720, 1280 } };

std::string SizeName(Vector2 size) { return std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)); }

Rect ScreenRect(const GameObject& object) { return RectTransform::Of(object)->WorldRect(); }

bool Inside(const Rect& inner, const Rect& outer)
{
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.XMax() <= outer.XMax() + 0.5f && inner.YMax() <= outer.YMax() + 0.5f;
}

Rect Union(const Rect& a, const Rect& b)
{
    if (a.width <= 0 || a.height <= 0)
        return b;
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return { x0, y0, std::max(a.XMax(), b.XMax()) - x0, std::max(a.YMax(), b.YMax()) - y0 };
}

// Where a graphic takes hits on the screen, its growth included.
Rect HitRect(const Graphic& graphic)
{
    const RectTransform& rect = graphic.GetRectTransform();
    Rect world = rect.WorldRect();
    float local = rect.GetRect().height;
    return graphic.HitRect(world, local > 0 ? world.height / local : 1);
}

// The pieces of a block or palette entry that take hits, together.
Rect BlockHitRect(const GameObject& block)
{
    Rect all {};
    for (Graphic* graphic : block.GetComponentsInChildren<Graphic>())
        if (graphic->RaycastTarget())
            all = Union(all, HitRect(*graphic));
    return all;
}

class SceneAtSize {
public:
    explicit SceneAtSize(Vector2 size)
    {
        Screen::SetSize(size);
        scene = BuildProgrammingScene(harness.GetWorld());
        harness.Step();
    }
    GameObject& Find(const std::string& path)
    {
        GameObject* object = harness.GetWorld().Find(path);
        if (!object)
            throw MissingReference("no '" + path + "' in the scene");
        return *object;
    }
    void Tap(const std::string& path)
    {
        Rect r = ScreenRect(Find(path));
        harness.Click({ r.x + r.width / 2, r.y + r.height / 2 });
    }

    test::Harness harness;
    ProgrammingScene scene;
};

// Buttons stay inside the window and apart, and the three parts (palette, programming area,
// 3D view) share it without overlapping, side by side or, upright, the stage on top.
TEST(ProgrammingSceneLayoutTest, ColumnsShareTheWindowAtEverySize)
{
    for (Vector2 size : kWindowSizes) {
        SCOPED_TRACE(SizeName(size));
        SceneAtSize at(size);
        const Rect window { 0, 0, size.x, size.y };

        std::vector<Rect> buttons;
        for (const char* name : { "Back", "Play", "Stop", "SaveLoad", "ClearAll" }) {
            Rect r = ScreenRect(at.Find(std::string("Canvas/Stage/Toolbar/") + name));
            EXPECT_TRUE(Inside(r, window)) << name;
            for (const Rect& other : buttons)
                EXPECT_FALSE(r.Overlaps(other)) << name << " overlaps an earlier button";
            buttons.push_back(r);
        }
        for (const char* key : { "Up", "Down", "Left", "Right", "A", "B" })
            EXPECT_TRUE(Inside(ScreenRect(at.Find(std::string("Canvas/Stage/Controls/VirtualJoystick/Buttons/") + key)),
                ScreenRect(at.Find("Canvas/Stage/Controls"))))
                << key;

        Rect palette = ScreenRect(at.Find("Canvas/Palette"));
        Rect programming = ScreenRect(at.Find("Canvas/ProgrammingView"));
        Rect view = ScreenRect(at.Find("Canvas/Stage/Stage3D/WorldView"));
        for (const Rect* part : { &palette, &programming, &view })
            EXPECT_TRUE(Inside(*part, window));
        EXPECT_FALSE(palette.Overlaps(programming));
        EXPECT_FALSE(programming.Overlaps(view));
        EXPECT_FALSE(palette.Overlaps(view));
        EXPECT_NEAR(programming.x, palette.XMax(), 1) << "the programming area starts where the palette ends";
        EXPECT_GE(programming.width, 150) << "room to build";
        EXPECT_GT(view.height, 250) << "the ship has room to fly";
        bool portrait = size.y > size.x;
        EXPECT_EQ(at.Find("Canvas").GetComponent<ProgrammingSceneLayout>()->IsPortrait(), portrait);
        if (portrait) {
            EXPECT_GE(view.y, palette.YMax() - 1) << "upright, the stage sits above the palette";
        }
    }
}

// A window that changes size gets the layout of its new size.
TEST(ProgrammingSceneLayoutTest, FollowsTheWindowWhenItIsResized)
{
    SceneAtSize at({ 1280, 720 });
    Screen::SetSize({ 720, 1280 });
    at.harness.Step();
    EXPECT_TRUE(at.Find("Canvas").GetComponent<ProgrammingSceneLayout>()->IsPortrait());
    Rect view = ScreenRect(at.Find("Canvas/Stage/Stage3D/WorldView"));
    EXPECT_GE(view.y, ScreenRect(at.Find("Canvas/Palette")).YMax() - 1);
}

bool Within(const GameObject& object, const GameObject* root)
{
    for (const GameObject* at = &object; at; at = at->Parent())
        if (at == root)
            return true;
    return false;
}

// Every live control under root (the whole world without one) takes taps over at least
// 48 x 48 pixels; with a window given, that area also lies inside it. The number looked at.
int ExpectFingerSizedTargets(World& world, const GameObject* root = nullptr, const Rect* window = nullptr)
{
    int targets = 0;
    for (Selectable* control : world.FindObjectsOfType<Selectable>()) {
        Graphic* graphic = control->TargetGraphic();
        if (!control->IsInteractable() || !graphic || !graphic->RaycastTarget() || !graphic->Owner().ActiveInHierarchy())
            continue;
        if (root && !Within(control->Owner(), root))
            continue;
        ++targets;
        Rect hit = HitRect(*graphic);
        EXPECT_GE(std::min(hit.width, hit.height), kMinTargetPx - 0.01f)
            << control->Owner().Path() << " is " << hit.width << " x " << hit.height << " px";
        if (window) {
            EXPECT_TRUE(Inside(hit, *window)) << control->Owner().Path() << " leaves the window";
        }
    }
    return targets;
}

// Every text drawn under root (the whole world without one) is at least 14 pixels high. The
// texts looked at, each with its words, so a caller can see that a line was drawn.
std::vector<std::string> ExpectReadableTexts(World& world, const GameObject* root = nullptr)
{
    DrawList list;
    BuildDrawList(world, list);
    std::vector<std::string> texts;
    for (const DrawCanvas& canvas : list.canvases)
        for (const DrawItem& item : canvas.items)
            for (const DrawTextLine& line : item.text.lines)
                for (const DrawTextRun& run : line.runs) {
                    if (item.kind != DrawKind::Text || run.text.empty() || (root && !Within(*item.object, root)))
                        continue;
                    texts.push_back(run.text);
                    EXPECT_GE(run.fontSizePx, kMinTextPx - 0.01f) << "'" << run.text << "' of " << item.object->Path();
                }
    return texts;
}

bool Drawn(const std::vector<std::string>& texts, const std::string& words)
{
    return std::ranges::any_of(texts, [&](const std::string& text) { return text.find(words) != std::string::npos; });
}

// Everything a child can tap or read, with the variables open, a variable made, a block's
// menu and a dropdown list open: at 720 x 1280 the category buttons were 62 x 27 pixels, the
// joystick keys 30 x 30 and text about 8 pixels high.
TEST(ProgrammingSceneLayoutTest, TargetsAndTextAreFingerAndEyeSizedAtEverySize)
{
    for (Vector2 size : kWindowSizes) {
        SCOPED_TRACE(SizeName(size));
        SceneAtSize at(size);
        at.Tap("Canvas/Palette/Categories/Variables");
        at.harness.GetWorld().FindObjectOfType<QX5_UI_NewVariablePanel>()->CreateVariable("score");
        ProgramBuilder program(at.scene);
        GameObject& turn = program.Place("Block Ins TurnDirection");
        program.Release();
        at.harness.Step(2);
        QX5_UI_ContextMenuManager::instance->OpenContextMenu(0, turn, {});
        turn.Find("Section 0/Header/Dropdown")->GetComponent<Dropdown>()->Show();
        at.harness.Step();

        EXPECT_GE(ExpectFingerSizedTargets(at.harness.GetWorld()), 26) << "the buttons, keys, fields and list rows were all looked at";
        for (QX5_UI_SelectionBlock* entry : at.harness.GetWorld().FindObjectsOfType<QX5_UI_SelectionBlock>()) {
            Rect hit = BlockHitRect(entry->Owner());
            EXPECT_GE(std::min(hit.width, hit.height), kMinTargetPx - 0.01f)
                << entry->Owner().Path() << " is " << hit.width << " x " << hit.height << " px";
        }
        at.scene.programmingEnv->UpdateBlocksList();
        for (auto& block : at.scene.programmingEnv->BlocksList()) {
            Rect hit = BlockHitRect(block->Transform());
            EXPECT_GE(std::min(hit.width, hit.height), kMinTargetPx - 0.01f) << block->Transform().Path();
        }
        EXPECT_GT(ExpectReadableTexts(at.harness.GetWorld()).size(), 20u);
    }
}

// A block pressed in a corner of the window opens its menu there: the entries stay in the
// window, where a finger can reach them.
TEST(ProgrammingSceneLayoutTest, BlockMenuStaysInTheWindowFromEveryCorner)
{
    for (Vector2 size : kWindowSizes) {
        SceneAtSize at(size);
        ProgramBuilder program(at.scene);
        GameObject& block = program.Place("Block Ins MoveForward");
        program.Release();
        at.harness.Step(2);
        const Rect window { 0, 0, size.x, size.y };
        GameObject& menu = at.Find("Canvas/ContextMenus/BlockContextMenu");
        for (Vector2 corner : { Vector2 { 2, 2 }, Vector2 { size.x - 2, 2 }, Vector2 { size.x - 2, size.y - 2 }, Vector2 { 2, size.y - 2 } }) {
            SCOPED_TRACE(SizeName(size) + " at " + std::to_string(int(corner.x)) + "," + std::to_string(int(corner.y)));
            at.harness.MovePointer(corner);
            at.harness.Step();
            QX5_UI_ContextMenuManager::instance->OpenContextMenu(0, block, {});
            at.harness.Step();
            EXPECT_TRUE(Inside(ScreenRect(menu), window));
            EXPECT_EQ(ExpectFingerSizedTargets(at.harness.GetWorld(), &menu, &window), 3) << "Duplicate, Delete and Cancel";
            QX5_UI_ContextMenuManager::instance->CloseContextMenu();
        }
    }
}

// The save folder of one test, so the menu lists only the files the test saves.
class OwnDataFolder {
public:
    OwnDataFolder()
        : _path(std::filesystem::temp_directory_path() / ("qx5_layout_" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
        DataFolder::Set(_path);
    }
    ~OwnDataFolder()
    {
        DataFolder::Set({});
        std::filesystem::remove_all(_path);
    }
    OwnDataFolder(const OwnDataFolder&) = delete;
    OwnDataFolder& operator=(const OwnDataFolder&) = delete;

private:
    std::filesystem::path _path;
};

// The save and load menu, driven by taps, in each of its states: the file list with a
// message under the name field, and the three questions. Its rows were 40 and its name field
// 44 pixels high in the smallest windows.
TEST(ProgrammingSceneLayoutTest, SaveLoadMenuIsFingerAndEyeSizedAtEverySize)
{
    const std::string menuPath = "Canvas/ContextMenus/SaveLoadContextMenu";
    for (Vector2 size : kWindowSizes) {
        SCOPED_TRACE(SizeName(size));
        OwnDataFolder folder;
        SceneAtSize at(size);
        ProgramBuilder program(at.scene);
        program.Place("Block Ins MoveForward");
        program.Release();
        at.harness.Step(2);
        at.Tap("Canvas/Stage/Toolbar/SaveLoad");
        GameObject& menu = at.Find(menuPath);
        ASSERT_TRUE(menu.ActiveInHierarchy());
        auto* menuComponent = menu.GetComponent<QX5_UI_SaveLoadContextMenu>();
        for (const char* name : { "alpha", "beta", "gamma" }) {
            menuComponent->fileInputField->SetText(name);
            at.Tap(menuPath + "/DefaultButtons/Save");
        }
        menuComponent->fileInputField->SetText("");
        at.Tap(menuPath + "/DefaultButtons/Save");
        at.harness.Step();

        const Rect window { 0, 0, size.x, size.y };
        EXPECT_TRUE(Inside(ScreenRect(menu), window));
        struct State {
            const char* name;
            const char* press; // the default button that asks, none for the list itself
            const char* panel;
            const char* back;  // the answer that returns to the default buttons
            const char* words; // a text only this state draws
            int targets;       // the rows, the name field and the panel's buttons
        };
        const State states[] = {
            { "the list and a message", nullptr, "DefaultButtons", nullptr, "Type a name", 3 + 1 + 4 },
            { "replace the file", "Save", "ConfirmReplace", "No", "Replace the file?", 3 + 1 + 2 },
            { "delete the file", "Delete", "ConfirmDelete", "No", "Delete the file?", 3 + 1 + 2 },
            { "replace the program or add", "Load", "ConfirmLoad", "Cancel", "Replace your blocks", 3 + 1 + 3 },
        };
        menuComponent->fileInputField->SetText("beta");
        for (const State& state : states) {
            SCOPED_TRACE(state.name);
            if (state.press)
                at.Tap(menuPath + "/DefaultButtons/" + state.press);
            at.harness.Step();
            ASSERT_TRUE(at.Find(menuPath + "/" + state.panel).ActiveInHierarchy());
            EXPECT_EQ(ExpectFingerSizedTargets(at.harness.GetWorld(), &menu, &window), state.targets);
            std::vector<std::string> texts = ExpectReadableTexts(at.harness.GetWorld(), &menu);
            EXPECT_TRUE(Drawn(texts, state.words)) << "the state's own words were drawn and looked at";
            EXPECT_TRUE(Drawn(texts, "gamma.QX5")) << "the rows were drawn and looked at";
            if (state.back)
                at.Tap(menuPath + "/" + state.panel + "/" + state.back);
        }
    }
}

} // namespace
