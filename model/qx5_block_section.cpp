/*
 * Ties a section's header and body together and sizes the section from them. Creation resolves the
 * parts by child position, and layout then runs through header, body and own rect, each step using
 * the sizes set before it.
 */
#include "model/qx5_block_section.h"

#include "engine/failure.h"
#include "engine/game_object.h"
#include "model/i_qx5_block.h"
#include "model/i_qx5_block_layout.h"
#include "model/i_qx5_block_section_body.h"
#include "model/i_qx5_block_section_header.h"
#include "model/qx5_nearest_above.h"
#include "ui/rect_transform.h"

using namespace qx5;

void QX5_BlockSection::OnCreated()
{
    GameObject& self = Owner();
    _rectTransform = qx5::RectTransform::Of(Owner());
    const auto& children = self.Children();
    // Position decides the role, so reordering the children before creation leaves these
    // references empty or wrong.
    _header = children.size() >= 1 ? children[0]->GetComponent<I_QX5_BlockSectionHeader>() : nullptr;
    _body = children.size() >= 2 ? children[1]->GetComponent<I_QX5_BlockSectionBody>() : nullptr;
    blockLayout = self.Parent() ? self.Parent()->GetComponent<I_QX5_BlockLayout>() : nullptr;
    _block = QX5_NearestAbove<I_QX5_Block>(self);
}

void QX5_BlockSection::RemapReferences(const CloneMap& map)
{
    map.Remap(_rectTransform);
    map.Remap(blockLayout);
    map.Remap(_header);
    map.Remap(_body);
    map.Remap(_block);
}

Vector2 QX5_BlockSection::Size()
{
    I_QX5_BlockSectionHeader* header = _header.Get();
    if (!header) {
        qx5::RectTransform* rect = _rectTransform.Get();
        return rect ? rect->Size() : Vector2 {};
    }
    // A header of 200 by 50 over a body 90 high gives (200, 140); the body's width is ignored.
    Vector2 size = header->Size();
    if (I_QX5_BlockSectionBody* body = _body.Get())
        size.y += body->Size().y;
    return size;
}

void QX5_BlockSection::Initialize()
{
    throw EngineFailure("QX5_BlockSection.Initialize is not implemented");
}

void QX5_BlockSection::UpdateLayout()
{
    // The header goes first because the body takes its width from Size, which reads the header.
    if (I_QX5_BlockSectionHeader* header = _header.Get())
        header->UpdateLayout();
    if (I_QX5_BlockSectionBody* body = _body.Get())
        body->UpdateLayout();
    qx5::RectTransform* rect = _rectTransform.Get();
    if (!rect)
        throw MissingReference("QX5_BlockSection on '" + Owner().Name() + "' expected a rect transform");
    rect->SetSize(Size());
}
