/*
 * Fits the panel to its layout group's preferred size through a routine that waits for the end of
 * the frame.
 */
#include "editor_ui/qx5_ui_selection_panel.h"

#include "engine/game_object.h"

using namespace qx5;

void QX5_UI_SelectionPanel::OnCreated()
{
    _layoutGroup = GetComponent<HorizontalOrVerticalLayoutGroup>();
    _rectTransform = RectTransform::Of(Owner());
}

void QX5_UI_SelectionPanel::RemapReferences(const CloneMap& map)
{
    map.Remap(_layoutGroup);
    map.Remap(_rectTransform);
}

void QX5_UI_SelectionPanel::UpdateLayout()
{
    StartRoutine(FitAtEndOfFrame());
}

Routine QX5_UI_SelectionPanel::FitAtEndOfFrame()
{
    co_await EndOfFrame {};
    // Both handles are read after the wait, so a component that is gone by then is skipped.
    HorizontalOrVerticalLayoutGroup* group = _layoutGroup.Get();
    if (group && _rectTransform)
        _rectTransform->SetSize({ group->PreferredWidth(), group->PreferredHeight() });
}
