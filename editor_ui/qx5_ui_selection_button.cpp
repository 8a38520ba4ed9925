/*
 * Ties the button's click, from the first frame on, to a pass over the viewer's panels that sets
 * each live one active or inactive.
 */
#include "editor_ui/qx5_ui_selection_button.h"

#include "engine/game_object.h"

using namespace qx5;

void QX5_UI_SelectionButton::OnFirstFrame()
{
    _blocksSelectionViewer = QX5_UI_BlocksSelectionViewer::instance.Get();
    if (Button* button = _button.Get())
        button->onClick.Add([this] { ToggleSection(); });
}

void QX5_UI_SelectionButton::RemapReferences(const CloneMap& map)
{
    map.Remap(selectionPanel);
    map.Remap(_button);
}

void QX5_UI_SelectionButton::ToggleSection()
{
    QX5_UI_BlocksSelectionViewer* viewer = _blocksSelectionViewer.Get();
    if (!viewer)
        return;
    // Without a panel of its own, shown is null and the condition below holds for each live panel.
    QX5_UI_SelectionPanel* shown = selectionPanel.Get();
    for (auto& panel : viewer->SelectionPanelsList())
        if (QX5_UI_SelectionPanel* live = panel.Get())
            live->Owner().SetActive(!shown || live == shown);
}
