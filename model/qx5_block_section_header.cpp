#include "model/qx5_block_section_header.h"

#include "engine/game_object.h"
#include "model/i_qx5_block_layout.h"
#include "model/i_qx5_block_section.h"
#include "model/i_qx5_block_section_header_input.h"
#include "model/i_qx5_block_section_header_item.h"
#include "model/qx5_block_parts.h"
#include "model/qx5_main_events_manager.h"
#include "ui/image.h"
#include "ui/rect_transform.h"
#include "ui/shadow.h"

#include <algorithm>

using namespace qx5;

namespace {

// Margin before the first item, between items and after the last one, canvas units.
constexpr float kItemMargin = 15;
constexpr float kMinWidth = 150;
// Items up to this height leave the header at minHeight.
constexpr float kItemHeightWithinMin = 40;

} // namespace

void QX5_BlockSectionHeader::OnCreated()
{
    UpdateItemsArray();
    UpdateInputsArray();
    _rectTransform = qx5::RectTransform::Of(Owner());
    if (GameObject* parent = Owner().Parent()) {
        _section = parent->GetComponent<I_QX5_BlockSection>();
        _blockLayout = parent->Parent() ? parent->Parent()->GetComponent<I_QX5_BlockLayout>() : nullptr;
    }
    _image = QX5_BlockParts::SetUpImage(Owner());
}

void QX5_BlockSectionHeader::OnFirstFrame()
{
    auto& bus = QX5_MainEventsManager::Instance();
    bus.StartListening(QX5EventTypes::OnDrag, this, &QX5_BlockSectionHeader::UpdateItemsArray);
    bus.StartListening(QX5EventTypes::OnPointerUpEnd, this, &QX5_BlockSectionHeader::UpdateItemsArray);
    bus.StartListening(QX5EventTypes::OnPointerUpEnd, this, &QX5_BlockSectionHeader::UpdateInputsArray);
    _listening = true;
}

void QX5_BlockSectionHeader::OnDisabled()
{
    if (!_listening)
        return;
    auto& bus = QX5_MainEventsManager::Instance();
    bus.StopListening(QX5EventTypes::OnDrag, this, &QX5_BlockSectionHeader::UpdateItemsArray);
    bus.StopListening(QX5EventTypes::OnPointerUpEnd, this, &QX5_BlockSectionHeader::UpdateItemsArray);
    bus.StopListening(QX5EventTypes::OnPointerUpEnd, this, &QX5_BlockSectionHeader::UpdateInputsArray);
    _listening = false;
}

void QX5_BlockSectionHeader::RemapReferences(const CloneMap& map)
{
    _itemsRefilledAt = _inputsRefilledAt = 0;
    map.Remap(_rectTransform);
    map.Remap(_section);
    map.Remap(_blockLayout);
    map.Remap(_image);
    map.Remap(_shadow);
    for (auto& item : _itemsArray)
        map.Remap(item);
    for (auto& input : _inputsArray)
        map.Remap(input);
}

qx5::RectTransform& QX5_BlockSectionHeader::OwnRect()
{
    if (qx5::RectTransform* rect = _rectTransform.Get())
        return *rect;
    return FindOwnRect();
}

qx5::RectTransform& QX5_BlockSectionHeader::FindOwnRect()
{
    _rectTransform = qx5::RectTransform::Of(Owner());
    if (!_rectTransform)
        throw MissingReference("QX5_BlockSectionHeader on '" + Owner().Name() + "' expected a rect transform");
    return *_rectTransform;
}

Vector2 QX5_BlockSectionHeader::Size()
{
    return OwnRect().Size();
}

void QX5_BlockSectionHeader::SetSize(Vector2 size)
{
    OwnRect().SetSize(size);
}

qx5::Shadow& QX5_BlockSectionHeader::Shadow()
{
    return QX5_BlockParts::Highlight(Owner(), _shadow);
}

namespace {

// Whether entry is what child.GetComponent<T>() gives. Every entry came from that look-up on its
// own object (or is the copy of one that did), and a component stays the first of its role on
// its object while it lives and is not destroyed: components are only ever appended.
template<class T>
bool StillFirstOn(const Ref<T>& entry, const GameObject& child)
{
    const auto* component = static_cast<const Component*>(entry.Object());
    return component && &component->Owner() == &child && !component->IsDestroyed();
}

// Makes list the children that carry role T and are active by their own flag, in child order.
// Sizing and placement read the lists and skip while nothing changed, so only a changed list
// counts; it is refilled in place, as it is asked for on every drag and drop. While the list
// matches, a child that still carries its entry is not searched again.
template<class T>
void Refill(std::vector<Ref<T>>& list, const GameObject& object)
{
    std::size_t matched = 0;
    bool same = true;
    for (auto& child : object.Children()) {
        if (!child->ActiveSelf())
            continue;
        if (same && matched < list.size() && StillFirstOn(list[matched], *child)) {
            ++matched;
            continue;
        }
        T* item = child->GetComponent<T>();
        if (!item)
            continue;
        if (same && matched < list.size() && list[matched].Get() == item) {
            ++matched;
            continue;
        }
        if (same) {
            same = false;
            list.resize(matched);
        }
        // Room for every child once more is needed, not up front: a drop that swaps an input
        // for an operation block keeps the list's length, and its memory.
        if (list.size() == list.capacity())
            list.reserve(object.Children().size());
        list.emplace_back(item);
    }
    if (same && matched != list.size()) {
        same = false;
        list.resize(matched);
    }
    if (!same)
        ++detail::gLayoutEpoch;
}

} // namespace

// A list follows from the children, their own flags and their components, and a change of any
// of them moves detail::gHierarchyEpoch: while it stands, a refilled list stays as it is (the
// instruction fills section 0's inputs just before the header's own creation step does).
void QX5_BlockSectionHeader::UpdateItemsArray()
{
    if (_itemsRefilledAt == detail::gHierarchyEpoch)
        return;
    Refill(_itemsArray, Owner());
    _itemsRefilledAt = detail::gHierarchyEpoch;
}

void QX5_BlockSectionHeader::UpdateInputsArray()
{
    if (_inputsRefilledAt == detail::gHierarchyEpoch)
        return;
    Refill(_inputsArray, Owner());
    _inputsRefilledAt = detail::gHierarchyEpoch;
}

QX5_BlockSectionHeader::ItemsExtent QX5_BlockSectionHeader::MeasureItems() const
{
    float width = kItemMargin, tallest = 0;
    for (auto& item : _itemsArray) {
        Vector2 size = item->Size();
        width += size.x + kItemMargin;
        tallest = std::max(tallest, size.y);
    }
    return { std::max(width, kMinWidth), tallest };
}

void QX5_BlockSectionHeader::UpdateLayout()
{
    I_QX5_BlockLayout* blockLayout = _blockLayout.Get();
    if (blockLayout)
        if (Image* image = _image.Get())
            image->SetColor(blockLayout->Color());
    GameObject* sectionObject = Owner().Parent();
    if (sectionObject && sectionObject->SiblingIndex() != 0 && blockLayout) {
        // Later sections (the else of an if-else) take the first header's width.
        float firstWidth = blockLayout->SectionsArray().front()->Header()->Size().x;
        qx5::RectTransform& rect = OwnRect();
        rect.SetSize({ firstWidth, rect.Size().y });
        return;
    }
    ItemsExtent items = MeasureItems();
    float height = std::max(minHeight - kItemHeightWithinMin + items.tallest, minHeight);
    OwnRect().SetSize({ items.width, height });
}
