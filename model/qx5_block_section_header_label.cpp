/*
 * Puts a text into a header row as an item measured by its own rect, building the text access on
 * first request.
 */
#include "model/qx5_block_section_header_label.h"

#include "model/qx5_block_parts.h"
#include "ui/rect_transform.h"

using namespace qx5;

void QX5_BlockSectionHeader_Label::OnCreated()
{
    _rectTransform = RectTransform::Of(Owner());
}

void QX5_BlockSectionHeader_Label::RemapReferences(const CloneMap& map)
{
    map.Remap(_rectTransform);
    // Dropped so that the next Text() builds it from this object's own owner.
    _text.reset();
}

Vector2 QX5_BlockSectionHeader_Label::Size()
{
    return QX5_BlockParts::CachedRectSize(Owner(), _rectTransform);
}

QX5_Text& QX5_BlockSectionHeader_Label::Text()
{
    if (!_text)
        _text.emplace(Owner());
    return *_text;
}
