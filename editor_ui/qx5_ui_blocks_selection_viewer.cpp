#include "editor_ui/qx5_ui_blocks_selection_viewer.h"

#include "editor/qx5_drag_selection_block.h"
#include "editor/qx5_drag_selection_variable.h"
#include "editor/qx5_ui_selection_block.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "model/qx5_block_operations.h"

using namespace qx5;

Ref<QX5_UI_BlocksSelectionViewer> QX5_UI_BlocksSelectionViewer::instance;

void QX5_MakePaletteEntry(GameObject& copy, std::string blockTemplatePath, PaletteEntryKind kind)
{
    QX5_BlockOperations::RemoveEngineComponents(copy);
    copy.AddComponent<QX5_UI_SelectionBlock>().blockTemplatePath = std::move(blockTemplatePath);
    if (kind == PaletteEntryKind::Variable)
        copy.AddComponent<QX5_DragSelectionVariable>();
    else
        copy.AddComponent<QX5_DragSelectionBlock>();
}

void QX5_UI_BlocksSelectionViewer::OnCreated()
{
    instance = this;
    selectionPanelsList.clear();
}

void QX5_UI_BlocksSelectionViewer::RemapReferences(const CloneMap& map)
{
    map.Remap(blockToAddTransform);
    for (auto& panel : selectionPanelsList)
        map.Remap(panel);
}

void QX5_UI_BlocksSelectionViewer::OnFirstFrame()
{
    UpdateSelectionPanels();
    if (startPanelIndex < 0 || startPanelIndex >= int(selectionPanelsList.size()))
        return;
    for (int i = 0; i < int(selectionPanelsList.size()); ++i)
        if (QX5_UI_SelectionPanel* panel = selectionPanelsList[i].Get())
            panel->Owner().SetActive(i == startPanelIndex);
}

void QX5_UI_BlocksSelectionViewer::UpdateSelectionPanels()
{
    selectionPanelsList.clear();
    for (QX5_UI_SelectionPanel* panel : Owner().GetComponentsInChildren<QX5_UI_SelectionPanel>())
        selectionPanelsList.emplace_back(panel);
}

void QX5_UI_BlocksSelectionViewer::OnFrame()
{
    if (!addBlock)
        return;
    if (GameObject* block = blockToAddTransform.Get(); block && panelIndex >= 0 && panelIndex < int(selectionPanelsList.size()))
        AddBlockToPanel(*block, *selectionPanelsList[panelIndex]);
    addBlock = false;
}

GameObject& QX5_UI_BlocksSelectionViewer::AddBlockToPanel(const GameObject& block, QX5_UI_SelectionPanel& selectionPanel,
    std::string blockTemplatePath)
{
    // Stripped before it goes live, so the picture never registers spots or runs.
    auto copy = CopyTree(block);
    copy->SetName(block.Name());
    copy->SetLocalPosition({});
    copy->SetLocalRotation(Quaternion::Identity());
    QX5_MakePaletteEntry(*copy, std::move(blockTemplatePath));
    Log::Message("+ Block added to selection menu");
    // Making a template from a live block is an authoring facility; the running app has none,
    // so the entry spawns the template it was given.
    Log::Message("+ Block template kept for the entry");
    return selectionPanel.Owner().AddChild(std::move(copy));
}
