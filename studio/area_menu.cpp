/*
 * Watches the pointer each frame and opens the background menu on a right click or a long press
 * over the bare area. A press is tracked in _pressing, _pressPx and _heldSeconds, where the last
 * two count only while _pressing is true. Open then shows the menu, measures its panel and keeps
 * it on the screen.
 */
#include "studio/area_menu.h"

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/world.h"
#include "model/i_qx5_ui_context_menu_manager.h"
#include "studio/screen_placement.h"
#include "studio/stack_tidy.h"
#include "ui/graphic_raycaster.h"
#include "ui/rect_transform.h"
#include "studio/touch_size_keeper.h"
#include "ui/screen.h"

#include <algorithm>
#include <vector>

using namespace qx5;

void AreaMenu::RemapReferences(const CloneMap& map)
{
    map.Remap(menu);
    map.Remap(viewport);
    map.Remap(environment);
}

bool AreaMenu::IsOpen() const
{
    GameObject* root = menu.Get();
    return root && root->ActiveSelf();
}

bool AreaMenu::IsEmptyAreaAt(Vector2 screenPx) const
{
    // While another context menu is active, no point counts as empty.
    if (I_QX5_UI_ContextMenuManager* menus = I_QX5_UI_ContextMenuManager::current.Get(); menus && menus->IsActive())
        return false;
    std::vector<RaycastResult> hits;
    RaycastAll(Owner().GetWorld(), screenPx, hits);
    if (hits.empty())
        return false;
    // Only the frontmost hit decides, so a block lying over the environment makes the point
    // occupied.
    GameObject* front = hits.front().gameObject;
    return (viewport && front == &viewport->Owner()) || (environment && front == &environment->Owner());
}

void AreaMenu::OnFrame()
{
    if (IsOpen()) {
        // Forgets the press, so closing the menu cannot resume an old hold.
        _pressing = false;
        return;
    }
    const Input& input = Owner().GetWorld()->GetInput();
    Vector2 at = input.PointerPosition();
    if (input.GetMouseButtonDown(1) && IsEmptyAreaAt(at)) {
        Open(at);
        return;
    }
    if (input.GetMouseButtonDown(0)) {
        // A press that starts on a block stays ignored even if it slides onto the bare area.
        _pressing = IsEmptyAreaAt(at);
        _pressPx = at;
        _heldSeconds = 0;
        return;
    }
    if (!_pressing)
        return;
    // Distance is measured from the starting point, so slow drifting adds up: with a tolerance of
    // 8, exactly 8 px still holds and 9 cancels until the next press.
    if (!input.GetMouseButton(0) || Vector2::Distance(at, _pressPx) > moveTolerancePx || input.TouchCount() > 1) {
        _pressing = false;
        return;
    }
    _heldSeconds += Owner().GetWorld()->DeltaTime();
    if (_heldSeconds >= longPressSeconds) {
        _pressing = false;
        Open(_pressPx);
    }
}

void AreaMenu::Open(Vector2 screenPx)
{
    GameObject* root = menu.Get();
    if (!root)
        return;
    root->SetActive(true);
    root->SetAsLastSibling();
    GameObject* panel = root->Find("Panel");
    if (!panel)
        return;
    // Comes before the measurement below, so that a size changed here is counted.
    if (auto* keeper = panel->GetComponent<TouchSizeKeeper>())
        keeper->Apply();
    // Kept on the screen: a press near the bottom or right edge opens it up or to the left.
    Rect r = RectTransform::Of(*panel)->WorldRect();
    // On an 800 px wide screen, a 200 px wide panel pressed at x 700 starts at 600. Screen y grows
    // upwards, so a 300 px high panel needs its top at 300 or more.
    float x = std::min(screenPx.x, float(Screen::Width()) - r.width);
    float y = std::max(screenPx.y, r.height);
    PlacePivotAt(*panel, { x, y });
}

void AreaMenu::Close()
{
    if (GameObject* root = menu.Get())
        root->SetActive(false);
}

void AreaMenu::CleanUp()
{
    if (RectTransform* area = environment.Get())
        LineUpStacks(area->Owner());
    Close();
}
