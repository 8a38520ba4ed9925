#pragma once
// Dropdown: a list of text options with one selected; the caption text shows the selected one.
//
// A click opens the list: a popup built at run time on a canvas of its own in front of every
// other (sort order kListSortOrder, same scaler as the dropdown's canvas), below the dropdown,
// one toggle per option, inside a scroll view when more options than fit on the screen. The
// list is as wide as its longest option (never narrower than the dropdown, never wider than
// the screen) and opens scrolled to the selected option.
// Choosing an option selects it and closes the list; a press anywhere outside the list closes
// it without a change.
// value: the selected index, clamped to the options; with no options the value is 0 and the
// caption is empty. onValueChanged is raised when the value changes (not by the silent form).
#include "ui/selectable.h"
#include "ui/text_widget.h"

#include <string>
#include <vector>

namespace qx5 {

class Canvas;

struct DropdownOption {
    std::string text;
};

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    QX5_COMPONENT(Dropdown)
    static constexpr int kListSortOrder = 30000;

    [[nodiscard]] const std::vector<DropdownOption>& Options() const { return _options; }
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<DropdownOption>& options);
    [[nodiscard]] int Value() const { return _value; }
    void SetValue(int value, Notify notify = Notify::Yes);
    void SetValueWithoutNotify(int value) { SetValue(value, Notify::No); }
    // The selected option's text, empty without options.
    [[nodiscard]] std::string SelectedText() const;
    // Shows the selected option in the caption.
    void RefreshShownValue();
    [[nodiscard]] TextWidget* CaptionText() const { return _captionText.Get(); }
    void SetCaptionText(TextWidget* caption);
    // Height of one row of the list, canvas units; the dropdown's own height when not positive.
    [[nodiscard]] float ItemHeight() const { return _itemHeight; }
    void SetItemHeight(float height) { _itemHeight = height; }
    [[nodiscard]] float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }

    void Show();
    void Hide();
    [[nodiscard]] bool IsExpanded() const { return static_cast<bool>(_list); }
    // The popup's root object while it is shown (tests and the renderer look inside).
    [[nodiscard]] GameObject* ListObject() const { return _list.Get(); }

    void OnPointerClick(PointerEventData& data) override;
    void RemapReferences(const CloneMap& map) override;

    Signal<int> onValueChanged;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class DropdownBlocker;
    void OnItemChosen(int index);
    void BuildList(Canvas& canvas);
    // Canvas units: room for the longest option with its checkmark, within maxWidth.
    [[nodiscard]] float ListWidth(float ownWidth, float itemHeight, float maxWidth) const;

    std::vector<DropdownOption> _options;
    int _value { 0 };
    Ref<TextWidget> _captionText;
    Ref<GameObject> _list;
    float _itemHeight { 0 };
    float _fontSize { 14 };
};

} // namespace qx5
