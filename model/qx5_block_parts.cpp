/*
 * Sets up images, supplies highlights and finds rects for block parts, with the calling part
 * owning each cache that is passed in.
 */
#include "model/qx5_block_parts.h"

#include "engine/failure.h"
#include "engine/game_object.h"
#include "ui/image.h"
#include "ui/rect_transform.h"
#include "ui/shadow.h"

using namespace qx5;

namespace QX5_BlockParts {

Image* SetUpImage(GameObject& object)
{
    Image* image = object.GetComponent<Image>();
    if (image) {
        image->SetType(ImageType::Sliced);
        image->SetPixelsPerUnitMultiplier(2);
    }
    return image;
}

Shadow& Highlight(GameObject& object, Ref<Shadow>& cache)
{
    if (Shadow* cached = cache.Get())
        return *cached;
    // An outline is a shadow too, but it is the input highlight, not this one.
    Shadow* shadow = nullptr;
    // The test is by type because Outline derives from Shadow: with an Outline first and a plain
    // Shadow second, the second is taken. With an Outline alone, a new Shadow is added beside it.
    for (Shadow* candidate : object.GetComponents<Shadow>())
        if (!dynamic_cast<Outline*>(candidate)) {
            shadow = candidate;
            break;
        }
    if (!shadow)
        shadow = &object.AddComponent<Shadow>();
    shadow->SetEffectColor(Color { 0, 1, 0, 1 });
    shadow->SetEffectDistance(Vector2 { -6, -6 });
    cache = shadow;
    return *shadow;
}

Vector2 FindRectSize(GameObject& object, Ref<RectTransform>& cache)
{
    // Of may find nothing; the cache then stays empty, so a later call searches again.
    cache = RectTransform::Of(object);
    if (!cache)
        throw MissingReference("'" + object.Name() + "' expected a rect transform");
    return cache->Size();
}

} // namespace QX5_BlockParts
