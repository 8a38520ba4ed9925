#include "content/programming_scene_layout.h"

#include "content/programming_scene.h"
#include "content/programming_scene_controls.h"
#include "content/programming_scene_editor.h"
#include "engine/game_object.h"
#include "ui/canvas_scaler.h"
#include "ui/rect_transform.h"
#include "ui/screen.h"

#include <algorithm>
#include <cmath>

using namespace qx5;

namespace {

// Canvas units.
constexpr float kMargin = 10;
constexpr float kButtonGap = 8;
constexpr float kGroupGap = 12;
constexpr float kSmallButtonWidth = 52;
constexpr float kWideButtonWidth = 100;
// Portrait: the joystick's column right of the 3D view, and the 3D view's share of the height.
constexpr float kPortraitControlsWidth = 320;
constexpr float kPortraitViewShare = 0.3f;
constexpr float kPortraitViewMinHeight = 260;
// The joystick: arrow keys in a cross on the left, the two round keys to their right.
constexpr float kPadKeyGap = 4;
constexpr float kRoundKeysApart = 100; // centre to centre, at most
constexpr float kRoundKeysClearance = 8;

float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// Stretches rect over its parent, inset by left, bottom, right and top.
void Inset(GameObject* object, float left, float bottom, float right, float top)
{
    RectTransform* rect = object ? RectTransform::Of(*object) : nullptr;
    if (!rect)
        return;
    rect->SetAnchors({ 0, 0 }, { 1, 1 });
    rect->SetPivot({ 0.5f, 0.5f });
    rect->SetOffsetMin({ left, bottom });
    rect->SetOffsetMax({ -right, -top });
}

// A rect of `size` at `topLeft` from its parent's top-left corner (y down).
void PlaceTopLeft(GameObject* object, Vector2 topLeft, Vector2 size)
{
    if (RectTransform* rect = object ? RectTransform::Of(*object) : nullptr) {
        rect->SetPlacement({ 0, 1 }, { 0, 1 }, { 0, 1 }, { topLeft.x, -topLeft.y });
        rect->SetSizeDelta(size);
    }
}

void PlaceTopRight(GameObject* object, Vector2 topRight, Vector2 size)
{
    if (RectTransform* rect = object ? RectTransform::Of(*object) : nullptr) {
        rect->SetPlacement({ 1, 1 }, { 1, 1 }, { 1, 1 }, { -topRight.x, -topRight.y });
        rect->SetSizeDelta(size);
    }
}

// A tool button with a caption shows it when it is wide enough, its icon left of it; without
// room the icon sits alone in the middle.
void ArrangeToolButton(GameObject* button, float width)
{
    if (!button)
        return;
    GameObject* caption = button->Find("Caption");
    GameObject* icon = button->Find("Icon");
    bool withCaption = caption && width >= kWideButtonWidth;
    if (caption)
        caption->SetActive(withCaption);
    if (RectTransform* rect = icon ? RectTransform::Of(*icon) : nullptr) {
        constexpr float iconWithCaption = 26, iconAlone = 34, pad = 12;
        float size = withCaption ? iconWithCaption : iconAlone;
        rect->SetAnchoredPosition({ withCaption ? -width / 2 + pad + size / 2 : 0, 0 });
        rect->SetSizeDelta({ size, size });
    }
}

void PlaceToolbar(GameObject& toolbar, float width)
{
    const float top = (kToolbarHeight - kToolButtonHeight) / 2;
    // Back apart from Play and Stop on the left; the two that change the program on the right.
    float rightGroup = 2 * kSmallButtonWidth + kButtonGap + kMargin;
    float roomForWide = kMargin + kSmallButtonWidth + kGroupGap + 2 * kWideButtonWidth + kButtonGap + kGroupGap + rightGroup;
    float playWidth = width >= roomForWide ? kWideButtonWidth : kSmallButtonWidth;
    float x = kMargin;
    PlaceTopLeft(toolbar.Find("Back"), { x, top }, { kSmallButtonWidth, kToolButtonHeight });
    x += kSmallButtonWidth + kGroupGap;
    for (const char* name : { "Play", "Stop" }) {
        GameObject* button = toolbar.Find(name);
        PlaceTopLeft(button, { x, top }, { playWidth, kToolButtonHeight });
        ArrangeToolButton(button, playWidth);
        x += playWidth + kButtonGap;
    }
    PlaceTopRight(toolbar.Find("SaveLoad"), { kMargin + kSmallButtonWidth + kButtonGap, top }, { kSmallButtonWidth, kToolButtonHeight });
    PlaceTopRight(toolbar.Find("ClearAll"), { kMargin, top }, { kSmallButtonWidth, kToolButtonHeight });
}

void PlaceKey(GameObject* key, Vector2 centre)
{
    if (RectTransform* rect = key ? RectTransform::Of(*key) : nullptr) {
        rect->SetAnchors({ 0, 1 }, { 0, 1 });
        rect->SetPivot({ 0.5f, 0.5f });
        rect->SetAnchoredPosition({ centre.x, -centre.y });
    }
}

// The joystick's keys in a controls panel of `size` (y down from its top-left corner): the
// cross of arrows from the left edge, the round keys centred in the room right of it, on a
// diagonal steep enough that they never touch.
void PlaceJoystick(GameObject& controls, Vector2 size)
{
    GameObject* keys = controls.Find("VirtualJoystick/Buttons");
    if (!keys)
        return;
    constexpr float step = kPadKeySize + kPadKeyGap;
    const float crossX = kMargin + 18 + step + kPadKeySize / 2, middle = size.y / 2;
    PlaceKey(keys->Find("Up"), { crossX, middle - step });
    PlaceKey(keys->Find("Down"), { crossX, middle + step });
    PlaceKey(keys->Find("Left"), { crossX - step, middle });
    PlaceKey(keys->Find("Right"), { crossX + step, middle });

    const float left = crossX + step + kPadKeySize / 2 + kMargin + kRoundKeySize / 2;
    const float right = size.x - kMargin - kRoundKeySize / 2;
    float apart = std::clamp(right - left, 0.0f, kRoundKeysApart);
    float centre = (left + right) / 2;
    float needed = kRoundKeySize + kRoundKeysClearance;
    float rise = std::max(26.0f, std::sqrt(std::max(0.0f, needed * needed - apart * apart)) / 2);
    PlaceKey(keys->Find("A"), { centre - apart / 2, middle + rise });
    PlaceKey(keys->Find("B"), { centre + apart / 2, middle - rise });
}

struct Columns {
    bool portrait;
    float paletteWidth;
    float stageWidth;  // landscape: the stage's column
    float stageHeight; // portrait: the band across the top
};

Columns ColumnsFor(Vector2 canvas)
{
    if (canvas.y > canvas.x) {
        float view = std::max(kPortraitViewMinHeight, std::round(canvas.y * kPortraitViewShare));
        return { .portrait = true, .paletteWidth = kNarrowPaletteWidth, .stageWidth = canvas.x, .stageHeight = kToolbarHeight + view };
    }
    float t = (canvas.x - 800) / (kProgrammingCanvasResolution.x - 800);
    return { .portrait = false, .paletteWidth = std::round(Lerp(kNarrowPaletteWidth, kPaletteWidth, t)),
        .stageWidth = std::round(Lerp(kNarrowStageWidth, kStageWidth, t)), .stageHeight = canvas.y };
}

void PlaceStage(GameObject& stage, const Columns& columns)
{
    RectTransform& rect = *RectTransform::Of(stage);
    if (columns.portrait) {
        rect.SetAnchors({ 0, 1 }, { 1, 1 });
        rect.SetPivot({ 0.5f, 1 });
        rect.SetAnchoredPosition({ 0, 0 });
        rect.SetSizeDelta({ 0, columns.stageHeight });
    } else {
        rect.SetAnchors({ 1, 0 }, { 1, 1 });
        rect.SetPivot({ 1, 0.5f });
        rect.SetAnchoredPosition({ 0, 0 });
        rect.SetSizeDelta({ columns.stageWidth, 0 });
    }
    if (GameObject* toolbar = stage.Find("Toolbar"))
        PlaceToolbar(*toolbar, columns.stageWidth);
    GameObject* controls = stage.Find("Controls");
    Vector2 controlsSize;
    if (columns.portrait) {
        controlsSize = { kPortraitControlsWidth, columns.stageHeight - kToolbarHeight };
        Inset(stage.Find("Stage3D"), 0, 0, kPortraitControlsWidth, kToolbarHeight);
        Inset(controls, columns.stageWidth - kPortraitControlsWidth, 0, 0, kToolbarHeight);
    } else {
        controlsSize = { columns.stageWidth, kControlsHeight };
        Inset(stage.Find("Stage3D"), 0, kControlsHeight, 0, kToolbarHeight);
        Inset(controls, 0, 0, 0, columns.stageHeight - kControlsHeight);
    }
    if (controls)
        PlaceJoystick(*controls, controlsSize);
}

} // namespace

void ProgrammingSceneLayout::OnFrame()
{
    if (Screen::Version() != _screenVersion)
        Apply();
}

void ProgrammingSceneLayout::Apply()
{
    _screenVersion = Screen::Version();
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    float scale = scaler ? scaler->ScaleFactorFor(Screen::Size()) : 1;
    Vector2 canvas { Screen::Width() / scale, Screen::Height() / scale };
    Columns columns = ColumnsFor(canvas);
    _portrait = columns.portrait;
    GameObject& root = Owner();
    float top = columns.portrait ? columns.stageHeight : 0;
    float right = columns.portrait ? 0 : columns.stageWidth;
    if (GameObject* palette = root.Find("Palette")) {
        RectTransform& rect = *RectTransform::Of(*palette);
        rect.SetAnchors({ 0, 0 }, { 0, 1 });
        rect.SetPivot({ 0, 0.5f });
        rect.SetOffsetMin({ 0, 0 });
        rect.SetOffsetMax({ columns.paletteWidth, -top });
    }
    Inset(root.Find("ProgrammingView"), columns.paletteWidth, 0, right, top);
    if (GameObject* stage = root.Find("Stage"))
        PlaceStage(*stage, columns);
}

void AddProgrammingSceneLayout(GameObject& canvas)
{
    auto* layout = canvas.GetComponent<ProgrammingSceneLayout>();
    if (!layout)
        layout = &canvas.AddComponent<ProgrammingSceneLayout>();
    layout->Apply();
}
