#include "editor_ui/qx5_ui_blocks_selection_viewer.h"

#include "editor/qx5_drag_selection_block.h"
#include "editor/qx5_spot_outer_area.h"
#include "editor/qx5_ui_selection_block.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "model/i_qx5_block.h"
#include "model/i_qx5_block_layout.h"
#include "model/i_qx5_block_section.h"
#include "model/i_qx5_block_section_body.h"
#include "model/i_qx5_block_section_header.h"
#include "model/i_qx5_block_section_header_item.h"
#include "model/i_qx5_drag.h"
#include "model/i_qx5_spot.h"
#include "runtime/i_qx5_blocks_stack.h"
#include "runtime/i_qx5_instruction.h"

using namespace qx5;

Ref<QX5_UI_BlocksSelectionViewer> QX5_UI_BlocksSelectionViewer::instance;

namespace {

// Every component of role T on the object and its active descendants, last found first.
template<class T>
void DestroyAll(GameObject& root)
{
    auto found = root.GetComponentsInChildren<T>();
    for (auto it = found.rbegin(); it != found.rend(); ++it)
        if (auto* component = dynamic_cast<Component*>(*it))
            DestroyImmediate(*component);
}

template<class T>
void DestroyOnRoot(GameObject& root)
{
    if (auto* component = dynamic_cast<Component*>(root.GetComponent<T>()))
        DestroyImmediate(*component);
}

} // namespace

void QX5_MakePaletteEntry(GameObject& copy, std::string blockTemplatePath)
{
    DestroyAll<I_QX5_BlockSectionHeaderItem>(copy);
    DestroyAll<I_QX5_BlockSection>(copy);
    DestroyAll<I_QX5_BlockSectionBody>(copy);
    DestroyAll<I_QX5_BlockSectionHeader>(copy);
    if (auto* outer = copy.GetComponentInChildren<QX5_SpotOuterArea>())
        DestroyImmediate(outer->Owner());
    DestroyAll<I_QX5_Spot>(copy);
    DestroyOnRoot<I_QX5_Drag>(copy);
    DestroyOnRoot<I_QX5_Instruction>(copy);
    DestroyOnRoot<I_QX5_BlockLayout>(copy);
    DestroyOnRoot<I_QX5_Block>(copy);
    DestroyOnRoot<I_QX5_BlocksStack>(copy);
    copy.AddComponent<QX5_UI_SelectionBlock>().blockTemplatePath = std::move(blockTemplatePath);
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
