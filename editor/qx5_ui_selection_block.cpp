#include "editor/qx5_ui_selection_block.h"

#include "engine/resources.h"

const qx5::GameObject* QX5_UI_SelectionBlock::BlockTemplate() const
{
    return qx5::Resources::Load(blockTemplatePath);
}
