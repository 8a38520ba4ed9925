#include "content/block_builder.h"

#include "content/block_colors.h"
#include "content/block_sprites.h"

#include "editor/qx5_drag_block.h"
#include "editor/qx5_drag_operation.h"
#include "editor/qx5_drag_trigger.h"
#include "editor/qx5_dropdown_dynamic_resize.h"
#include "editor/qx5_input_field_dynamic_resize.h"
#include "editor/qx5_spot_block_body.h"
#include "editor/qx5_spot_block_input.h"
#include "editor/qx5_spot_outer_area.h"
#include "engine/failure.h"
#include "engine/resources.h"
#include "model/qx5_block.h"
#include "model/qx5_block_section.h"
#include "model/qx5_block_section_body.h"
#include "model/qx5_block_section_header.h"
#include "model/qx5_block_section_header_dropdown.h"
#include "model/qx5_block_section_header_input_field.h"
#include "model/qx5_block_section_header_label.h"
#include "model/qx5_block_section_header_operation.h"
#include "model/qx5_block_section_header_variable_label.h"
#include "model/qx5_block_vertical_layout.h"
#include "runtime/qx5_blocks_stack.h"
#include "ui/content_size_fitter.h"
#include "ui/layout_group.h"
#include "ui/shadow.h"
#include "ui/ui_builder.h"

#include <algorithm>
#include <optional>

using namespace qx5;

namespace {

// Canvas units. Items start 15 in and are 15 apart (the header pass counts the same margins);
// nested blocks overlap by their 10-unit notch (the body pass counts each 10 shorter).
constexpr float kItemMargin = 15;
constexpr float kChildOverlap = BlockSprites::kBlockBandHeight;
constexpr float kBodyIndent = BlockSprites::kBodyIndent;
constexpr float kItemHeight = 40;
constexpr float kFieldHeight = BlockSprites::kFieldHeight;
constexpr float kOuterAreaHeight = 20;
constexpr float kFontSize = 20;
constexpr float kFieldWidth = 70;
constexpr float kDropdownWidth = 100;
// Widest a variable's name is shown in a block, canvas units.
constexpr float kMaxVariableNameWidth = 180;
// Rows of an open dropdown list, a finger high.
constexpr float kListItemHeight = 48;
// Canvas units the hit area of a slim field reaches above and below it, and of a block's
// header rows, so each makes a target of 48 or more (the palette shows blocks at 0.75).
constexpr float kFieldHitGrowth = 7;
constexpr float kOperationHitGrowth = 12;
constexpr float kHeaderHitGrowth = 2;
// Text insets inside fields, canvas units: room for the rounded ends and the dropdown arrow.
constexpr float kFieldTextLeft = 10;
constexpr float kFieldTextRight = 8;

// Bold labels in white, or near-black on the light colours where white would not read; a
// faint dark copy under white ones lifts them off the block. Field text is dark on white.
constexpr Color kLabelShadow { 0, 0, 0, 0.28f };
constexpr Color kFieldTextColor { 0.16f, 0.18f, 0.24f, 1 };
// The ring an input shows while an operation is dragged over it.
constexpr Color kInputSpotRing { 1, 1, 0.55f, 1 };

using BlockSprites::SpritePtr;

const SpritePtr& HeaderSprite(BlockTypeEnum type, const SectionDef& def, int index)
{
    if (type == BlockTypeEnum::operation)
        return BlockSprites::ReporterBlock();
    if (type == BlockTypeEnum::trigger)
        return BlockSprites::HatBlock();
    if (def.body)
        return index == 0 ? BlockSprites::CBlockTop() : BlockSprites::CBlockMiddle();
    return BlockSprites::StackBlock();
}

const SpritePtr& BodySprite(BlockTypeEnum type, bool lastSection)
{
    // A trigger's body only holds its stack; the blocks in it draw themselves.
    if (type == BlockTypeEnum::trigger)
        return BlockSprites::Invisible();
    return lastSection ? BlockSprites::CBlockFoot() : BlockSprites::CBlockSpine();
}

// Widths the layout sums: a label is as wide as its text.
void FitLabelWidth(Text& text)
{
    auto* rect = RectTransform::Of(text.Owner());
    rect->SetSize({ std::max(text.PreferredWidth(), 1.0f), kItemHeight });
}

RectDef TopLeft(std::string name, Vector2 size)
{
    return { .name = std::move(name), .anchorMin = { 0, 1 }, .anchorMax = { 0, 1 }, .pivot = { 0, 1 }, .sizeDelta = size };
}

template<class Group>
Group& AddGroup(GameObject& object, RectOffset padding, float spacing, TextAnchor alignment)
{
    auto& group = object.AddComponent<Group>();
    group.SetPadding(padding);
    group.SetSpacing(spacing);
    group.SetChildAlignment(alignment);
    // The block's own passes set every size; the groups only place.
    group.SetChildControlWidth(false);
    group.SetChildControlHeight(false);
    group.SetChildForceExpandWidth(false);
    group.SetChildForceExpandHeight(false);
    return group;
}

void AddInputSpot(GameObject& object, InputSpot spot)
{
    if (spot == InputSpot::No)
        return;
    // The outline lights up while an operation is dragged over the input.
    auto& outline = object.AddComponent<Outline>();
    outline.SetEffectColor(kInputSpotRing);
    outline.SetEffectDistance({ 3, -3 });
    outline.SetEnabled(false);
    // Given here, so copies take it over instead of searching the object's components for it.
    object.AddComponent<QX5_SpotBlockInput>().outline = &outline;
}

Text& MakeLabelText(GameObject& header, const char* name, const std::string& content)
{
    const auto* block = header.GetComponent<Image>();
    Color color = BlockColors::ReadableTextColor(block ? block->GetColor() : Color::White());
    Text& text = MakeText(header, { .rect = TopLeft(name, { 10, kItemHeight }), .text = content, .fontSize = kFontSize,
                                    .style = FontStyle::Bold, .color = color, .horizontalOverflow = HorizontalOverflow::Overflow });
    if (color == Color::White()) {
        auto& shadow = text.Owner().AddComponent<Shadow>();
        shadow.SetEffectColor(kLabelShadow);
        shadow.SetEffectDistance({ 1, -1 });
    }
    FitLabelWidth(text);
    return text;
}

// Moves a field's text in from the rounded ends.
void InsetFieldText(Graphic* text, float right)
{
    if (!text)
        return;
    RectTransform& rect = text->GetRectTransform();
    rect.SetOffsetMin({ kFieldTextLeft, 0 });
    rect.SetOffsetMax({ -right, 0 });
}

void AddLabel(GameObject& header, const HeaderItemDef& def)
{
    MakeLabelText(header, "Label", def.text).Owner().AddComponent<QX5_BlockSectionHeader_Label>();
}

void AddInputField(GameObject& header, const HeaderItemDef& def)
{
    InputField& field = MakeInputField(header, { .rect = TopLeft("InputField", { kFieldWidth, kFieldHeight }),
                                                 .sprite = BlockSprites::InputField(), .sliced = true, .text = def.text,
                                                 .placeholder = "", .fontSize = kFontSize, .textColor = kFieldTextColor });
    GameObject& object = field.Owner();
    InsetFieldText(field.TextComponent(), kFieldTextRight);
    InsetFieldText(field.Placeholder(), kFieldTextRight);
    object.GetComponent<Image>()->SetPixelsPerUnitMultiplier(BlockSprites::kPixelsPerUnit);
    object.GetComponent<Image>()->SetRaycastGrowth({ 0, kFieldHitGrowth });
    object.AddComponent<QX5_InputFieldDynamicResize>();
    object.AddComponent<QX5_BlockSectionHeader_InputField>().ReadValuesOf(field.GetText());
    AddInputSpot(object, def.spot);
}

void AddDropdown(GameObject& header, const HeaderItemDef& def)
{
    Dropdown& dropdown = MakeDropdown(header, { .rect = TopLeft("Dropdown", { kDropdownWidth, kFieldHeight }),
                                                .sprite = BlockSprites::InputField(), .sliced = true, .options = def.options,
                                                .fontSize = kFontSize, .textColor = kFieldTextColor });
    GameObject& object = dropdown.Owner();
    InsetFieldText(dropdown.CaptionText(), BlockSprites::kDropdownArrowRoom - 2);
    dropdown.SetItemHeight(kListItemHeight);
    float minWidth = std::max(kFieldWidth, def.minWidth);
    // As wide as its first frame's resize makes it (the resize's defaults: 70 at least, the
    // caption plus 35); a caption past the widest ends in an ellipsis.
    if (TextWidget* caption = dropdown.CaptionText()) {
        caption->SetHorizontalOverflow(HorizontalOverflow::Ellipsis);
        RectTransform::Of(object)->SetSize({ std::max(minWidth, caption->PreferredWidth() + 35), kFieldHeight });
    }
    object.GetComponent<Image>()->SetRaycastGrowth({ 0, kFieldHitGrowth });
    object.GetComponent<Image>()->SetPixelsPerUnitMultiplier(BlockSprites::kPixelsPerUnit);
    constexpr float arrowSize = 14;
    MakeImage(object, { .rect = { .name = "Arrow", .anchorMin = { 1, 0.5f }, .anchorMax = { 1, 0.5f },
                                  .anchoredPosition = { -BlockSprites::kDropdownArrowRoom / 2, -1 }, .sizeDelta = { arrowSize, arrowSize } },
                        .color = kFieldTextColor, .sprite = BlockSprites::ArrowIcon(2), .preserveAspect = true, .raycastTarget = false });
    auto& resize = object.AddComponent<QX5_DropdownDynamicResize>();
    if (def.minWidth > 0) {
        resize._minWidth = def.minWidth;
        resize.maxWidth = kMaxVariableNameWidth + resize._offset;
    }
    object.AddComponent<QX5_BlockSectionHeader_Dropdown>();
    AddInputSpot(object, def.spot);
}

void AddVariableLabel(GameObject& header, const HeaderItemDef& def)
{
    Text& text = MakeLabelText(header, "VariableLabel", def.text);
    // As wide as the name, up to a limit where a long name ends in an ellipsis.
    text.SetHorizontalOverflow(HorizontalOverflow::Ellipsis);
    text.SetMaxPreferredWidth(kMaxVariableNameWidth);
    FitLabelWidth(text);
    text.Owner().AddComponent<ContentSizeFitter>().SetHorizontalFit(FitMode::PreferredSize);
    text.Owner().AddComponent<QX5_BlockSectionHeader_VariableLabel>();
    AddInputSpot(text.Owner(), def.spot);
}

using ItemBuilder = void (*)(GameObject& header, const HeaderItemDef& def);

ItemBuilder BuilderOf(HeaderItemDef::Kind kind)
{
    // Indexed by HeaderItemDef::Kind.
    static constexpr ItemBuilder kBuilders[] = { AddLabel, AddInputField, AddDropdown, AddVariableLabel };
    return kBuilders[int(kind)];
}

void AddSection(GameObject& block, BlockTypeEnum type, const SectionDef& def, int index, bool lastSection, Color color)
{
    RectTransform& sectionRect = MakeRect(block, TopLeft("Section " + std::to_string(index), { 150, def.minHeight }));
    GameObject& section = sectionRect.Owner();
    section.AddComponent<QX5_BlockSection>();

    Image& headerImage = MakeImage(section, { .rect = TopLeft("Header", { 150, def.minHeight }), .color = color,
                                              .sprite = HeaderSprite(type, def, index), .sliced = true,
                                              .pixelsPerUnitMultiplier = BlockSprites::kPixelsPerUnit });
    GameObject& header = headerImage.Owner();
    headerImage.SetRaycastGrowth({ 0, type == BlockTypeEnum::operation ? kOperationHitGrowth : kHeaderHitGrowth });
    header.AddComponent<QX5_BlockSectionHeader>(def.minHeight);
    for (const HeaderItemDef& item : def.header)
        BuilderOf(item.kind)(header, item);

    if (!def.body)
        return;
    Image& bodyImage = MakeImage(section, { .rect = TopLeft("Body", { 150, 50 }), .color = color, .sprite = BodySprite(type, lastSection),
                                            .sliced = true, .pixelsPerUnitMultiplier = BlockSprites::kPixelsPerUnit });
    GameObject& body = bodyImage.Owner();
    body.AddComponent<QX5_BlockSectionBody>();
    body.AddComponent<QX5_SpotBlockBody>();
}

// Anchors a piece to its parent's top-left corner with its pivot at `position`, as the editor's
// placement puts it.
void Put(GameObject& piece, Vector2 pivot, Vector2 position)
{
    RectTransform::Of(piece)->SetPlacement({ 0, 1 }, { 0, 1 }, pivot, position);
}

// Sizes a header as the first layout pass will and puts its items where the placement will.
Vector2 SizeAndPlaceHeader(GameObject& header, std::optional<float> firstWidth)
{
    float width = kItemMargin, tallest = 0;
    for (int j = 0; j < header.ChildCount(); ++j) {
        Vector2 item = RectTransform::Of(header.Child(j))->Size();
        width += item.x + kItemMargin;
        tallest = std::max(tallest, item.y);
    }
    float minHeight = header.GetComponent<QX5_BlockSectionHeader>()->minHeight;
    Vector2 size { firstWidth.value_or(std::max(width, 150.0f)), std::max(minHeight - kItemHeight + tallest, minHeight) };
    RectTransform::Of(header)->SetSize(size);
    float x = kItemMargin;
    for (int j = 0; j < header.ChildCount(); ++j) {
        Put(header.Child(j), { 0, 0.5f }, { x, -size.y / 2 });
        x += RectTransform::Of(header.Child(j))->Size().x + kItemMargin;
    }
    return size;
}

// The sizes the first layout pass will give and the places the editor's placement will, so a
// template (and the palette entries that copy it without running layout or placement) shows
// as it will work: the header measures its items as the header pass does, later headers take
// the first one's width, and empty bodies have their minimum, the last one with its foot.
} // namespace

void SizeAndPlaceLikeTheFirstPass(GameObject& block, BlockTypeEnum type)
{
    std::vector<GameObject*> sections;
    for (int i = 0; i < block.ChildCount(); ++i)
        if (block.Child(i).GetComponent<QX5_BlockSection>())
            sections.push_back(&block.Child(i));
    Vector2 blockSize {};
    std::optional<float> firstWidth;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        GameObject& header = sections[i]->Child(0);
        Vector2 headerSize = SizeAndPlaceHeader(header, firstWidth);
        firstWidth = firstWidth.value_or(headerSize.x);
        Put(header, { 0, 1 }, {});
        Vector2 sectionSize = headerSize;
        if (sections[i]->ChildCount() > 1) {
            bool last = i + 1 == sections.size();
            float bodyHeight = type == BlockTypeEnum::trigger ? 0.0f : (last ? 100.0f : 50.0f);
            RectTransform::Of(sections[i]->Child(1))->SetSize({ headerSize.x, bodyHeight });
            Put(sections[i]->Child(1), { 0, 1 }, { 0, -headerSize.y });
            sectionSize.y += bodyHeight;
        }
        RectTransform::Of(*sections[i])->SetSize(sectionSize);
        Put(*sections[i], { 0, 1 }, { 0, -blockSize.y });
        blockSize = { std::max(blockSize.x, sectionSize.x), blockSize.y + sectionSize.y };
    }
    RectTransform::Of(block)->SetSize(blockSize);
    // The outer area sits right under the sections.
    Put(block.Child(block.ChildCount() - 1), { 0, 1 }, { 0, -blockSize.y });
}

namespace {

void AddDragBehaviour(GameObject& block, BlockTypeEnum type)
{
    if (type == BlockTypeEnum::trigger)
        block.AddComponent<QX5_DragTrigger>();
    else if (type == BlockTypeEnum::operation)
        block.AddComponent<QX5_DragOperation>();
    else
        block.AddComponent<QX5_DragBlock>();
}

} // namespace

HeaderItemDef Label(std::string text) { return { .kind = HeaderItemDef::Kind::Label, .text = std::move(text) }; }

HeaderItemDef NumberInput(std::string defaultText, InputSpot spot)
{
    return { .kind = HeaderItemDef::Kind::InputField, .text = std::move(defaultText), .spot = spot };
}

HeaderItemDef TextInput(std::string defaultText, InputSpot spot) { return NumberInput(std::move(defaultText), spot); }

HeaderItemDef DropdownInput(std::vector<std::string> options, InputSpot spot)
{
    return { .kind = HeaderItemDef::Kind::Dropdown, .options = std::move(options), .spot = spot };
}

HeaderItemDef VariableNameDropdown() { return { .kind = HeaderItemDef::Kind::Dropdown, .minWidth = 110 }; }

HeaderItemDef VariableLabel(std::string name, InputSpot spot)
{
    return { .kind = HeaderItemDef::Kind::VariableLabel, .text = std::move(name), .spot = spot };
}

std::string BlockTemplateName(std::string_view instructionClass)
{
    std::string name(instructionClass);
    if (name.starts_with("QX5_"))
        name.erase(0, 4);
    std::replace(name.begin(), name.end(), '_', ' ');
    return "Block " + name;
}

std::string BlockTemplateName(const BlockDef& def)
{
    if (!def.name.empty())
        return def.name;
    if (!def.instruction)
        throw EngineFailure("a block definition needs a name or an instruction");
    return BlockTemplateName(def.instruction()->TypeName());
}

std::unique_ptr<GameObject> BuildBlock(const BlockDef& def)
{
    if (!def.instruction && def.name.empty())
        throw EngineFailure("a block definition needs a name or an instruction");
    auto block = GameObject::Make(BlockTemplateName(def));
    auto& rect = block->AddComponent<RectTransform>();
    rect.SetAnchors({ 0, 1 }, { 0, 1 });
    rect.SetPivot({ 0, 1 });
    rect.SetSizeDelta({ 150, 60 });
    block->AddComponent<QX5_Block>(def.type);
    block->AddComponent<QX5_BlockVerticalLayout>(def.color);
    if (def.instruction)
        block->AddComponent(def.instruction());
    AddDragBehaviour(*block, def.type);
    if (def.type == BlockTypeEnum::trigger)
        block->AddComponent<QX5_BlocksStack>();
    if (def.type == BlockTypeEnum::operation)
        block->AddComponent<QX5_BlockSectionHeader_Operation>();

    for (std::size_t i = 0; i < def.sections.size(); ++i)
        AddSection(*block, def.type, def.sections[i], int(i), i + 1 == def.sections.size(), def.color);

    Image& outer = MakeImage(*block, { .rect = TopLeft("OuterArea", { 150, kOuterAreaHeight }), .color = Color::Clear(), .raycastTarget = false });
    outer.Owner().AddComponent<QX5_SpotOuterArea>();
    SizeAndPlaceLikeTheFirstPass(*block, def.type);
    return block;
}

std::string RegisterBlock(BlockDef def)
{
    std::string name = BlockTemplateName(def);
    Resources::Register("Blocks/" + name, [def = std::move(def)] { return BuildBlock(def); });
    return name;
}
