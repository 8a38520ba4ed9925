/*
 * Keeps a selected index over a list of options and mirrors it in a caption, and on a click builds
 * a popup of toggles from scratch. The popup is a separate root object, tied to the dropdown only
 * through the _list reference, which also serves as the open or closed state. A toggle's change
 * comes back as OnItemChosen, which sets the value and then hides the popup; a press on the
 * full-screen blocker hides it directly. Options are read while the popup is built, so later
 * changes to them don't reach an open list.
 */
#include "ui/dropdown.h"

#include "ui/canvas.h"
#include "ui/canvas_scaler.h"
#include "ui/graphic_raycaster.h"
#include "ui/image.h"
#include "ui/rect_mask_2d.h"
#include "ui/screen.h"
#include "ui/scroll_rect.h"
#include "ui/text_measure.h"
#include "ui/toggle.h"

#include <algorithm>

namespace qx5 {

// Covers the screen behind an open list: a press on it is a press outside the list.
class DropdownBlocker final : public Component, public IPointerDownHandler {
public:
    QX5_COMPONENT(DropdownBlocker)
    explicit DropdownBlocker(Dropdown* dropdown = nullptr) : _dropdown(dropdown) { }
    void OnPointerDown(PointerEventData&) override
    {
        if (Dropdown* dropdown = _dropdown.Get())
            dropdown->Hide();
    }

private:
    Ref<Dropdown> _dropdown;
};

namespace {

RectTransform& AddRect(GameObject& object, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta, Vector2 position = {})
{
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(sizeDelta);
    rect.SetAnchoredPosition(position);
    return rect;
}

} // namespace

void Dropdown::OnEnabled()
{
    Selectable::OnEnabled();
    RefreshShownValue();
}

void Dropdown::OnDisabled()
{
    // The popup isn't a child of the dropdown, so disabling the dropdown wouldn't take it off the
    // screen.
    Hide();
    Selectable::OnDisabled();
}

void Dropdown::RemapReferences(const CloneMap& map)
{
    Selectable::RemapReferences(map);
    map.Remap(_captionText);
    // A copy starts closed: the popup belongs to the original, so the reference is dropped without
    // destroying anything.
    _list.Reset();
}

void Dropdown::ClearOptions()
{
    _options.clear();
    // The index returns to 0 without raising onValueChanged.
    _value = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts)
{
    for (const std::string& text : texts)
        _options.push_back({ text });
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<DropdownOption>& options)
{
    _options.insert(_options.end(), options.begin(), options.end());
    RefreshShownValue();
}

// The empty check comes first because clamping needs an upper bound of at least 0. With 3 options,
// 7 becomes 2, and if 2 is already selected nothing is raised. Value and caption are updated
// before the event, so handlers see the new state.
void Dropdown::SetValue(int value, Notify notify)
{
    if (_options.empty())
        return;
    value = std::clamp(value, 0, int(_options.size()) - 1);
    if (value == _value)
        return;
    _value = value;
    RefreshShownValue();
    if (notify == Notify::Yes)
        onValueChanged.Invoke(_value);
}

std::string Dropdown::SelectedText() const
{
    if (_options.empty())
        return {};
    return _options[std::size_t(std::clamp(_value, 0, int(_options.size()) - 1))].text;
}

void Dropdown::RefreshShownValue()
{
    if (TextWidget* caption = _captionText.Get())
        caption->SetText(SelectedText());
}

void Dropdown::SetCaptionText(TextWidget* caption)
{
    _captionText.Reset(caption);
    RefreshShownValue();
}

void Dropdown::OnPointerClick(PointerEventData& data)
{
    if (data.button == PointerButton::Left && IsInteractable())
        Show();
}

void Dropdown::Show()
{
    if (IsExpanded() || !IsInteractable() || _options.empty())
        return;
    if (Canvas* canvas = Canvas::RootCanvasOf(Owner()))
        BuildList(*canvas);
}

void Dropdown::Hide()
{
    GameObject* list = _list.Get();
    // Dropped before the teardown, so IsExpanded is false at once and a repeated call finds
    // nothing to do.
    _list.Reset();
    if (!list)
        return;
    // Out of hit-testing and drawing now; gone at the end of the frame.
    list->SetActive(false);
    Destroy(*list);
}

void Dropdown::OnItemChosen(int index)
{
    // Ignores a toggle event that arrives after the list has closed.
    if (!IsExpanded())
        return;
    SetValue(index);
    Hide();
}

// With a longest text of 100 and rows 20 high, 100 + 20 + 10 = 130 is wanted; a dropdown 90 wide
// then gets a list 130 wide, if maxWidth allows.
float Dropdown::ListWidth(float ownWidth, float itemHeight, float maxWidth) const
{
    float longest = 0;
    for (const DropdownOption& option : _options)
        longest = std::max(longest, MeasureText(option.text, _fontSize, FontStyle::Regular).width);
    // The checkmark's column on the left, a margin on the right.
    float wanted = longest + itemHeight + itemHeight * 0.5f;
    return std::min(std::max(ownWidth, wanted), maxWidth);
}

void Dropdown::BuildList(Canvas& sourceCanvas)
{
    World* world = Owner().GetWorld();
    RectTransform* ownRect = RectTransform::Of(Owner());
    if (!world || !ownRect)
        return;
    // WorldRect and Screen are in pixels, while the popup is laid out in canvas units, hence the
    // divisions by scale below.
    float scale = sourceCanvas.ScaleFactor();
    Rect own = ownRect->WorldRect();
    float itemHeight = _itemHeight > 0 ? _itemHeight : own.height / scale;
    int count = int(_options.size());
    float wanted = itemHeight * float(count);
    float below = own.y / scale;
    float above = (Screen::Height() - own.YMax()) / scale;
    // Opens upward only when fewer than three rows (or the whole list, if shorter) fit below and
    // there is more room above. Ten rows of 20 with 50 below and 500 above open upward, 200 high;
    // with 60 below they open downward, 60 high, and scroll.
    bool opensUp = below < std::min(wanted, itemHeight * 3) && above > below;
    float height = std::max(itemHeight, std::min(wanted, opensUp ? above : below));

    auto root = GameObject::Make("Dropdown List");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>().SetSortOrder(kListSortOrder);
    // Copying the scaler gives the popup the same scaling settings, which the sizes computed with
    // scale rely on.
    if (CanvasScaler* scaler = sourceCanvas.GetComponent<CanvasScaler>())
        root->AddComponent<CanvasScaler>(*scaler);
    root->AddComponent<GraphicRaycaster>();

    // Created before the list, so it lies behind it and gets only presses that miss the list. The
    // clear image is there to be hit, not seen.
    GameObject& blocker = root->CreateChild("Blocker");
    AddRect(blocker, { 0, 0 }, { 1, 1 }, { 0.5f, 0.5f }, {});
    blocker.AddComponent<Image>().SetColor(Color::Clear());
    blocker.AddComponent<DropdownBlocker>(this);

    GameObject& list = root->CreateChild("List");
    // Anchored at the canvas's lower-left corner, so the position is in canvas units from it.
    float screenWidth = Screen::Width() / scale;
    float width = ListWidth(own.width / scale, itemHeight, screenWidth);
    // Shifted left where it would leave the screen on the right.
    Vector2 topLeft { std::clamp(own.x / scale, 0.0f, std::max(0.0f, screenWidth - width)),
        (opensUp ? own.YMax() / scale + height : own.y / scale) };
    // Pivot (0, 1) makes topLeft the list's upper-left corner. Opening upward puts it one list
    // height above the dropdown's top, so the two edges meet.
    AddRect(list, { 0, 0 }, { 0, 0 }, { 0, 1 }, { width, height }, topLeft);
    list.AddComponent<Image>().SetColor(Color::White());
    list.AddComponent<RectMask2D>();
    auto& scroll = list.AddComponent<ScrollRect>();
    scroll.SetHorizontal(false);

    GameObject& content = list.CreateChild("Content");
    // Holds every row at full height; whatever exceeds the list's height is what scrolls.
    auto& contentRect = AddRect(content, { 0, 1 }, { 1, 1 }, { 0.5f, 1 }, { 0, wanted });
    scroll.SetContent(&contentRect);

    Ref<Dropdown> self(this);
    for (int i = 0; i < count; ++i) {
        GameObject& item = content.CreateChild("Item " + std::to_string(i) + ": " + _options[std::size_t(i)].text);
        // Rows hang from the content's top: with a height of 20, row 2 sits at -40.
        AddRect(item, { 0, 1 }, { 1, 1 }, { 0.5f, 1 }, { 0, itemHeight }, { 0, -itemHeight * float(i) });
        auto& background = item.AddComponent<Image>();
        auto& toggle = item.AddComponent<Toggle>();
        toggle.SetTargetGraphic(&background);
        GameObject& check = item.CreateChild("Item Checkmark");
        AddRect(check, { 0, 0.5f }, { 0, 0.5f }, { 0.5f, 0.5f }, { itemHeight * 0.4f, itemHeight * 0.4f }, { itemHeight * 0.5f, 0 });
        auto& checkmark = check.AddComponent<Image>();
        checkmark.SetColor(Color::Black());
        checkmark.SetRaycastTarget(false);
        toggle.SetCheckmark(&checkmark);
        toggle.SetIsOnWithoutNotify(i == _value);
        GameObject& labelObject = item.CreateChild("Item Label");
        // One row height narrower than the row and shifted right by half of that, so the label
        // starts just after the checkmark's column and ends at the row's right edge.
        AddRect(labelObject, { 0, 0 }, { 1, 1 }, { 0.5f, 0.5f }, { -itemHeight, 0 }, { itemHeight * 0.5f, 0 });
        auto& label = labelObject.AddComponent<Text>();
        label.SetText(_options[std::size_t(i)].text);
        label.SetFontSize(_fontSize);
        label.SetColor(Color::Black());
        label.SetAlignment(TextAnchor::MiddleLeft);
        label.SetHorizontalOverflow(HorizontalOverflow::Ellipsis);
        label.SetRaycastTarget(false);
        // The new state is ignored, so switching off the toggle of the selected option still
        // counts as choosing it and closes the list. The callback is added after the initial state
        // is set, and goes through a Ref in case the dropdown is gone.
        toggle.onValueChanged.Add([self, i](bool) {
            if (Dropdown* dropdown = self.Get())
                dropdown->OnItemChosen(i);
        });
    }
    GameObject& spawned = world->Spawn(std::move(root));
    _list.Reset(&spawned);
    // 1 is the top and 0 the bottom: with 5 options, value 0 gives 1 and value 2 gives 0.5. The
    // count check also avoids dividing by zero.
    if (count > 1 && wanted > height)
        scroll.SetVerticalNormalizedPosition(1.0f - float(_value) / float(count - 1));
}

} // namespace qx5
