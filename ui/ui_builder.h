#pragma once
// Small helpers that build widgets in code from definition structs with defaults, so palettes,
// blocks and menus read like data:
//   auto& label = MakeText(panel, TextDef { .rect = { .sizeDelta = { 120, 30 } }, .text = "Move" });
// Each helper makes a child object of `parent` (live or detached) with a RectTransform first.
#include "ui/button.h"
#include "ui/canvas.h"
#include "ui/canvas_scaler.h"
#include "ui/dropdown.h"
#include "ui/image.h"
#include "ui/input_field.h"
#include "ui/rich_text_label.h"
#include "ui/scroll_rect.h"
#include "ui/toggle.h"

#include <memory>
#include <string>
#include <vector>

namespace qx5 {

class EventSystem;

// Placement in the parent, canvas units; defaults to a 100 x 100 rect centred in the parent.
struct RectDef {
    std::string name { "Rect" };
    Vector2 anchorMin { 0.5f, 0.5f };
    Vector2 anchorMax { 0.5f, 0.5f };
    Vector2 pivot { 0.5f, 0.5f };
    Vector2 anchoredPosition {};
    Vector2 sizeDelta { 100, 100 };
};

// Stretches over the whole parent.
[[nodiscard]] inline RectDef FillParent(std::string name)
{
    return { .name = std::move(name), .anchorMin = { 0, 0 }, .anchorMax = { 1, 1 }, .sizeDelta = { 0, 0 } };
}

struct CanvasDef {
    std::string name { "Canvas" };
    int sortOrder { 0 };
    ScaleMode scaleMode { ScaleMode::ScaleWithScreenSize };
    Vector2 referenceResolution { 800, 600 };
    float matchWidthOrHeight { 0 };
    ScreenMatchMode screenMatch { ScreenMatchMode::MatchWidthOrHeight };
    float minScaleFactor { 0 };
};

struct ImageDef {
    RectDef rect { .name = "Image" };
    Color color { Color::White() };
    std::shared_ptr<const Sprite> sprite {};
    bool sliced { false };
    float pixelsPerUnitMultiplier { 1 };
    bool preserveAspect { false };
    bool raycastTarget { true };
};

struct TextDef {
    RectDef rect { .name = "Text", .sizeDelta = { 160, 30 } };
    std::string text {};
    float fontSize { 14 };
    FontStyle style { FontStyle::Regular };
    Color color { Color::Black() };
    TextAnchor alignment { TextAnchor::MiddleLeft };
    bool raycastTarget { false };
    HorizontalOverflow horizontalOverflow { HorizontalOverflow::Wrap };
};

struct ButtonDef {
    RectDef rect { .name = "Button", .sizeDelta = { 160, 30 } };
    Color color { Color::White() };
    std::shared_ptr<const Sprite> sprite {};
    bool sliced { false };
    // No label object when empty.
    std::string label {};
    float fontSize { 14 };
    Color labelColor { Color::Black() };
};

struct ToggleDef {
    RectDef rect { .name = "Toggle", .sizeDelta = { 160, 20 } };
    bool isOn { false };
    std::string label {};
    float fontSize { 14 };
    ToggleGroup* group { nullptr };
};

struct InputFieldDef {
    RectDef rect { .name = "InputField", .sizeDelta = { 160, 30 } };
    Color color { Color::White() };
    std::shared_ptr<const Sprite> sprite {};
    bool sliced { false };
    std::string text {};
    std::string placeholder { "Enter text..." };
    float fontSize { 14 };
    Color textColor { Color::Black() };
    ContentType contentType { ContentType::Standard };
    int characterLimit { 0 };
};

struct DropdownDef {
    RectDef rect { .name = "Dropdown", .sizeDelta = { 160, 30 } };
    Color color { Color::White() };
    std::shared_ptr<const Sprite> sprite {};
    bool sliced { false };
    std::vector<std::string> options {};
    int value { 0 };
    float fontSize { 14 };
    Color textColor { Color::Black() };
};

struct ScrollViewDef {
    RectDef rect { .name = "Scroll View", .sizeDelta = { 200, 200 } };
    Color color { 1, 1, 1, 0.4f };
    bool horizontal { false };
    bool vertical { true };
    MovementType movementType { MovementType::Clamped };
    float scrollSensitivity { 1 };
    // The content's size, canvas units; it hangs from the viewport's top-left corner.
    Vector2 contentSize { 200, 400 };
};

// A bare object with a rect transform.
RectTransform& MakeRect(GameObject& parent, const RectDef& def);
// A detached canvas tree (canvas, scaler, raycaster) to spawn or register as a template.
[[nodiscard]] std::unique_ptr<GameObject> MakeCanvasTree(const CanvasDef& def);
// A canvas spawned at the top level of the world.
Canvas& MakeCanvas(World& world, const CanvasDef& def = {});
// An event system spawned at the top level of the world.
EventSystem& MakeEventSystem(World& world);
Image& MakeImage(GameObject& parent, const ImageDef& def);
Text& MakeText(GameObject& parent, const TextDef& def);
RichTextLabel& MakeRichText(GameObject& parent, const TextDef& def);
Button& MakeButton(GameObject& parent, const ButtonDef& def);
Toggle& MakeToggle(GameObject& parent, const ToggleDef& def);
InputField& MakeInputField(GameObject& parent, const InputFieldDef& def);
Dropdown& MakeDropdown(GameObject& parent, const DropdownDef& def);
// Scroll view > Viewport (RectMask2D) > Content; add items under Content().
ScrollRect& MakeScrollView(GameObject& parent, const ScrollViewDef& def);

} // namespace qx5
