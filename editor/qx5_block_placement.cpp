#include "editor/qx5_block_placement.h"

#include "editor/qx5_drag_drop_manager.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "model/i_qx5_block.h"
#include "model/i_qx5_block_layout.h"
#include "model/i_qx5_block_section.h"
#include "model/i_qx5_block_section_body.h"
#include "model/i_qx5_block_section_header.h"
#include "model/i_qx5_block_section_header_item.h"
#include "model/i_qx5_programming_env.h"
#include "ui/rect_transform.h"

#include <bit>
#include <cstdint>

using namespace qx5;

namespace {

constexpr Vector2 kTopLeft { 0, 1 };
constexpr Vector2 kMiddleLeft { 0, 0.5f };

// Whether a has b's bits: then they are equal, b being one of the constants above (no NaN).
bool SameBits(Vector2 a, Vector2 b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Anchors the rect to its parent's top-left corner and puts its pivot at anchoredPosition. Nearly
// every piece already sits where it goes, and reading is cheaper than setting; a changed
// placement refreshes the rect's subtree once.
void Put(RectTransform* rect, Vector2 pivot, Vector2 anchoredPosition)
{
    if (!rect)
        return;
    bool anchored = SameBits(rect->AnchorMin(), kTopLeft) && SameBits(rect->AnchorMax(), kTopLeft) && SameBits(rect->Pivot(), pivot);
    if (!anchored && (!(rect->AnchorMin() == kTopLeft) || !(rect->AnchorMax() == kTopLeft) || !(rect->Pivot() == pivot))) {
        rect->SetPlacement(kTopLeft, kTopLeft, pivot, anchoredPosition);
        return;
    }
    if (!(rect->AnchoredPosition() == anchoredPosition))
        rect->SetAnchoredPosition(anchoredPosition);
}

// headerHeight: the header's height, canvas units.
void PlaceHeaderItems(I_QX5_BlockSectionHeader& header, float headerHeight)
{
    float x = QX5_BlockPlacement::kItemMargin;
    float middle = -headerHeight / 2;
    for (auto& ref : header.ItemsArray()) {
        I_QX5_BlockSectionHeaderItem* item = ref.Get();
        if (!item)
            continue;
        GameObject& object = item->Transform();
        Put(RectTransform::Of(object), kMiddleLeft, { x, middle });
        x += item->Size().x + QX5_BlockPlacement::kItemMargin;
        // An operation block dropped into the header is an item and a block of its own.
        if (I_QX5_Block* nested = object.GetComponent<I_QX5_Block>())
            QX5_BlockPlacement::PlaceBlock(*nested);
    }
}

void PlaceBodyChildren(I_QX5_BlockSectionBody& body)
{
    // The first child overlaps the header's notch.
    float top = QX5_BlockPlacement::kNotch;
    for (auto& ref : body.ChildBlocksArray()) {
        I_QX5_Block* child = ref.Get();
        I_QX5_BlockLayout* layout = child ? child->Layout() : nullptr;
        if (!layout)
            continue;
        Put(RectTransform::Of(child->Transform()), kTopLeft, { QX5_BlockPlacement::kBodyIndent, top });
        top -= layout->Size().y - QX5_BlockPlacement::kNotch;
        QX5_BlockPlacement::PlaceBlock(*child);
    }
}

} // namespace

void QX5_BlockPlacement::OnFirstFrame()
{
    _dragDropManager = GetComponent<QX5_DragDropManager>();
    _placedEpoch = 0;
    for (I_QX5_ProgrammingEnv* env : Owner().GetWorld()->FindObjectsOfType<I_QX5_ProgrammingEnv>(IncludeInactive::Yes))
        _environments.emplace_back(env);
}

void QX5_BlockPlacement::OnLateFrame()
{
    // With nothing changed since the last placement started (that one included), every piece
    // already sits where it goes.
    if (detail::LayoutInputsEpoch() == _placedEpoch)
        return;
    PlaceAll();
}

void QX5_BlockPlacement::PlaceAll()
{
    _placedEpoch = detail::LayoutInputsEpoch();
    for (auto& env : _environments)
        if (I_QX5_ProgrammingEnv* live = env.Get())
            PlaceChildrenOf(live->Transform());
    QX5_DragDropManager* manager = _dragDropManager.Get();
    if (GameObject* container = manager ? manager->DraggedObjectsTransform() : nullptr)
        PlaceChildrenOf(*container);
}

void QX5_BlockPlacement::PlaceChildrenOf(GameObject& root)
{
    for (auto& child : root.Children())
        if (child->ActiveInHierarchy())
            if (I_QX5_Block* block = child->GetComponent<I_QX5_Block>())
                PlaceBlock(*block);
}

void QX5_BlockPlacement::PlaceBlock(I_QX5_Block& block)
{
    I_QX5_BlockLayout* layout = block.Layout();
    if (!layout)
        return;
    float top = 0;
    for (auto& ref : layout->SectionsArray()) {
        I_QX5_BlockSection* section = ref.Get();
        if (!section)
            continue;
        Put(section->RectTransform(), kTopLeft, { 0, top });
        top -= section->Size().y;
        I_QX5_BlockSectionHeader* header = section->Header();
        if (!header)
            continue;
        auto* headerComponent = CachedCast<Component>(header);
        Put(headerComponent ? RectTransform::Of(headerComponent->Owner()) : nullptr, kTopLeft, { 0, 0 });
        // Placing the items sizes nothing, so the height holds for the body too.
        float headerHeight = header->Size().y;
        PlaceHeaderItems(*header, headerHeight);
        if (I_QX5_BlockSectionBody* body = section->Body()) {
            Put(body->RectTransform(), kTopLeft, { 0, -headerHeight });
            PlaceBodyChildren(*body);
        }
    }
    // The outer area (the block's last child) sits right under the sections.
    GameObject& object = block.Transform();
    if (!object.Children().empty())
        if (GameObject& last = *object.Children().back(); !last.GetComponent<I_QX5_BlockSection>())
            Put(RectTransform::Of(last), kTopLeft, { 0, top });
}
