/*
 * Shows a small panel at the pointer, titled with the text of the block it was opened for, and
 * duplicates or deletes that block. Open stores the target that Duplicate and Delete later act on,
 * and Close forgets it. The menu's entries close through the context menu manager instead of
 * calling Close themselves.
 */
#include "editor_ui/qx5_ui_block_context_menu.h"

#include "editor_ui/qx5_ui_context_menu_manager.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "model/qx5_block_operations.h"
#include "runtime/i_qx5_instruction.h"
#include "ui/dropdown.h"
#include "ui/input_field.h"
#include "ui/rect_transform.h"

#include <algorithm>

using namespace qx5;

// Runs at each Open, so the menu works with the parts as they are then. The title is the menu's
// first child, if that has a text.
void QX5_UI_BlockContextMenu::LookUpParts()
{
    _contextMenuManager = Owner().GetComponentInParent<QX5_UI_ContextMenuManager>();
    _title = Owner().ChildCount() > 0 ? QX5_Text::GetQX5Text(Owner().Child(0)) : std::nullopt;
    _dragDropManager = QX5_DragDropManager::instance.Get();
}

void QX5_UI_BlockContextMenu::RemapReferences(const CloneMap& map)
{
    map.Remap(_contextMenuManager);
    map.Remap(_targetBlock);
}

// "QX5_Ins_MoveForward" gives "MoveForward": the text after the second underscore, up to the next
// one if there is one. A name with fewer than two underscores gives the empty string.
std::string QX5_UI_BlockContextMenu::TitleOfInstruction(std::string_view className)
{
    std::size_t first = className.find('_');
    std::size_t second = first == std::string_view::npos ? first : className.find('_', first + 1);
    if (second == std::string_view::npos)
        return {};
    std::string_view rest = className.substr(second + 1);
    return std::string(rest.substr(0, rest.find('_')));
}

namespace {
std::string ItemText(const GameObject& item)
{
    // An operation block in an input is put in parentheses with its own title, so nested blocks
    // are followed down to the innermost one.
    if (item.GetComponent<I_QX5_Block>())
        return "(" + QX5_UI_BlockContextMenu::TitleOfBlock(item) + ")";
    if (const auto* dropdown = item.GetComponent<Dropdown>())
        return dropdown->SelectedText();
    if (const auto* field = item.GetComponent<InputField>())
        return field->GetText();
    // The adapter takes a mutable object, but here its text is only read.
    std::optional<QX5_Text> text = QX5_Text::GetQX5Text(const_cast<GameObject&>(item));
    return text ? text->text() : std::string();
}
} // namespace

// Joins the texts of the first section's header items with single spaces, as in "move 10 steps".
// Inactive items and empty texts are left out, and a block without that header has an empty title.
std::string QX5_UI_BlockContextMenu::TitleOfBlock(const GameObject& block)
{
    const GameObject* header = block.Find("Section 0/Header");
    std::string title;
    if (!header)
        return title;
    for (const auto& item : header->Children()) {
        if (!item->ActiveSelf())
            continue;
        std::string text = ItemText(*item);
        if (text.empty())
            continue;
        title += (title.empty() ? "" : " ") + text;
    }
    return title;
}

// The options are not used. For a target that is no block the title keeps its former text, and
// Duplicate and Delete only close the menu.
void QX5_UI_BlockContextMenu::Open(GameObject& target, std::span<const std::string>)
{
    LookUpParts();
    _targetBlock = target.GetComponent<I_QX5_Block>();
    if (_title && _targetBlock)
        _title->SetText(TitleOfBlock(target));
    Vector2 pointer = Owner().GetWorld()->GetInput().PointerPosition();
    Owner().SetPosition({ pointer.x, pointer.y, Owner().Position().z });
    KeepInsideParent();
    Owner().SetActive(true);
}

void QX5_UI_BlockContextMenu::KeepInsideParent()
{
    GameObject* parent = Owner().Parent();
    RectTransform* area = parent ? RectTransform::Of(*parent) : nullptr;
    RectTransform* rect = RectTransform::Of(Owner());
    if (!area || !rect)
        return;
    // A block pressed near the window's right or bottom edge would push the entries out of
    // reach; the menu moves in by what sticks out, its top-left corner kept in view first.
    Rect bounds = area->WorldRect(), mine = rect->WorldRect();
    // In an area from 0 to 800, a menu from 700 to 900 gets dx = max(-100, -700) = -100. One from
    // 10 to 910 is too wide: max(-110, -10) = -10 puts its left edge on the area's edge. The next
    // line does the same upwards, with the top edge coming first.
    float dx = std::max(std::min(0.0f, bounds.XMax() - mine.XMax()), bounds.x - mine.x);
    float dy = std::min(std::max(0.0f, bounds.y - mine.y), bounds.YMax() - mine.YMax());
    if (dx == 0 && dy == 0)
        return;
    Vector3 at = Owner().Position();
    Owner().SetPosition({ at.x + dx, at.y + dy, at.z });
}

void QX5_UI_BlockContextMenu::Close()
{
    _targetBlock = nullptr;
    Owner().SetActive(false);
}

void QX5_UI_BlockContextMenu::CloseThroughManager()
{
    if (QX5_UI_ContextMenuManager* manager = _contextMenuManager.Get())
        manager->CloseContextMenu();
}

// When the target is gone by now, the menu just closes.
void QX5_UI_BlockContextMenu::Duplicate()
{
    if (I_QX5_Block* block = _targetBlock.Get())
        (void)QX5_BlockOperations::DuplicateBlock(*block);
    CloseThroughManager();
}

void QX5_UI_BlockContextMenu::Delete()
{
    if (I_QX5_Block* block = _targetBlock.Get())
        QX5_BlockOperations::RemoveBlock(*block);
    CloseThroughManager();
}

void QX5_UI_BlockContextMenu::Cancel()
{
    CloseThroughManager();
}
