/*
 * Loads an entry's template by path and copies its rect sizes onto the entry, two levels deep,
 * pairing objects purely by child index, so both trees must keep the same child order.
 */
#include "editor/qx5_ui_selection_block.h"

#include "engine/game_object.h"
#include "engine/resources.h"
#include "ui/rect_transform.h"

#include <algorithm>

using namespace qx5;

const GameObject* QX5_UI_SelectionBlock::BlockTemplate() const
{
    return Resources::Load(blockTemplatePath);
}

void QX5_UI_SelectionBlock::CopyTemplateSizes()
{
    const GameObject* source = BlockTemplate();
    if (!source)
        return;
    GameObject& entry = Owner();
    // The entry lost the template's last child (the outer area), so counts may differ.
    int sections = std::min(entry.ChildCount(), source->ChildCount());
    for (int i = 0; i < sections; ++i) {
        GameObject& part = entry.Child(i);
        const GameObject& sourcePart = source->Child(i);
        // Only indices present on both sides are paired: a part with 1 piece against a template
        // part with 2 copies one size.
        int pieces = std::min(part.ChildCount(), sourcePart.ChildCount());
        for (int j = 0; j < pieces; ++j) {
            RectTransform* to = RectTransform::Of(part.Child(j));
            const RectTransform* from = RectTransform::Of(sourcePart.Child(j));
            if (to && from)
                to->SetSize(from->Size());
        }
    }
}
