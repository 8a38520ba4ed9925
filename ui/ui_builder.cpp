/*
 * Builds widget trees from definition structs, in code. Nearly every helper starts with MakeRect,
 * which adds a child with its rect, then puts graphics on that child, adds the control component
 * and hands it the graphics it drives. Parts such as labels, checkmarks and viewports become
 * children built by the same helpers. Initial values go in through the non-notifying setters where
 * a control has one. The returned references point into the object tree, which owns the objects;
 * only MakeCanvasTree hands ownership to its caller.
 */
#include "ui/ui_builder.h"

#include "ui/event_system.h"
#include "ui/graphic_raycaster.h"
#include "ui/rect_mask_2d.h"

namespace qx5 {

namespace {

// The size delta is added to the span between the anchors. With both anchors at one point it is
// the size itself; with anchors 0 and 1 it is the difference from the parent's size, so 0 fills
// the parent and a negative value shrinks the rect.
void Place(RectTransform& rect, const RectDef& def)
{
    rect.SetAnchors(def.anchorMin, def.anchorMax);
    rect.SetPivot(def.pivot);
    rect.SetSizeDelta(def.sizeDelta);
    rect.SetAnchoredPosition(def.anchoredPosition);
}

Image& AddImage(GameObject& object, Color color, const std::shared_ptr<const Sprite>& sprite, bool sliced)
{
    auto& image = object.AddComponent<Image>();
    image.SetColor(color);
    image.SetSprite(sprite);
    image.SetType(sliced ? ImageType::Sliced : ImageType::Simple);
    return image;
}

// Shared by Text and RichTextLabel, so T must offer all the setters used here.
template<class T>
T& AddText(GameObject& object, const TextDef& def)
{
    auto& text = object.AddComponent<T>();
    text.SetText(def.text);
    text.SetFontSize(def.fontSize);
    text.SetStyle(def.style);
    text.SetColor(def.color);
    text.SetAlignment(def.alignment);
    text.SetRaycastTarget(def.raycastTarget);
    text.SetHorizontalOverflow(def.horizontalOverflow);
    return text;
}

// A text that fills its parent with a small inset, for labels of buttons and fields.
TextDef LabelDef(std::string name, std::string text, float fontSize, Color color, TextAnchor alignment)
{
    // With the default centre pivot, the inset splits evenly: 5 units left and right, 3 above and
    // below. A 160 x 30 button gets a 150 x 24 label. The raycast target keeps its default of
    // false, so the label does not catch the pointer in front of the control's own image.
    return { .rect = { .name = std::move(name), .anchorMin = { 0, 0 }, .anchorMax = { 1, 1 }, .sizeDelta = { -10, -6 } },
        .text = std::move(text), .fontSize = fontSize, .color = color, .alignment = alignment,
        .horizontalOverflow = HorizontalOverflow::Overflow };
}

} // namespace

RectTransform& MakeRect(GameObject& parent, const RectDef& def)
{
    GameObject& object = parent.CreateChild(def.name);
    auto& rect = object.AddComponent<RectTransform>();
    Place(rect, def);
    return rect;
}

// The caller owns the tree, which belongs to no world until it is spawned.
std::unique_ptr<GameObject> MakeCanvasTree(const CanvasDef& def)
{
    auto root = GameObject::Make(def.name);
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>().SetSortOrder(def.sortOrder);
    auto& scaler = root->AddComponent<CanvasScaler>();
    scaler.SetMode(def.scaleMode);
    scaler.SetReferenceResolution(def.referenceResolution);
    scaler.SetMatchWidthOrHeight(def.matchWidthOrHeight);
    scaler.SetScreenMatch(def.screenMatch);
    scaler.SetMinScaleFactor(def.minScaleFactor);
    root->AddComponent<GraphicRaycaster>();
    return root;
}

Canvas& MakeCanvas(World& world, const CanvasDef& def)
{
    // The lookup result is dereferenced unchecked because MakeCanvasTree puts a Canvas on the
    // root.
    return *world.Spawn(MakeCanvasTree(def)).GetComponent<Canvas>();
}

EventSystem& MakeEventSystem(World& world)
{
    auto object = GameObject::Make("EventSystem");
    // The reference is taken before the move; moving the pointer passes on ownership and leaves
    // the object where it is in memory.
    auto& events = object->AddComponent<EventSystem>();
    world.Spawn(std::move(object));
    return events;
}

Image& MakeImage(GameObject& parent, const ImageDef& def)
{
    GameObject& object = MakeRect(parent, def.rect).Owner();
    auto& image = AddImage(object, def.color, def.sprite, def.sliced);
    image.SetPixelsPerUnitMultiplier(def.pixelsPerUnitMultiplier);
    image.SetPreserveAspect(def.preserveAspect);
    image.SetRaycastTarget(def.raycastTarget);
    return image;
}

Text& MakeText(GameObject& parent, const TextDef& def) { return AddText<Text>(MakeRect(parent, def.rect).Owner(), def); }

RichTextLabel& MakeRichText(GameObject& parent, const TextDef& def)
{
    return AddText<RichTextLabel>(MakeRect(parent, def.rect).Owner(), def);
}

Button& MakeButton(GameObject& parent, const ButtonDef& def)
{
    GameObject& object = MakeRect(parent, def.rect).Owner();
    auto& image = AddImage(object, def.color, def.sprite, def.sliced);
    auto& button = object.AddComponent<Button>();
    button.SetTargetGraphic(&image);
    if (!def.label.empty())
        MakeText(object, LabelDef("Text", def.label, def.fontSize, def.labelColor, TextAnchor::MiddleCenter));
    return button;
}

Toggle& MakeToggle(GameObject& parent, const ToggleDef& def)
{
    GameObject& object = MakeRect(parent, def.rect).Owner();
    // The whole row takes the click, label included.
    AddImage(object, Color::Clear(), nullptr, false);
    // The box is a square whose side is the row's size delta in y. That equals the row's height
    // only when the row's vertical anchors coincide.
    float box = def.rect.sizeDelta.y;
    // Anchored to the middle of the left edge and shifted by half its width: for a row 20 high the
    // centre is at x = 10, so the box spans 0 to 20. The checkmark inside it is then 12 x 12.
    auto& background = MakeImage(object, ImageDef { .rect = { .name = "Background", .anchorMin = { 0, 0.5f }, .anchorMax = { 0, 0.5f },
        .anchoredPosition = { box / 2, 0 }, .sizeDelta = { box, box } } });
    auto& checkmark = MakeImage(background.Owner(), ImageDef { .rect = { .name = "Checkmark", .sizeDelta = { box * 0.6f, box * 0.6f } },
        .color = Color::Black(), .raycastTarget = false });
    auto& toggle = object.AddComponent<Toggle>();
    toggle.SetTargetGraphic(&background);
    toggle.SetCheckmark(&checkmark);
    // The checkmark is attached first, so the starting state is set with its graphic already
    // known.
    toggle.SetIsOnWithoutNotify(def.isOn);
    // The label starts 1.4 box widths from the left and ends at the row's right edge. For a 160 x
    // 20 row the width is 160 - 28 = 132 and the centre moves right by 14, giving a span of 28 to
    // 160.
    if (!def.label.empty())
        MakeText(object, TextDef { .rect = { .name = "Label", .anchorMin = { 0, 0 }, .anchorMax = { 1, 1 }, .anchoredPosition = { box * 0.7f, 0 },
            .sizeDelta = { -box * 1.4f, 0 } }, .text = def.label, .fontSize = def.fontSize });
    // Joining comes last, so the toggle enters the group with its starting state already set. A
    // null group means no group.
    toggle.SetGroup(def.group);
    return toggle;
}

InputField& MakeInputField(GameObject& parent, const InputFieldDef& def)
{
    GameObject& object = MakeRect(parent, def.rect).Owner();
    auto& image = AddImage(object, def.color, def.sprite, def.sliced);
    // No hint, no placeholder object: every block input is a field, so it would cost an object,
    // a rect and a text per block for something never seen.
    Text* placeholder = nullptr;
    if (!def.placeholder.empty()) {
        // Same colour as the typed text at half opacity, whatever alpha the definition gives.
        // Italic is set afterwards because LabelDef leaves the style regular.
        placeholder = &MakeText(object, LabelDef("Placeholder", def.placeholder, def.fontSize,
            { def.textColor.r, def.textColor.g, def.textColor.b, 0.5f }, TextAnchor::MiddleLeft));
        placeholder->SetStyle(FontStyle::Italic);
    }
    auto& text = MakeText(object, LabelDef("Text", "", def.fontSize, def.textColor, TextAnchor::MiddleLeft));
    auto& field = object.AddComponent<InputField>();
    field.SetTargetGraphic(&image);
    field.SetTextComponent(&text);
    // Null here when the definition has an empty hint.
    field.SetPlaceholder(placeholder);
    field.SetContentType(def.contentType);
    field.SetCharacterLimit(def.characterLimit);
    // The starting text follows the text component, content type and character limit, so the field
    // is fully set up when it arrives.
    field.SetTextWithoutNotify(def.text);
    return field;
}

Dropdown& MakeDropdown(GameObject& parent, const DropdownDef& def)
{
    GameObject& object = MakeRect(parent, def.rect).Owner();
    auto& image = AddImage(object, def.color, def.sprite, def.sliced);
    auto& caption = MakeText(object, LabelDef("Label", "", def.fontSize, def.textColor, TextAnchor::MiddleLeft));
    auto& dropdown = object.AddComponent<Dropdown>();
    dropdown.SetTargetGraphic(&image);
    dropdown.SetCaptionText(&caption);
    dropdown.SetFontSize(def.fontSize);
    // Options go in before the value, so the value is chosen against a filled list.
    dropdown.AddOptions(def.options);
    dropdown.SetValueWithoutNotify(def.value);
    return dropdown;
}

ScrollRect& MakeScrollView(GameObject& parent, const ScrollViewDef& def)
{
    GameObject& object = MakeRect(parent, def.rect).Owner();
    AddImage(object, def.color, nullptr, false);
    auto& scroll = object.AddComponent<ScrollRect>();
    auto& viewport = MakeRect(object, FillParent("Viewport"));
    viewport.Owner().AddComponent<RectMask2D>();
    // Anchors and pivot all sit at the top-left corner, so the content keeps its own size whatever
    // the viewport's and grows right and down. With the default sizes, 200 x 400 in a 200 x 200
    // viewport, 200 units remain to scroll vertically.
    auto& content = MakeRect(viewport.Owner(), RectDef { .name = "Content", .anchorMin = { 0, 1 }, .anchorMax = { 0, 1 },
        .pivot = { 0, 1 }, .sizeDelta = def.contentSize });
    scroll.SetViewport(&viewport);
    scroll.SetContent(&content);
    scroll.SetHorizontal(def.horizontal);
    scroll.SetVertical(def.vertical);
    scroll.SetMovementType(def.movementType);
    scroll.SetScrollSensitivity(def.scrollSensitivity);
    return scroll;
}

} // namespace qx5
