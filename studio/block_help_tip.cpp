/*
 * Checks in each frame which palette entry lies under the pointer and shows its help sentence once
 * the pointer has rested there long enough. OnFrame decides between restarting the count and
 * letting it grow; Restart sets the resting state and hides the tip, and Show fills, places and
 * reveals it. The panel and label are made once in OnCreated and afterwards only switched, moved
 * and given new text.
 */
#include "studio/block_help_tip.h"

#include "editor/qx5_ui_selection_block.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/world.h"
#include "studio/block_help.h"
#include "ui/graphic_raycaster.h"
#include "ui/screen.h"
#include "ui/ui_builder.h"

#include <cmath>

using namespace qx5;

namespace {

constexpr Vector2 kTipSize { 340, 84 };
constexpr float kTipFontSize = 18;
constexpr float kGapPx = 12;

// "Blocks/Block Ins Wait" becomes "Block Ins Wait", the form of the help table's keys. A path
// without the prefix is used as it stands.
std::string TemplateName(const QX5_UI_SelectionBlock& entry)
{
    constexpr std::string_view prefix = "Blocks/";
    std::string_view path = entry.blockTemplatePath;
    return std::string(path.starts_with(prefix) ? path.substr(prefix.size()) : path);
}

// Moves the tip up or down so that all of it is on the screen (a tip of the top entry would
// reach past the top edge).
void KeepOnScreen(GameObject& tip)
{
    const Rect rect = RectTransform::Of(tip)->WorldRect();
    float shift = 0;
    if (rect.y + rect.height > Screen::Height())
        shift = Screen::Height() - (rect.y + rect.height);
    else if (rect.y < 0)
        shift = -rect.y;
    // On a screen 600 high, a tip at y 540 with height 84 reaches 624, so it moves by -24.
    if (shift != 0)
        tip.SetPosition(tip.Position() + Vector3 { 0, shift, 0 });
}

} // namespace

void BlockHelpTip::OnCreated()
{
    // Drawn last among the canvas's children, so it lies over the palette and the blocks.
    GameObject& panel = MakeImage(Owner(), ImageDef { .rect = { .name = "BlockHelpTip", .pivot = { 0, 0.5f }, .sizeDelta = kTipSize },
                                              .color = { 1, 0.98f, 0.85f, 1 }, .raycastTarget = false })
                            .Owner();
    // The panel takes no raycasts, so it cannot become the front hit in EntryAt and hide itself.
    // Its pivot, the middle of the left edge, is the point that Show positions.
    _tip = &panel;
    _label = &MakeText(panel, TextDef { .rect = { .name = "Text", .anchorMin = { 0, 0 }, .anchorMax = { 1, 1 }, .sizeDelta = { -16, -8 } },
                                  .fontSize = kTipFontSize, .color = { 0.1f, 0.1f, 0.1f, 1 } });
    panel.SetActive(false);
}

void BlockHelpTip::RemapReferences(const CloneMap& map)
{
    map.Remap(_tip);
    map.Remap(_label);
    map.Remap(_entry);
}

void BlockHelpTip::OnFrame()
{
    const Input& input = Owner().GetWorld()->GetInput();
    const Vector2 pointer = input.PointerPosition();
    QX5_UI_SelectionBlock* entry = EntryAt(pointer);
    // Measured from where the count began, not from the last frame, so slow movement adds up: two
    // steps of 5 px the same way make 10, past the default 8. A hovering pointer may move freely
    // within the entry.
    const bool movedWhileHeld = input.GetMouseButton(0) && Vector2::Distance(pointer, _restPx) > moveTolerancePx;
    if (entry != _entry.Get() || movedWhileHeld || !entry) {
        // Also runs for no entry, which clears the old one. Each restart takes the current
        // position as the new resting point, so a held pointer that stops again starts a fresh
        // count.
        Restart(entry, pointer);
        return;
    }
    _restSeconds += Owner().GetWorld()->DeltaTime();
    // An entry without help never shows a tip, so Show is tried again each frame and returns
    // early.
    if (_restSeconds >= delaySeconds && !IsShown())
        Show(*entry);
}

bool BlockHelpTip::IsShown() const { return _tip && _tip->ActiveSelf(); }

std::string BlockHelpTip::ShownText() const { return IsShown() && _label ? _label->GetText() : std::string(); }

QX5_UI_SelectionBlock* BlockHelpTip::EntryAt(Vector2 pointerPx) const
{
    std::vector<RaycastResult> hits;
    RaycastAll(Owner().GetWorld(), pointerPx, hits);
    // Only the entry the pointer is on: one under an open menu must not put its tip over the menu.
    if (hits.empty() || !hits.front().gameObject)
        return nullptr;
    // The hit may be a graphic inside the entry, so the search goes up through its parents.
    return hits.front().gameObject->GetComponentInParent<QX5_UI_SelectionBlock>();
}

void BlockHelpTip::Restart(QX5_UI_SelectionBlock* entry, Vector2 pointerPx)
{
    _entry = entry;
    _restPx = pointerPx;
    _restSeconds = 0;
    Hide();
}

void BlockHelpTip::Show(QX5_UI_SelectionBlock& entry)
{
    const BlockHelp* help = FindBlockHelp(TemplateName(entry));
    if (!help || !_tip || !_label)
        return;
    _label->SetText(std::string(help->In(chinese)));
    const Rect rect = RectTransform::Of(entry.Owner())->WorldRect();
    _tip->SetActive(true);
    // Siblings added since the tip was made would otherwise be drawn over it.
    _tip->SetAsLastSibling();
    // An entry at x 20 with width 150 puts the tip's left edge at 182, level with the entry's
    // middle.
    _tip->SetPosition({ rect.x + rect.width + kGapPx, rect.y + rect.height / 2, _tip->Position().z });
    KeepOnScreen(*_tip);
}

void BlockHelpTip::Hide()
{
    if (_tip && _tip->ActiveSelf())
        _tip->SetActive(false);
}
