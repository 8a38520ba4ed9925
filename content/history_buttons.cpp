#include "content/history_buttons.h"

#include "content/block_sprites.h"
#include "content/programming_scene.h"
#include "engine/game_object.h"
#include "studio/history_recorder.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/ui_builder.h"

using namespace qx5;

namespace {

constexpr Color kButtonColor { 0.42f, 0.47f, 0.60f, 1 };
constexpr float kIconSize = 36;

Button& MakeHistoryButton(GameObject& row, const char* name, float right, const BlockSprites::SpritePtr& icon)
{
    RectDef rect { .name = name, .anchorMin = { 1, 1 }, .anchorMax = { 1, 1 }, .pivot = { 1, 1 }, .anchoredPosition = { -right, 0 },
        .sizeDelta = { kHistoryButtonSize, kHistoryButtonSize } };
    Button& button = MakeButton(row, { .rect = rect, .color = kButtonColor, .sprite = BlockSprites::RoundedButton(), .sliced = true });
    button.Owner().GetComponent<Image>()->SetPixelsPerUnitMultiplier(BlockSprites::kPixelsPerUnit);
    MakeImage(button.Owner(), { .rect = { .name = "Icon", .sizeDelta = { kIconSize, kIconSize } }, .sprite = icon, .preserveAspect = true,
                                  .raycastTarget = false });
    return button;
}

} // namespace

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
    Button& redo = MakeHistoryButton(row, "Redo", 0, BlockSprites::RedoIcon());
    Button& undo = MakeHistoryButton(row, "Undo", kHistoryButtonSize + kHistoryButtonGap, BlockSprites::UndoIcon());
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
