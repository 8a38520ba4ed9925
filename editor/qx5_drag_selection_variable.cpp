/*
 * Adds one step to the palette spawn: the entry's text component is looked up once at creation,
 * but its string is read at each spawn, so the copy gets the name shown at that moment.
 */
#include "editor/qx5_drag_selection_variable.h"

#include "engine/game_object.h"
#include "model/i_qx5_block_layout.h"
#include "model/i_qx5_block_section.h"
#include "model/i_qx5_block_section_header.h"
#include "model/i_qx5_block_section_header_input.h"
#include "model/i_qx5_block_section_header_item.h"

using namespace qx5;

void QX5_DragSelectionVariable::OnCreated()
{
    QX5_DragSelectionBlock::OnCreated();
    _text = QX5_Text::GetQX5TextInChildren(Owner());
}

void QX5_DragSelectionVariable::PrepareCopy(GameObject& copy)
{
    auto* layout = copy.GetComponent<I_QX5_BlockLayout>();
    // Without a section or a source text the copy keeps the template's label.
    if (!layout || layout->SectionsArray().empty() || !_text)
        return;
    I_QX5_BlockSectionHeader* header = layout->SectionsArray().front()->Header();
    if (!header || header->ItemsArray().empty())
        return;
    GameObject& item = header->ItemsArray().front()->Transform();
    if (auto label = QX5_Text::GetQX5Text(item))
        label->SetText(_text->text());
    // Comes after SetText, so the input updates with the new name in place.
    if (auto* input = item.GetComponent<I_QX5_BlockSectionHeaderInput>())
        input->UpdateValues();
}
