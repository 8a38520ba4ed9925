#include "model/qx5_block_vertical_layout.h"

#include "engine/game_object.h"
#include "model/i_qx5_block_section.h"
#include "ui/rect_transform.h"

#include <algorithm>

using namespace qx5;

void QX5_BlockVerticalLayout::OnCreated()
{
    Initialize();
}

void QX5_BlockVerticalLayout::OnFirstFrame()
{
    // Growing and shrinking keep the block's top-left corner in place. Templates have it
    // already; the pass below brings the rect chain up to date as the setter would.
    constexpr Vector2 kTopLeft { 0, 1 };
    if (_rectTransform && _rectTransform->Pivot() != kTopLeft)
        _rectTransform->SetPivot(kTopLeft);
    UpdateLayout();
    // FIXME: ask the UI toolkit to rebuild the block rect's layout at once, once layout groups
    // offer an immediate rebuild.
}

void QX5_BlockVerticalLayout::OnLateFrame()
{
    // Sizes follow from rects, the tree and the colour: with none of them changed since the
    // last pass started (that pass included), another would set every rect to what it is.
    if (detail::LayoutInputsEpoch() == _passedEpoch && blockColor == _passedColor)
        return;
    UpdateLayout();
}

void QX5_BlockVerticalLayout::RemapReferences(const CloneMap& map)
{
    _passedEpoch = 0;
    map.Remap(_rectTransform);
    for (auto& section : _sectionsArray)
        map.Remap(section);
}

void QX5_BlockVerticalLayout::Initialize()
{
    _sectionsArray.clear();
    for (auto& child : Owner().Children())
        if (I_QX5_BlockSection* section = child->GetComponent<I_QX5_BlockSection>())
            _sectionsArray.emplace_back(section);
    _rectTransform = qx5::RectTransform::Of(Owner());
    _passedEpoch = 0;
}

Vector2 QX5_BlockVerticalLayout::Size()
{
    Vector2 size;
    for (auto& ref : _sectionsArray) {
        // A section destroyed since the last collection (a stripped copy) no longer counts.
        I_QX5_BlockSection* section = ref.Get();
        if (!section)
            continue;
        Vector2 sectionSize = section->Size();
        size.x = std::max(size.x, sectionSize.x);
        size.y += sectionSize.y;
    }
    return size;
}

void QX5_BlockVerticalLayout::UpdateLayout()
{
    _passedEpoch = detail::LayoutInputsEpoch();
    _passedColor = blockColor;
    if (qx5::RectTransform* rect = _rectTransform.Get())
        rect->SetSize(Size());
    for (auto& ref : _sectionsArray)
        if (I_QX5_BlockSection* section = ref.Get())
            section->UpdateLayout();
}
