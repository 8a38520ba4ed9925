#pragma once
// Helpers shared by the parts of a block tree: images and highlights of headers and bodies,
// rect sizes of header items.
#include "ui/rect_transform.h"

namespace qx5 {
class Image;
class Shadow;
}

namespace QX5_BlockParts {

// The image on object, set to sliced drawing at twice the sprite's pixels per unit; none when
// the object has no image.
qx5::Image* SetUpImage(qx5::GameObject& object);

// The highlight of object's image: its drop-shadow effect, taken or added at the first request
// and then made green with an offset of (-6, -6) canvas units; later requests return the
// cached one unchanged.
qx5::Shadow& Highlight(qx5::GameObject& object, qx5::Ref<qx5::Shadow>& cache);

// CachedRectSize once the cache is empty or its rect is gone.
qx5::Vector2 FindRectSize(qx5::GameObject& object, qx5::Ref<qx5::RectTransform>& cache);

// Size of object's rect, canvas units; the rect is looked up on first use and cached. Throws
// MissingReference when the object has none. Inline: the header pass asks every item.
inline qx5::Vector2 CachedRectSize(qx5::GameObject& object, qx5::Ref<qx5::RectTransform>& cache)
{
    if (qx5::RectTransform* rect = cache.Get())
        return rect->Size();
    return FindRectSize(object, cache);
}

} // namespace QX5_BlockParts
