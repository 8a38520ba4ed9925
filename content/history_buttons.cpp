/*
 * Builds the undo and redo buttons and keeps them big enough to press when the canvas is scaled
 * down. MakeHistoryButtons creates the row, connects the clicks to the recorder and gives it both
 * buttons. After that the row's late-frame step lays the buttons out again whenever the canvas
 * scale calls for another size.
 */
#include "content/history_buttons.h"

#include "content/block_sprites.h"
#include "content/programming_scene.h"
#include "engine/game_object.h"
#include "studio/history_recorder.h"
#include "ui/button.h"
#include "ui/canvas.h"
#include "ui/image.h"
#include "ui/ui_builder.h"

#include <algorithm>

using namespace qx5;

namespace {

constexpr Color kButtonColor { 0.42f, 0.47f, 0.60f, 1 };

// right is the distance from the row's right edge to the button's; with anchor and pivot in the
// top-right corner it becomes a negative x.
Button& MakeHistoryButton(GameObject& row, const char* name, float right, const BlockSprites::SpritePtr& icon)
{
    RectDef rect { .name = name, .anchorMin = { 1, 1 }, .anchorMax = { 1, 1 }, .pivot = { 1, 1 }, .anchoredPosition = { -right, 0 },
        .sizeDelta = { kHistoryButtonSize, kHistoryButtonSize } };
    Button& button = MakeButton(row, { .rect = rect, .color = kButtonColor, .sprite = BlockSprites::RoundedButton(), .sliced = true });
    button.Owner().GetComponent<Image>()->SetPixelsPerUnitMultiplier(BlockSprites::kPixelsPerUnit);
    MakeImage(button.Owner(), { .rect = { .name = "Icon", .anchorMin = { 0.18f, 0.18f }, .anchorMax = { 0.82f, 0.82f }, .sizeDelta = { 0, 0 } }, .sprite = icon, .preserveAspect = true,
                                  .raycastTarget = false });
    return button;
}

} // namespace

float HistoryButtonRow::ButtonSizeAt(float scale)
{
    // At scale 0.5 the minimum needs 48 / 0.5 = 96 units, which replaces 56; at scale 1 it needs
    // 48, so 56 stays. A scale of zero or less skips the division.
    return scale > 0 ? std::max(kHistoryButtonSize, kHistoryButtonMinPixels / scale) : kHistoryButtonSize;
}

void HistoryButtonRow::OnLateFrame()
{
    Canvas* canvas = Canvas::RootCanvasOf(Owner());
    const float size = ButtonSizeAt(canvas ? canvas->ScaleFactor() : 1);
    RectTransform& row = *RectTransform::Of(Owner());
    // The row's height doubles as the record of the size last applied, so unchanged frames stop
    // here.
    if (row.SizeDelta().y == size)
        return;
    float right = 0;
    // Child order decides the place: the first child takes the corner, so Redo must be created
    // before Undo.
    for (auto& child : Owner().Children()) {
        RectTransform& rect = *RectTransform::Of(*child);
        rect.SetSizeDelta({ size, size });
        rect.SetAnchoredPosition({ -right, 0 });
        right += size + kHistoryButtonGap;
    }
    // The loop also adds a gap after the last button: two at 56 reach 128, and taking off 8 leaves
    // 120.
    row.SetSizeDelta({ right - kHistoryButtonGap, size });
}

void MakeHistoryButtons(ProgrammingScene& scene, HistoryRecorder& recorder)
{
    GameObject* view = scene.canvas->Find("ProgrammingView");
    if (!view)
        return;
    const float width = 2 * kHistoryButtonSize + kHistoryButtonGap;
    GameObject& row = MakeRect(*view, { .name = "HistoryButtons", .anchorMin = { 1, 1 }, .anchorMax = { 1, 1 }, .pivot = { 1, 1 },
                                          .anchoredPosition = { -kHistoryButtonMargin, -kHistoryButtonMargin },
                                          .sizeDelta = { width, kHistoryButtonSize } })
                          .Owner();
    // Right to left: Redo in the corner, Undo before it.
    Button& redo = MakeHistoryButton(row, "Redo", 0, BlockSprites::RedoIcon());
    Button& undo = MakeHistoryButton(row, "Undo", kHistoryButtonSize + kHistoryButtonGap, BlockSprites::UndoIcon());
    row.AddComponent<HistoryButtonRow>();
    // The handlers look the recorder up at each click, so a click after it is gone does nothing.
    Ref<HistoryRecorder> target(&recorder);
    undo.onClick.Add([target] {
        if (HistoryRecorder* live = target.Get())
            live->Undo();
    });
    redo.onClick.Add([target] {
        if (HistoryRecorder* live = target.Get())
            live->Redo();
    });
    recorder.undoButton = &undo;
    recorder.redoButton = &redo;
}
