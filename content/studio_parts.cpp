/*
 * Hands three editor-phase callbacks to AddProgrammingScenePart, each of which builds its widgets
 * and components when given a ProgrammingScene. The components doing the work are added mostly to
 * the canvas, while the buttons sit in the programming view or in full-canvas menu roots that
 * start inactive. Clicks reach the components through Ref handles, so a button that outlives its
 * target does nothing. Helpers for rects, round buttons and captions are shared by the run
 * controls, the zoom column and both menus. The run controls must be built before the zoom column,
 * which looks them up by name.
 */
#include "content/studio_parts.h"

#include "content/block_sprites.h"
#include "content/history_buttons.h"
#include "content/programming_scene.h"
#include "content/programming_scene_controls.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "model/qx5_programming_env.h"
#include "shell/device_language.h"
#include "shell/localize.h"
#include "studio/area_menu.h"
#include "studio/area_zoom.h"
#include "studio/autosave.h"
#include "studio/block_help_tip.h"
#include "studio/control_row.h"
#include "studio/history_recorder.h"
#include "studio/press_shield.h"
#include "studio/ship_reset.h"
#include "studio/slow_motion.h"
#include "studio/stage_variable_monitor.h"
#include "studio/touch_size_keeper.h"
#include "studio/variable_menu.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/input_field.h"
#include "ui/layout_group.h"
#include "ui/shadow.h"
#include "ui/text_widget.h"
#include "ui/ui_builder.h"

#include <algorithm>
#include <functional>
#include <string>

using namespace qx5;

namespace {

// The history, its buttons, and the autosave fed by it.
void AddHistoryParts()
{
    AddProgrammingScenePart(ProgrammingScenePhase::Editor, "History", [](ProgrammingScene& scene) {
        auto& recorder = scene.canvas->AddComponent<HistoryRecorder>();
        recorder.programmingEnv = scene.programmingEnv;
        MakeHistoryButtons(scene, recorder);
        // With autosave off the scene still gets its history and buttons. Autosave comes last
        // because it takes its changes from the recorder made above.
        if (!Autosave::enabled)
            return;
        auto& autosave = scene.canvas->AddComponent<Autosave>();
        autosave.recorder = &recorder;
        autosave.programmingEnv = scene.programmingEnv;
    });
}


// Colours of the learning controls: slow motion shows its mode in its button.
// White captions read on each at 4.5:1 or better.
constexpr Color kNeutralColor { 0.36f, 0.4f, 0.52f, 1 };
// Also the face of the Clean up and Rename buttons, so a new shade here changes those menus too.
constexpr Color kSlowOnColor { 0.12f, 0.52f, 0.2f, 1 };
constexpr Color kPausedColor { 0.62f, 0.35f, 0.0f, 1 };
constexpr Color kResetColor { 0.16f, 0.42f, 0.88f, 1 };
// Shared by Delete and by the Yes button that confirms it.
constexpr Color kDeleteColor { 0.8f, 0.18f, 0.18f, 1 };
constexpr Color kMenuColor { 0.2f, 0.22f, 0.28f, 0.95f };

// Canvas units. Every control is at least 56 x 56, above the 48 x 48 a child's finger needs.
constexpr Vector2 kCaptionedButtonSize { 76, 72 };
constexpr Vector2 kZoomButtonSize { 56, 56 };
constexpr float kIconUnits = 34;
constexpr float kGap = 8;
constexpr float kCornerMargin = 12;
constexpr Vector2 kMenuButtonSize { 180, 52 };

// The learning controls' captions, English and Chinese.
struct Caption {
    // Lookup key for CaptionOf and also the button's object name, never the displayed text: the
    // key "Yes" shows "Yes, delete".
    const char* name;
    const char* english;
    const char* chinese;
};
// The first entry doubles as the fallback for unknown names. One "Cancel" entry serves both menus.
constexpr Caption kCaptions[] = {
    { "Slow", "Slow", "慢动作" },
    { "Step", "Step", "单步" },
    { "Reset", "Reset", "复位" },
    { "CleanUp", "Clean up", "整理积木" },
    { "Cancel", "Cancel", "取消" },
    { "Rename", "Rename", "改名" },
    { "Delete", "Delete", "删除" },
    { "Yes", "Yes, delete", "删除" },
    { "No", "No", "不删" },
};

// Linear search by key. A name missing from the table raises no error and gives the first entry,
// so a mistyped button would read "Slow".
const Caption& CaptionOf(std::string_view name)
{
    for (const Caption& caption : kCaptions)
        if (name == caption.name)
            return caption;
    return kCaptions[0];
}

// Anchor and pivot are the same point, so position is the offset between matching corners of
// parent and rect. Anchor { 1, 0 } with position { -12, 12 } puts the rect's bottom-right corner
// 12 units in from the parent's right and bottom edges.
RectDef Corner(std::string name, Vector2 anchor, Vector2 position, Vector2 size)
{
    return { .name = std::move(name), .anchorMin = anchor, .anchorMax = anchor, .pivot = anchor, .anchoredPosition = position, .sizeDelta = size };
}

// Relies on MakeButton placing an Image on the button's own object: the result of GetComponent is
// used without a null check. The multiplier matches the sliced corners to the scale of the block
// sprites.
Button& MakeRoundButton(GameObject& parent, const RectDef& rect, Color color)
{
    Button& button = MakeButton(parent, { .rect = rect, .color = color, .sprite = BlockSprites::RoundedButton(), .sliced = true });
    button.Owner().GetComponent<Image>()->SetPixelsPerUnitMultiplier(BlockSprites::kPixelsPerUnit);
    // A press on it never reaches a block behind it.
    button.Owner().AddComponent<PressShield>();
    return button;
}

// The icon is no raycast target, so a press on it goes to the button underneath.
void AddIcon(GameObject& button, const BlockSprites::SpritePtr& icon, Vector2 offset, float size)
{
    MakeImage(button, { .rect = { .name = "Icon", .anchoredPosition = offset, .sizeDelta = { size, size } }, .sprite = icon,
                          .preserveAspect = true, .raycastTarget = false });
}

// name picks the caption from the table, while rect.name only names the label object. Overflow
// keeps a long caption on one line instead of wrapping it in a narrow button.
void AddCaption(GameObject& parent, std::string_view name, const RectDef& rect, float fontSize)
{
    Text& label = MakeText(parent, { .rect = rect, .fontSize = fontSize, .style = FontStyle::Bold, .color = Color::White(),
                                       .alignment = TextAnchor::MiddleCenter, .horizontalOverflow = HorizontalOverflow::Overflow });
    const Caption& caption = CaptionOf(name);
    AddLocalizedLabel(label.Owner(), caption.chinese, caption.english);
    auto& shadow = label.Owner().AddComponent<Shadow>();
    shadow.SetEffectColor({ 0, 0, 0, 0.25f });
    shadow.SetEffectDistance({ 1, -1 });
}

// An icon over its caption.
Button& MakeCaptionedButton(GameObject& parent, const char* name, Vector2 position, Color color, const BlockSprites::SpritePtr& icon)
{
    Button& button = MakeRoundButton(parent, Corner(name, { 0, 0 }, position, kCaptionedButtonSize), color);
    AddIcon(button.Owner(), icon, { 0, 10 }, kIconUnits);
    // The anchors span the button's bottom edge and the width delta is 0, so the caption is as
    // wide as the button and covers heights 4 to 26 of its 72 units.
    AddCaption(button.Owner(), name, { .name = "Caption", .anchorMin = { 0, 0 }, .anchorMax = { 1, 0 }, .pivot = { 0.5f, 0 },
                                         .anchoredPosition = { 0, 4 }, .sizeDelta = { 0, 22 } }, 15);
    return button;
}

// Wraps a member function as a click handler. The component is held by Ref and looked up again at
// each call, so a click after its destruction is ignored rather than reaching a dead object.
template<class T>
std::function<void()> Calling(T& component, void (T::*operation)())
{
    Ref<T> target(&component);
    return [target, operation] {
        if (T* live = target.Get())
            (live->*operation)();
    };
}

// The slow toggle's colour tells the mode: grey off, green slow, amber paused.
void ShowMode(const Ref<SlowMotion>& slow, const Ref<Image>& face)
{
    // Either object may be gone by the time a click handler runs; then there is nothing to paint.
    SlowMotion* live = slow.Get();
    Image* image = face.Get();
    if (!live || !image)
        return;
    SlowMotion::Mode mode = live->GetMode();
    image->SetColor(mode == SlowMotion::Mode::Slow ? kSlowOnColor : mode == SlowMotion::Mode::Paused ? kPausedColor : kNeutralColor);
}

// Slow, Step and Reset in a row at the bottom-left corner of the programming area.
void MakeRunControls(GameObject& view, ProgrammingScene& scene)
{
    GameObject& canvas = *scene.canvas;
    auto& slow = canvas.AddComponent<SlowMotion>();
    auto& reset = canvas.AddComponent<ShipReset>();
    reset.ship = scene.spacecraft;

    // The row is 3 * 76 + 2 * 8 = 244 units wide, and its buttons start at x = 0, 84 and 168.
    GameObject& row = MakeRect(view, Corner("RunControls", { 0, 0 }, { kCornerMargin, kCornerMargin },
                                         { 3 * kCaptionedButtonSize.x + 2 * kGap, kCaptionedButtonSize.y })).Owner();
    // The shorter side decides whether a finger can hit the button: min(76, 72) = 72.
    row.AddComponent<TouchSizeKeeper>().smallestUnits = std::min(kCaptionedButtonSize.x, kCaptionedButtonSize.y);
    // A narrow area stacks them, keeping room for the margins and the zoom column beside them.
    auto& flow = row.AddComponent<ControlRow>();
    flow.gapUnits = kGap;
    // 3 * 12 + 56 = 92 units: a margin at each edge, one between the two groups, and the zoom
    // column itself.
    flow.reserveUnits = 3 * kCornerMargin + kZoomButtonSize.x;
    float x = 0;
    Button& slowButton = MakeCaptionedButton(row, "Slow", { x, 0 }, kNeutralColor, BlockSprites::SnailIcon());
    x += kCaptionedButtonSize.x + kGap;
    Button& step = MakeCaptionedButton(row, "Step", { x, 0 }, kNeutralColor, BlockSprites::StepIcon());
    x += kCaptionedButtonSize.x + kGap;
    Button& resetButton = MakeCaptionedButton(row, "Reset", { x, 0 }, kResetColor, BlockSprites::ResetIcon());

    Ref<SlowMotion> slowRef(&slow);
    Ref<Image> face(slowButton.Owner().GetComponent<Image>());
    // The colour is read back from SlowMotion after the toggle, so the button shows the mode
    // really in force. Any new handler that changes the mode has to call ShowMode afterwards as
    // well.
    slowButton.onClick.Add([slowRef, face] {
        if (SlowMotion* live = slowRef.Get())
            live->ToggleSlow();
        ShowMode(slowRef, face);
    });
    // Stepping can change the mode too, so this handler repaints the Slow button, not its own.
    step.onClick.Add([slowRef, face] {
        if (SlowMotion* live = slowRef.Get())
            live->Step();
        ShowMode(slowRef, face);
    });
    resetButton.onClick.Add(Calling(reset, &ShipReset::Reset));
    World* world = scene.world;
    // The camera is searched for at each reset, inactive ones included, so it need not exist when
    // the controls are built. A scene without one just skips the snap.
    reset.onReset.Add([world] {
        if (auto* camera = world->FindObjectOfType<StageCameraFollow>(IncludeInactive::Yes))
            camera->Snap();
    });
}

// ZoomIn, ZoomOut and Fit in a column at the bottom-right corner of the programming area.
void MakeZoomControls(GameObject& view, ProgrammingScene& scene)
{
    // A view without a "Viewport" child leaves the zoom's viewport null instead of stopping the
    // build.
    GameObject* viewport = view.Find("Viewport");
    auto& zoom = view.AddComponent<AreaZoom>();
    zoom.viewport = viewport ? RectTransform::Of(*viewport) : nullptr;
    zoom.content = RectTransform::Of(scene.programmingEnv->Transform());
    zoom.dragged = scene.canvas->Find("DraggedObjects");

    struct ZoomButton {
        const char* name;
        const BlockSprites::SpritePtr& icon;
        void (AreaZoom::*operation)();
    };
    // Listed from the bottom up, since y grows upwards from the column's lower edge: Fit at 0,
    // ZoomOut at 64, ZoomIn at 128. The last one ends at 184, the column's height.
    const ZoomButton buttons[] = {
        { "Fit", BlockSprites::FitIcon(), &AreaZoom::Fit },
        { "ZoomOut", BlockSprites::ZoomOutIcon(), &AreaZoom::ZoomOut },
        { "ZoomIn", BlockSprites::ZoomInIcon(), &AreaZoom::ZoomIn },
    };
    GameObject& column = MakeRect(view, Corner("ZoomControls", { 1, 0 }, { -kCornerMargin, kCornerMargin },
                                            { kZoomButtonSize.x, 3 * kZoomButtonSize.y + 2 * kGap })).Owner();
    auto& keeper = column.AddComponent<TouchSizeKeeper>();
    keeper.smallestUnits = kZoomButtonSize.x;
    // Found by name, so MakeRunControls must already have run on this view; otherwise there is no
    // row to avoid.
    keeper.avoid = view.Find("RunControls");
    float y = 0;
    for (const ZoomButton& entry : buttons) {
        Button& button = MakeRoundButton(column, Corner(entry.name, { 1, 0 }, { 0, y }, kZoomButtonSize), kNeutralColor);
        AddIcon(button.Owner(), entry.icon, {}, kIconUnits);
        button.onClick.Add(Calling(zoom, entry.operation));
        y += kZoomButtonSize.y + kGap;
    }
}

// The background's menu: a clear blocker over the canvas (a tap on it closes) and the panel.
void MakeAreaMenu(GameObject& view, ProgrammingScene& scene)
{
    GameObject& canvas = *scene.canvas;
    GameObject& root = MakeRect(canvas, FillParent("AreaMenu")).Owner();
    root.AddComponent<PressShield>();
    // The component lives on the canvas, not on root, so it stays active while root is switched
    // off and can open the menu again.
    auto& menu = canvas.AddComponent<AreaMenu>();
    menu.menu = &root;
    if (GameObject* viewport = view.Find("Viewport"))
        menu.viewport = RectTransform::Of(*viewport);
    menu.environment = RectTransform::Of(scene.programmingEnv->Transform());

    // Made before the panel, so it lies behind it: taps on the panel reach its buttons, and taps
    // elsewhere land here and close the menu.
    Button& blocker = MakeButton(root, { .rect = FillParent("Blocker"), .color = Color::Clear() });
    blocker.onClick.Add(Calling(menu, &AreaMenu::Close));
    // Two buttons with a gap above, between and below: 2 * 52 + 3 * 8 = 128.
    const float height = 2 * kMenuButtonSize.y + 3 * kGap;
    // Anchored to the bottom-left of root with a top-left pivot, so a position set on the panel is
    // where its top-left corner goes, and the panel hangs down and to the right of it.
    Image& panel = MakeImage(root, { .rect = { .name = "Panel", .anchorMin = { 0, 0 }, .anchorMax = { 0, 0 }, .pivot = { 0, 1 },
                                         .sizeDelta = { kMenuButtonSize.x + 2 * kGap, height } },
                                       .color = kMenuColor, .sprite = BlockSprites::RoundedButton(), .sliced = true,
                                       .pixelsPerUnitMultiplier = BlockSprites::kPixelsPerUnit });
    panel.Owner().AddComponent<TouchSizeKeeper>().smallestUnits = kMenuButtonSize.y;
    auto& column = panel.Owner().AddComponent<VerticalLayoutGroup>();
    column.SetPadding({ .left = kGap, .right = kGap, .top = kGap, .bottom = kGap });
    column.SetSpacing(kGap);
    // With size control and expansion off, the layout only positions the buttons, and they keep
    // their 180 x 52.
    column.SetChildControlWidth(false);
    column.SetChildControlHeight(false);
    column.SetChildForceExpandWidth(false);
    column.SetChildForceExpandHeight(false);
    struct Entry {
        const char* name;
        Color color;
        void (AreaMenu::*operation)();
    };
    for (const Entry& entry : { Entry { "CleanUp", kSlowOnColor, &AreaMenu::CleanUp }, Entry { "Cancel", kNeutralColor, &AreaMenu::Close } }) {
        Button& button = MakeRoundButton(panel.Owner(), { .name = entry.name, .sizeDelta = kMenuButtonSize }, entry.color);
        AddCaption(button.Owner(), entry.name, FillParent("Caption"), 18);
        button.onClick.Add(Calling(menu, entry.operation));
    }
    // Switched off last, so the menu is complete but closed when the scene starts.
    root.SetActive(false);
}

// top is a distance down from the parent's upper edge. It is negated because y points up: a top of
// 52 becomes an anchored y of -52.
RectDef FromTop(std::string name, float top, Vector2 size)
{
    return { .name = std::move(name), .anchorMin = { 0.5f, 1 }, .anchorMax = { 0.5f, 1 }, .pivot = { 0.5f, 1 }, .anchoredPosition = { 0, -top },
        .sizeDelta = size };
}

Text& MakeMenuText(GameObject& parent, const RectDef& rect)
{
    return MakeText(parent, { .rect = rect, .fontSize = 18, .style = FontStyle::Bold, .color = Color::White(),
                                .alignment = TextAnchor::MiddleCenter });
}

// The variable panels' menu: the name as its title, a field for the new name, Rename, Delete
// and Cancel; over them the question a deletion of a used variable asks.
void MakeVariableMenu(ProgrammingScene& scene)
{
    GameObject& canvas = *scene.canvas;
    GameObject& root = MakeRect(canvas, FillParent("VariableMenu")).Owner();
    root.AddComponent<PressShield>();
    auto& menu = canvas.AddComponent<VariableMenu>();
    menu.menu = &root;
    menu.chinese = IsChineseDevice();
    Button& blocker = MakeButton(root, { .rect = FillParent("Blocker"), .color = Color::Clear() });
    blocker.onClick.Add(Calling(menu, &VariableMenu::Close));

    // row is a control plus the gap below it: 52 + 8 = 60.
    constexpr float width = kMenuButtonSize.x + 2 * kGap, row = kMenuButtonSize.y + kGap;
    // The height is 8 + 36 + 8 for the title and its gaps, plus 4 * 60 for the field and three
    // buttons, 292 in all. Another entry needs another row here.
    Image& panel = MakeImage(root, { .rect = { .name = "Panel", .anchorMin = { 0, 0 }, .anchorMax = { 0, 0 }, .pivot = { 0, 1 },
                                         .sizeDelta = { width, kGap + 36 + kGap + 4 * row } },
                                       .color = kMenuColor, .sprite = BlockSprites::RoundedButton(), .sliced = true,
                                       .pixelsPerUnitMultiplier = BlockSprites::kPixelsPerUnit });
    menu.panel = &panel.Owner();
    panel.Owner().AddComponent<TouchSizeKeeper>().smallestUnits = kMenuButtonSize.y;
    menu.title = &MakeMenuText(panel.Owner(), FromTop("Title", kGap, { kMenuButtonSize.x, 36 }));
    float top = kGap + 36 + kGap;
    menu.nameField = &MakeInputField(panel.Owner(), { .rect = FromTop("Name", top, kMenuButtonSize), .sprite = BlockSprites::InputField(),
                                                        .sliced = true, .placeholder = "", .fontSize = 20 });
    struct Entry {
        const char* name;
        Color color;
        void (VariableMenu::*operation)();
    };
    // top still holds the field's 52 and is advanced before each button, giving 112, 172 and 232.
    // Cancel ends at 284, which leaves one gap at the bottom.
    for (const Entry& entry : { Entry { "Rename", kSlowOnColor, &VariableMenu::Rename }, Entry { "Delete", kDeleteColor, &VariableMenu::Delete },
             Entry { "Cancel", kNeutralColor, &VariableMenu::Close } }) {
        top += row;
        Button& button = MakeRoundButton(panel.Owner(), FromTop(entry.name, top, kMenuButtonSize), entry.color);
        AddCaption(button.Owner(), entry.name, FillParent("Caption"), 18);
        button.onClick.Add(Calling(menu, entry.operation));
    }

    // Created after the panel's other children and filling the panel, so it covers the field and
    // buttons while the question is up.
    Image& confirm = MakeImage(panel.Owner(), { .rect = FillParent("Confirm"), .color = kMenuColor, .sprite = BlockSprites::RoundedButton(),
                                                  .sliced = true, .pixelsPerUnitMultiplier = BlockSprites::kPixelsPerUnit });
    menu.confirm = &confirm.Owner();
    Text& question = MakeMenuText(confirm.Owner(), FromTop("Question", kGap, { kMenuButtonSize.x, 2 * row }));
    question.SetHorizontalOverflow(HorizontalOverflow::Wrap);
    menu.question = &question;
    // Starts one row early because the loop adds a row first: 8 + 60 = 68, so Yes lands at 128,
    // exactly where the 120-unit question ends, and No at 188.
    top = kGap + row;
    for (const Entry& entry : { Entry { "Yes", kDeleteColor, &VariableMenu::ConfirmDelete }, Entry { "No", kNeutralColor, &VariableMenu::Close } }) {
        top += row;
        Button& button = MakeRoundButton(confirm.Owner(), FromTop(entry.name, top, kMenuButtonSize), entry.color);
        AddCaption(button.Owner(), entry.name, FillParent("Caption"), 18);
        button.onClick.Add(Calling(menu, entry.operation));
    }
    // Has its own switch besides root's, so opening the menu shows the plain panel and the
    // question appears only once confirm is activated.
    confirm.Owner().SetActive(false);
    root.SetActive(false);
}

// Without a "ProgrammingView" none of these controls is added, not even the variable menu and the
// monitor, which hang on the canvas alone.
void MakeLearningControls(ProgrammingScene& scene)
{
    GameObject* view = scene.canvas->Find("ProgrammingView");
    if (!view)
        return;
    MakeRunControls(*view, scene);
    MakeZoomControls(*view, scene);
    MakeAreaMenu(*view, scene);
    MakeVariableMenu(scene);
    scene.canvas->AddComponent<StageVariableMonitor>();
}

} // namespace

void AddStudioSceneParts()
{
    AddHistoryParts();
    AddProgrammingScenePart(ProgrammingScenePhase::Editor, "Block help",
        [](ProgrammingScene& scene) { scene.canvas->AddComponent<BlockHelpTip>().chinese = IsChineseDevice(); });
    AddProgrammingScenePart(ProgrammingScenePhase::Editor, "Learning controls", MakeLearningControls);
}
