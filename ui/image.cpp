/*
 * Reports an image's layout sizes and fills its draw item. Sliced sprites ask for just their
 * borders, others prefer the sprite's full size, and no sprite means zero.
 */
#include "ui/image.h"

#include "ui/draw_list.h"

namespace qx5 {

float Image::MinWidth() const
{
    if (!_sprite || _type != ImageType::Sliced)
        return 0;
    return (_sprite->Border().left + _sprite->Border().right) / _pixelsPerUnitMultiplier;
}

float Image::MinHeight() const
{
    if (!_sprite || _type != ImageType::Sliced)
        return 0;
    return (_sprite->Border().bottom + _sprite->Border().top) / _pixelsPerUnitMultiplier;
}

float Image::PreferredWidth() const
{
    if (!_sprite)
        return 0;
    return _type == ImageType::Sliced ? MinWidth() : _sprite->Size().x;
}

float Image::PreferredHeight() const
{
    if (!_sprite)
        return 0;
    return _type == ImageType::Sliced ? MinHeight() : _sprite->Size().y;
}

void Image::FillDrawItem(DrawItem& item, const DrawContext& context) const
{
    item.kind = DrawKind::Image;
    item.sprite = _sprite;
    item.mode = _sprite && _type == ImageType::Sliced ? ImageDrawMode::Sliced : ImageDrawMode::Simple;
    item.borderScale = context.scale / _pixelsPerUnitMultiplier;
    if (_preserveAspect && _sprite && _type == ImageType::Simple && _sprite->Size().x > 0 && _sprite->Size().y > 0) {
        Rect r = item.rectPx;
        float aspect = _sprite->Size().x / _sprite->Size().y;
        // Fits the sprite inside the rect and centres it. With a 200x100 sprite, aspect 2, a
        // 300x100 rect would need height 150, so width becomes 200 and x moves by 50; a 100x100
        // rect keeps its width, gets height 50 and y moves by 25.
        if (r.width / aspect > r.height) {
            float width = r.height * aspect;
            item.rectPx = { r.x + (r.width - width) / 2, r.y, width, r.height };
        } else {
            float height = r.width / aspect;
            item.rectPx = { r.x, r.y + (r.height - height) / 2, r.width, height };
        }
    }
}

} // namespace qx5
