#include "model/qx5_block_section_body.h"

#include "engine/game_object.h"
#include "model/i_qx5_block.h"
#include "model/i_qx5_block_layout.h"
#include "model/i_qx5_block_section.h"
#include "model/i_qx5_spot.h"
#include "model/qx5_block_parts.h"
#include "ui/image.h"
#include "ui/rect_transform.h"
#include "ui/shadow.h"

#include <algorithm>

using namespace qx5;

namespace {

// Canvas units. Each child block overlaps the next by its notch, so it counts 10 less than its
// own height, and the body loses another 10.
constexpr float kChildOverlap = 10;
constexpr float kMinHeight = 50;
// The bottom arm of a C-shaped block, added to its last body.
constexpr float kFootHeight = 50;

} // namespace

void QX5_BlockSectionBody::OnCreated()
{
    _rectTransform = qx5::RectTransform::Of(Owner());
    if (GameObject* parent = Owner().Parent()) {
        _section = parent->GetComponent<I_QX5_BlockSection>();
        _blockSection = _section;
        _blockLayout = parent->Parent() ? parent->Parent()->GetComponent<I_QX5_BlockLayout>() : nullptr;
    }
    _image = QX5_BlockParts::SetUpImage(Owner());
    _childBlocksArray.clear();
    _childBlocksCount = 0;
    _spot = GetComponent<I_QX5_Spot>();
}

void QX5_BlockSectionBody::RemapReferences(const CloneMap& map)
{
    map.Remap(_rectTransform);
    map.Remap(_section);
    map.Remap(_blockLayout);
    map.Remap(_image);
    map.Remap(_blockSection);
    map.Remap(_spot);
    map.Remap(_shadow);
    for (auto& block : _childBlocksArray)
        map.Remap(block);
}

Vector2 QX5_BlockSectionBody::Size()
{
    return OwnRect().Size();
}

void QX5_BlockSectionBody::SetSize(Vector2 size)
{
    OwnRect().SetSize(size);
}

qx5::RectTransform& QX5_BlockSectionBody::OwnRect() const
{
    qx5::RectTransform* rect = _rectTransform.Get();
    if (!rect)
        ThrowNoRect();
    return *rect;
}

void QX5_BlockSectionBody::ThrowNoRect() const
{
    throw MissingReference("QX5_BlockSectionBody on '" + Owner().Name() + "' expected a rect transform");
}

void QX5_BlockSectionBody::SetSpot(I_QX5_Spot* spot)
{
    _spot = spot;
}

qx5::Shadow& QX5_BlockSectionBody::Shadow()
{
    return QX5_BlockParts::Highlight(Owner(), _shadow);
}

void QX5_BlockSectionBody::UpdateChildBlocksList()
{
    // Sizing and placement read the list and skip while nothing changed: a new list counts. It
    // is refilled in place, as every layout pass asks for it and it nearly always stays.
    std::size_t matched = 0;
    bool same = true;
    for (auto& child : Owner().Children()) {
        I_QX5_Block* block = child->GetComponent<I_QX5_Block>();
        if (!block)
            continue;
        if (same && matched < _childBlocksArray.size() && _childBlocksArray[matched].Get() == block) {
            ++matched;
            continue;
        }
        if (same) {
            same = false;
            _childBlocksArray.resize(matched);
        }
        _childBlocksArray.emplace_back(block);
    }
    if (same && matched != _childBlocksArray.size()) {
        same = false;
        _childBlocksArray.resize(matched);
    }
    if (!same)
        ++detail::gLayoutEpoch;
    _childBlocksCount = int(_childBlocksArray.size());
}

float QX5_BlockSectionBody::MinimumHeight() const
{
    I_QX5_Block* block = _section ? _section->Block() : nullptr;
    return block && block->Type() == BlockTypeEnum::trigger ? 0 : kMinHeight;
}

bool QX5_BlockSectionBody::IsFootOfBlock() const
{
    // The block object's last child is the outer area, so its last section is second to last.
    GameObject* sectionObject = Owner().Parent();
    GameObject* blockObject = sectionObject ? sectionObject->Parent() : nullptr;
    if (!blockObject || sectionObject->SiblingIndex() != blockObject->ChildCount() - 2)
        return false;
    I_QX5_Block* block = _section ? _section->Block() : nullptr;
    return !(block && block->Type() == BlockTypeEnum::trigger);
}

void QX5_BlockSectionBody::UpdateLayout()
{
    Image* image = _image.Get();
    if (image && image->GetSprite())
        if (I_QX5_BlockLayout* blockLayout = _blockLayout.Get())
            image->SetColor(blockLayout->Color());
    float minimum = MinimumHeight();
    UpdateChildBlocksList();
    float height = -kChildOverlap;
    for (auto& block : _childBlocksArray)
        height += block->Layout()->Size().y - kChildOverlap;
    height = std::max(height, minimum);
    if (IsFootOfBlock())
        height += kFootHeight;
    float width = _section ? _section->Size().x : Size().x;
    SetSize({ width, height });
}
