/*
 * Wraps the toolkit's image, button and text builders so that the shell's cards, buttons and
 * two-language labels share one look.
 */
#include "content/shell_style.h"

#include "content/block_sprites.h"
#include "shell/localize.h"

using namespace qx5;

GameObject& MakeCard(GameObject& parent, std::string name, Vector2 size)
{
    // Uses the buttons' sprite at half their multiplier, so its sliced border is scaled
    // differently on the larger card.
    Image& card = MakeImage(parent, { .rect = { .name = std::move(name), .sizeDelta = size }, .color = shell_style::kCardColor,
                                        .sprite = BlockSprites::RoundedButton(), .sliced = true,
                                        .pixelsPerUnitMultiplier = BlockSprites::kPixelsPerUnit / 2 });
    return card.Owner();
}

Button& MakeRoundedButton(GameObject& parent, const RectDef& rect, Color color)
{
    Button& button = MakeButton(parent, { .rect = rect, .color = color, .sprite = BlockSprites::RoundedButton(), .sliced = true });
    // Set after the button is made, and relies on MakeButton placing the Image on the button's own
    // object.
    button.Owner().GetComponent<Image>()->SetPixelsPerUnitMultiplier(BlockSprites::kPixelsPerUnit);
    return button;
}

Text& MakeLocalizedText(GameObject& parent, TextDef def, std::string zhText, std::string engText)
{
    Text& text = MakeText(parent, def);
    AddLocalizedLabel(text.Owner(), std::move(zhText), std::move(engText));
    return text;
}
