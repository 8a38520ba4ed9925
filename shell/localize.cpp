/*
 * Picks one of two stored versions by the device's language and writes it to a widget on the same
 * object. mType selects the path: LABEL tries the text label alone, the other types look for an
 * image first. AddLocalizedLabel builds such a component in code and leaves mType at LABEL.
 */
#include "shell/localize.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "shell/device_language.h"
#include "ui/image.h"
#include "ui/text_widget.h"

void Localize::OnCreated()
{
    const bool chinese = IsChineseDevice();
    if (mType == UITYPE::LABEL)
        ApplyToLabel(chinese);
    else
        ApplyToSpriteOrText(chinese);
}

void Localize::ApplyToLabel(bool chinese)
{
    qx5::TextWidget* label = GetComponent<qx5::TextWidget>();
    if (chinese)
        qx5::Log::Message("chinese");
    if (label)
        label->SetText(chinese ? zhText : engText);
}

void Localize::ApplyToSpriteOrText(bool chinese)
{
    // An image ends the search even when the chosen sprite is null; the label is tried only
    // without an image.
    if (auto* image = GetComponent<qx5::Image>())
        image->SetSprite(chinese ? zhSprite : engSprite);
    else if (auto* label = GetComponent<qx5::TextWidget>())
        label->SetText(chinese ? zhText : engText);
}

Localize& AddLocalizedLabel(qx5::GameObject& object, std::string zhText, std::string engText)
{
    // Filled before it is added: on a live object the creation step runs inside AddComponent.
    auto localize = std::make_unique<Localize>();
    localize->zhText = std::move(zhText);
    localize->engText = std::move(engText);
    qx5::detail::StampCastClass<Localize>(*localize);
    return static_cast<Localize&>(object.AddComponent(std::move(localize)));
}
