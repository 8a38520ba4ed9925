#pragma once
// Image: a sprite (or a plain rectangle without one) drawn in the rect, whole or nine-sliced.
#include "ui/graphic.h"
#include "ui/layout_interfaces.h"
#include "ui/rect_transform.h"
#include "ui/sprite.h"

#include <cstdint>

namespace qx5 {

enum class ImageType : std::uint8_t { Simple, Sliced };

class Image : public Graphic, public ILayoutElement {
public:
    QX5_COMPONENT(Image)

    [[nodiscard]] const std::shared_ptr<const Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { _sprite = std::move(sprite); ++detail::gLayoutEpoch; }
    [[nodiscard]] ImageType Type() const { return _type; }
    void SetType(ImageType type) { _type = type; ++detail::gLayoutEpoch; }
    // Sprite pixels per canvas unit for the sliced borders: 2 draws the borders half size.
    [[nodiscard]] float PixelsPerUnitMultiplier() const { return _pixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float multiplier)
    {
        _pixelsPerUnitMultiplier = multiplier > 0.01f ? multiplier : 0.01f;
        ++detail::gLayoutEpoch;
    }
    // Simple images only: draw the sprite at its aspect ratio, centred in the rect.
    [[nodiscard]] bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; ++detail::gLayoutEpoch; }

    // Layout: a simple image prefers its sprite's size; a sliced one needs its borders.
    [[nodiscard]] float MinWidth() const override;
    [[nodiscard]] float PreferredWidth() const override;
    [[nodiscard]] float MinHeight() const override;
    [[nodiscard]] float PreferredHeight() const override;

    void FillDrawItem(DrawItem& item, const DrawContext& context) const override;

private:
    std::shared_ptr<const Sprite> _sprite;
    float _pixelsPerUnitMultiplier { 1 };
    // Byte-sized and last: an image is one of the commonest components.
    ImageType _type { ImageType::Simple };
    bool _preserveAspect { false };
};

} // namespace qx5
