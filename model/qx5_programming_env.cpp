/*
 * Keeps a list of the blocks found on the active direct children of the environment's object. The
 * list is a snapshot taken at creation and after clearing, so later changes to the children show
 * only once UpdateBlocksList runs again.
 */
#include "model/qx5_programming_env.h"

#include "engine/game_object.h"
#include "model/i_qx5_block.h"
#include "model/i_qx5_target_object.h"
#include "model/i_qx5_ui_context_menu_manager.h"
#include "ui/rect_transform.h"

using namespace qx5;

void QX5_ProgrammingEnv::OnCreated()
{
    _transform = &Owner();
    _rectTransform = GetComponent<qx5::RectTransform>();
    UpdateBlocksList();
}

void QX5_ProgrammingEnv::RemapReferences(const CloneMap& map)
{
    // Every reference held here must pass through the map, or a clone would go on pointing at the
    // original's objects.
    map.Remap(_transform);
    map.Remap(_rectTransform);
    map.Remap(targetObject);
    for (auto& block : _blocksList)
        map.Remap(block);
}

GameObject& QX5_ProgrammingEnv::Transform()
{
    if (GameObject* cached = _transform.Get())
        return *cached;
    // Covers a cached reference that yields no object.
    return Owner();
}

void QX5_ProgrammingEnv::UpdateBlocksList()
{
    std::vector<Ref<I_QX5_Block>> blocks;
    for (auto& child : Transform().Children())
        if (I_QX5_Block* block = child->GetComponent<I_QX5_Block>(); block && child->ActiveSelf())
            blocks.emplace_back(block);
    _blocksList = std::move(blocks);
}

void QX5_ProgrammingEnv::ClearBlocks()
{
    // Blocks on inactive children are left alone, as they are never listed either.
    _blocksList.clear();
    for (auto& child : Transform().Children())
        if (I_QX5_Block* block = child->GetComponent<I_QX5_Block>(); block && child->ActiveSelf())
            Destroy(block->Transform());
    UpdateBlocksList();
}

void QX5_ProgrammingEnv::OpenContextMenu()
{
    // Without a current menu manager the request is dropped.
    if (I_QX5_UI_ContextMenuManager* menus = I_QX5_UI_ContextMenuManager::current.Get())
        menus->OpenContextMenu(1, Owner(), {});
}
