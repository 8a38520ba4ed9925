#pragma once
// InputField: a single-line text field.
//
// Editing: a press on the field selects it (EventSystem) and starts an edit with the whole
// text selected; typed text replaces the selection or goes in at the caret; Backspace,
// Delete, Left, Right (Shift extends the selection), Home and End edit and move. The edit ends
// on Enter, when the field loses the selection (a press elsewhere), or on Escape, which first
// restores the text from before the edit.
// Events: onValueChanged on every change of the text (typing, SetText; not the silent form),
// onEndEdit once per edit, when it ends, with the final text.
// Caret and selection are codepoint indices into the text.
#include "ui/selectable.h"
#include "ui/text_widget.h"

#include <string>

namespace qx5 {

enum class ContentType { Standard, IntegerNumber, DecimalNumber };

class InputField : public Selectable, public IUpdateSelectedHandler {
public:
    QX5_COMPONENT(InputField)

    [[nodiscard]] const std::string& GetText() const { return _text; }
    void SetText(std::string text, Notify notify = Notify::Yes);
    void SetTextWithoutNotify(std::string text) { SetText(std::move(text), Notify::No); }
    // The text widget that shows the text.
    [[nodiscard]] TextWidget* TextComponent() const { return _textComponent.Get(); }
    void SetTextComponent(TextWidget* text);
    // Shown while the text is empty.
    [[nodiscard]] Graphic* Placeholder() const { return _placeholder.Get(); }
    void SetPlaceholder(Graphic* placeholder);
    // Codepoints at most; 0 for no limit.
    [[nodiscard]] int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit);
    [[nodiscard]] ContentType GetContentType() const { return _contentType; }
    void SetContentType(ContentType type) { _contentType = type; }

    [[nodiscard]] bool IsFocused() const { return _focused; }
    [[nodiscard]] int CaretPosition() const { return _caret; }
    [[nodiscard]] int SelectionAnchor() const { return _anchor; }
    // Moves the caret and collapses the selection there.
    void SetCaretPosition(int caret);
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerDown(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnUpdateSelected(const Input& input) override;

    void RemapReferences(const CloneMap& map) override;

    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onEndEdit;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Insert(std::string_view typed);
    void DeleteSelection();
    void Backspace();
    void DeleteForward();
    void MoveCaret(int caret, bool extend);
    void Replace(std::string text);
    [[nodiscard]] bool Accepts(char32_t codepoint, int index) const;
    [[nodiscard]] int Length() const;
    void UpdateLabel() const;

    std::string _text;
    std::string _textBeforeEdit;
    Ref<TextWidget> _textComponent;
    Ref<Graphic> _placeholder;
    int _characterLimit { 0 };
    ContentType _contentType { ContentType::Standard };
    int _caret { 0 };
    int _anchor { 0 };
    bool _focused { false };
};

} // namespace qx5
