#pragma once
// Localize: one element's two versions, Chinese and English; at creation it applies the one of
// the device's language, once (no switch at run time).
//   LABEL          the UI text label on the same object gets the text
//   TEXT_MESH,     the image on the same object gets the sprite; failing that, the text label
//   SPRITE_RENDER  gets the text (an image always wins over a label on the same object)
#include "engine/component.h"

#include <cstdint>
#include <memory>
#include <string>

namespace qx5 {
class Sprite;
}

class Localize : public qx5::Component {
public:
    QX5_COMPONENT(Localize)

    enum class UITYPE : std::int32_t { LABEL, TEXT_MESH, SPRITE_RENDER };

    void OnCreated() override;

    std::string zhText;
    std::string engText;
    std::shared_ptr<const qx5::Sprite> zhSprite;
    std::shared_ptr<const qx5::Sprite> engSprite;
    UITYPE mType { UITYPE::LABEL };

private:
    void ApplyToLabel(bool chinese);
    void ApplyToSpriteOrText(bool chinese);
};

// Adds a Localize label component with both texts to the object (template building).
Localize& AddLocalizedLabel(qx5::GameObject& object, std::string zhText, std::string engText);
