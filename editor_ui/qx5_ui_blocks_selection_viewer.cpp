/*
 * Turns blocks into palette entries and picks the panel shown at the start. QX5_AddPaletteEntry
 * makes an inactive copy, puts it under its parent, has QX5_MakePaletteEntry strip and equip it,
 * and only then restores the active state. AddBlockToPanel uses that path for a panel and resets
 * the entry's local placement; OnFrame reaches it when addBlock is set. The panel list is filled
 * at the first frame, and both startPanelIndex and panelIndex count in it.
 */
#include "editor_ui/qx5_ui_blocks_selection_viewer.h"

#include "editor/qx5_drag_selection_block.h"
#include "editor/qx5_drag_selection_variable.h"
#include "editor/qx5_ui_selection_block.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "editor/qx5_spot_outer_area.h"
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

// The copy is stripped while it is inactive, before any of its components has run; the walk
// looks at every object, active or not.
template<class T>
void DestroyOnObject(GameObject& object)
{
    // Matches are collected first, so that destroying a component cannot disturb the list while it
    // is being walked.
    std::vector<Component*> doomed;
    for (auto& component : object.Components())
        if (dynamic_cast<T*>(component.get()))
            doomed.push_back(component.get());
    for (Component* component : doomed)
        DestroyImmediate(*component);
}

// Descendants are handled before the object itself. Only components are destroyed here, so the
// child lists being walked keep their objects.
template<class T>
void DestroyInTree(GameObject& root)
{
    for (auto& child : root.Children())
        DestroyInTree<T>(*child);
    DestroyOnObject<T>(root);
}

bool IsOuterArea(const GameObject& object)
{
    bool spot = false, section = false;
    for (auto& component : object.Components()) {
        spot = spot || dynamic_cast<QX5_SpotOuterArea*>(component.get());
        section = section || dynamic_cast<I_QX5_BlockSection*>(component.get());
    }
    return spot && !section;
}

} // namespace

void QX5_MakePaletteEntry(GameObject& copy, std::string blockTemplatePath, PaletteEntryKind kind)
{
    // What QX5_BlockOperations::RemoveEngineComponents removes from a live block.
    DestroyInTree<I_QX5_BlockSectionHeaderItem>(copy);
    DestroyInTree<I_QX5_BlockSection>(copy);
    DestroyInTree<I_QX5_BlockSectionBody>(copy);
    DestroyInTree<I_QX5_BlockSectionHeader>(copy);
    // The outer area is recognised by its spot component, so this test must come before the spots
    // are destroyed below; afterwards the object would no longer be found and would stay in the
    // entry.
    if (copy.ChildCount() > 0 && IsOuterArea(copy.Child(copy.ChildCount() - 1)))
        DestroyImmediate(copy.Child(copy.ChildCount() - 1));
    DestroyInTree<I_QX5_Spot>(copy);
    // From here on the root object alone is searched, unlike the tree walks above.
    DestroyOnObject<I_QX5_Drag>(copy);
    DestroyOnObject<I_QX5_Instruction>(copy);
    DestroyOnObject<I_QX5_BlockLayout>(copy);
    DestroyOnObject<I_QX5_Block>(copy);
    DestroyOnObject<I_QX5_BlocksStack>(copy);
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
    // The list takes active panels only, so it must be filled before the loop below hides any; a
    // panel hidden earlier would be missing from it.
    UpdateSelectionPanels();
    if (startPanelIndex < 0 || startPanelIndex >= int(selectionPanelsList.size()))
        return;
    // With three panels and startPanelIndex 1, panel 1 is switched on and panels 0 and 2 off. An
    // index of -1 or 3 has already returned, leaving the panels as they were.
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
    // The request is cleared even when the block is missing or the index is out of range, so it is
    // not tried again on the next frame.
    addBlock = false;
}

GameObject& QX5_UI_BlocksSelectionViewer::AddBlockToPanel(const GameObject& block, QX5_UI_SelectionPanel& selectionPanel,
    std::string blockTemplatePath)
{
    GameObject& entry = QX5_AddPaletteEntry(selectionPanel.Owner(), block, std::move(blockTemplatePath));
    entry.SetName(block.Name());
    entry.SetLocalPosition({});
    entry.SetLocalRotation(Quaternion::Identity());
    Log::Message("+ Block added to selection menu");
    // Making a template from a live block is an authoring facility; the running app has none,
    // so the entry spawns the template it was given.
    Log::Message("+ Block template kept for the entry");
    return entry;
}

GameObject& QX5_AddPaletteEntry(GameObject& parent, const GameObject& block, std::string blockTemplatePath, PaletteEntryKind kind)
{
    auto copy = CopyTree(block);
    // Read before the copy is switched off, so that an entry made from an inactive block ends up
    // inactive too.
    bool active = copy->ActiveSelf();
    // Inactive while it is stripped, so no block, spot or instruction of the copy ever runs.
    copy->SetActive(false);
    // The move hands the copy over to the parent, so the remaining steps use the returned
    // reference and no longer touch copy.
    GameObject& entry = parent.AddChild(std::move(copy));
    QX5_MakePaletteEntry(entry, std::move(blockTemplatePath), kind);
    entry.SetActive(active);
    return entry;
}
