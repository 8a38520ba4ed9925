/*
 * Drives a popup menu that acts on one variable at a time. While it is closed, OnFrame turns a
 * right click or a long press into Open; while it is open, OnFrame only checks that the variable
 * still exists. Open stores the name in _variable, and Rename, Delete and ConfirmDelete work on
 * that name later. Delete goes on to ConfirmDelete directly or stops at Ask when blocks use the
 * variable. Whether the menu is open is read from its root object's active flag, not kept in a
 * field.
 */
#include "studio/variable_menu.h"

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/world.h"
#include "instructions/qx5_ui_variable_viewer.h"
#include "instructions/qx5_variables_manager.h"
#include "ui/graphic_raycaster.h"
#include "ui/input_field.h"
#include "ui/rect_transform.h"
#include "studio/screen_placement.h"
#include "studio/touch_size_keeper.h"
#include "ui/screen.h"
#include "ui/text_widget.h"

#include <algorithm>
#include <vector>

using namespace qx5;

void VariableMenu::RemapReferences(const CloneMap& map)
{
    map.Remap(menu);
    map.Remap(panel);
    map.Remap(confirm);
    map.Remap(title);
    map.Remap(question);
    map.Remap(nameField);
}

bool VariableMenu::IsOpen() const
{
    GameObject* root = menu.Get();
    return root && root->ActiveSelf();
}

// Close hides only the root and leaves the confirm panel's own flag as it was, so that flag means
// something only while the menu is open.
bool VariableMenu::IsAsking() const
{
    GameObject* box = confirm.Get();
    return IsOpen() && box && box->ActiveSelf();
}

// Only the front hit counts, so a panel covered by something else is not found. The search goes up
// through the parents, so a hit on a part inside the panel counts too. The output string is left
// untouched when the result is false.
bool VariableMenu::VariableAt(Vector2 screenPx, std::string& variable) const
{
    std::vector<RaycastResult> hits;
    RaycastAll(Owner().GetWorld(), screenPx, hits);
    if (hits.empty() || !hits.front().gameObject)
        return false;
    auto* viewer = hits.front().gameObject->GetComponentInParent<QX5_UI_VariableViewer>();
    if (!viewer)
        return false;
    variable = viewer->Variable();
    return true;
}

void VariableMenu::OnFrame()
{
    if (IsOpen()) {
        // Forgets a press under way, so it cannot go on counting and reopen the menu after it
        // closes.
        _pressing = false;
        // An undo (Ctrl+Z while the menu is open) can take the variable away under it.
        QX5_VariablesManager* store = QX5_VariablesManager::instance.Get();
        if (!store || !store->ContainsVariable(_variable))
            Close();
        return;
    }
    const Input& input = Owner().GetWorld()->GetInput();
    Vector2 at = input.PointerPosition();
    std::string variable;
    if (input.GetMouseButtonDown(1) && VariableAt(at, variable)) {
        Open(variable, at);
        return;
    }
    if (input.GetMouseButtonDown(0)) {
        // A press that starts off a panel leaves the old name in _pressedVariable; _pressing keeps
        // that name from being used.
        _pressing = VariableAt(at, _pressedVariable);
        _pressPx = at;
        _heldSeconds = 0;
        return;
    }
    if (!_pressing)
        return;
    // A release or too much drift ends the press for good, and only a new button down starts the
    // timing again. Drift of exactly moveTolerancePx is still allowed.
    if (!input.GetMouseButton(0) || Vector2::Distance(at, _pressPx) > moveTolerancePx) {
        _pressing = false;
        return;
    }
    // The frame of the press itself adds nothing. At 0.25 s per frame and a limit of 0.6 s, the
    // sum goes 0.25, 0.5, 0.75 and the menu opens on the third frame after the press.
    _heldSeconds += Owner().GetWorld()->DeltaTime();
    if (_heldSeconds >= longPressSeconds) {
        _pressing = false;
        Open(_pressedVariable, _pressPx);
    }
}

void VariableMenu::Open(const std::string& variable, Vector2 screenPx)
{
    GameObject* root = menu.Get();
    GameObject* box = panel.Get();
    if (!root || !box)
        return;
    _variable = variable;
    root->SetActive(true);
    root->SetAsLastSibling();
    // Hides a question left showing when the menu was last closed.
    if (GameObject* ask = confirm.Get())
        ask->SetActive(false);
    if (Text* label = title.Get())
        label->SetText(variable);
    if (InputField* field = nameField.Get())
        field->SetText(variable, Notify::No);
    // The keeper otherwise acts in the late frame; applying it now gives the rect measured below
    // its final size.
    if (auto* keeper = box->GetComponent<TouchSizeKeeper>())
        keeper->Apply();
    // Right of the pointer, kept on the screen.
    Rect r = RectTransform::Of(*box)->WorldRect();
    // On a 1280 px wide screen, a 300 px wide panel opened at x 1200 gets min(1216, 980) = 980, so
    // its right edge meets the screen's.
    float x = std::min(screenPx.x + 16, float(Screen::Width()) - r.width);
    // This is the panel's top edge, which centres it on the pointer. For a 200 px high panel and a
    // pointer at y 50, 150 is raised to 200, so the bottom edge sits at 0.
    float y = std::clamp(screenPx.y + r.height / 2, r.height, float(Screen::Height()));
    PlacePivotAt(*box, { x, y });
}

void VariableMenu::Close()
{
    if (GameObject* root = menu.Get())
        root->SetActive(false);
}

void VariableMenu::Rename()
{
    QX5_VariablesManager* store = QX5_VariablesManager::instance.Get();
    InputField* field = nameField.Get();
    if (!store || !field)
        return;
    const std::string& newName = field->GetText();
    // A name must be there to show and pick, as when the variable was made.
    if (newName.empty())
        return;
    if (newName == _variable) {
        Close();
        return;
    }
    // On refusal _variable stays as it was, so another try still renames the same variable. The
    // note takes the title's place until the next Open writes the name back.
    if (store->RenameVariable(_variable, newName)) {
        Close();
        return;
    }
    if (Text* label = title.Get())
        label->SetText(chinese ? "这个名字已经有了" : "That name is taken");
}

void VariableMenu::Delete()
{
    QX5_VariablesManager* store = QX5_VariablesManager::instance.Get();
    if (!store)
        return;
    // Counted at each tap, since blocks may have come or gone since the menu opened.
    std::size_t blocks = store->BlocksUsing(_variable).size();
    if (blocks > 0) {
        Ask(int(blocks));
        return;
    }
    ConfirmDelete();
}

void VariableMenu::Ask(int blocks)
{
    // Without a confirm panel there is no way to ask, so a variable in use is kept.
    GameObject* ask = confirm.Get();
    if (!ask)
        return;
    ask->SetActive(true);
    std::string count = std::to_string(blocks);
    if (Text* text = question.Get())
        text->SetText(chinese ? count + " 个积木用到 \"" + _variable + "\"，一起删除吗？"
                              : count + (blocks == 1 ? " block uses \"" : " blocks use \"") + _variable + "\". Delete them too?");
}

void VariableMenu::ConfirmDelete()
{
    if (QX5_VariablesManager* store = QX5_VariablesManager::instance.Get())
        store->DeleteVariable(_variable);
    Close();
}
