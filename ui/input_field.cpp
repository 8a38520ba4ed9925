/*
 * Edits one line of text, with the caret and the selection anchor kept as codepoint indices; the
 * selection lies between them and is empty when they are equal. ActivateInputField starts an edit
 * and takes the world's text focus, OnUpdateSelected turns typed text and key presses into edits,
 * and DeactivateInputField ends it. Edits build a new string and pass it through Replace to
 * SetText, which applies the limit, clamps the indices and notifies. UpdateLabel then copies the
 * state to the label and placeholder, so code that moves the caret has to call it.
 */
#include "ui/input_field.h"

#include "engine/key_code.h"
#include "ui/font.h"

#include <algorithm>

namespace qx5 {

namespace {

// Counts decoding steps with the same decoder as ByteOffset, so both agree on indices even for
// malformed bytes.
int CodepointCount(std::string_view text)
{
    int count = 0;
    for (std::size_t offset = 0; offset < text.size(); ++count)
        (void)NextCodepoint(text, offset);
    return count;
}

// Turns a codepoint index into a byte position. After a one-byte and a two-byte character, index 2
// gives 3; an index past the end gives the text's size.
std::size_t ByteOffset(std::string_view text, int index)
{
    std::size_t offset = 0;
    for (int i = 0; i < index && offset < text.size(); ++i)
        (void)NextCodepoint(text, offset);
    return offset;
}

// Cuts between codepoints, never inside one. A limit of 0 means unlimited.
std::string Truncated(std::string text, int limit)
{
    if (limit > 0)
        text.resize(ByteOffset(text, limit));
    return text;
}

} // namespace

void InputField::OnEnabled()
{
    Selectable::OnEnabled();
    UpdateLabel();
}

void InputField::OnDisabled()
{
    // Ends the edit first, so a disabled field gives up text focus and still reports onEndEdit.
    DeactivateInputField();
    Selectable::OnDisabled();
}

void InputField::RemapReferences(const CloneMap& map)
{
    Selectable::RemapReferences(map);
    map.Remap(_textComponent);
    map.Remap(_placeholder);
}

void InputField::SetTextComponent(TextWidget* text)
{
    _textComponent.Reset(text);
    // A field is one line: it shows what about fits, however long the text.
    if (text)
        text->SetShownLineLimit(kMaxShownInputCodepoints);
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* placeholder)
{
    _placeholder.Reset(placeholder);
    UpdateLabel();
}

void InputField::SetCharacterLimit(int limit)
{
    _characterLimit = std::max(0, limit);
    // Passes the current text through again so that a lower limit shortens it at once.
    SetText(_text);
}

int InputField::Length() const { return CodepointCount(_text); }

// The limit is applied before the comparison: with limit 3 and text "abc", setting "abcd" changes
// nothing and notifies nobody. That early return also skips UpdateLabel.
void InputField::SetText(std::string text, Notify notify)
{
    text = Truncated(std::move(text), _characterLimit);
    if (text == _text)
        return;
    _text = std::move(text);
    // Counting the characters walks the text, and a caret or anchor at the start (as for every
    // value set from code) stays there whatever the text.
    if (_caret > 0 || _anchor > 0) {
        int length = Length();
        _caret = std::min(_caret, length);
        _anchor = std::min(_anchor, length);
    }
    UpdateLabel();
    // Comes last, so a handler sees text, caret and label already in agreement.
    if (notify == Notify::Yes)
        onValueChanged.Invoke(_text);
}

void InputField::Replace(std::string text) { SetText(std::move(text), Notify::Yes); }

void InputField::UpdateLabel() const
{
    if (TextWidget* label = _textComponent.Get()) {
        // Most updates leave the text as it was: compare before paying for a copy.
        if (label->GetText() != _text)
            label->SetText(_text);
        label->SetEditState({ .focused = _focused, .caret = _caret, .selectionAnchor = _anchor });
    }
    if (Graphic* placeholder = _placeholder.Get()) {
        // Hides the placeholder through the tint's alpha alone, leaving its own colour and the
        // rest of the tint as they were.
        Color tint = placeholder->Tint();
        tint.a = _text.empty() ? 1.0f : 0.0f;
        placeholder->SetTint(tint);
    }
}

void InputField::SetCaretPosition(int caret)
{
    _caret = _anchor = std::clamp(caret, 0, Length());
    UpdateLabel();
}

// Both a press and a selection lead here; the `_focused` test keeps a second call from overwriting
// the text that Escape restores.
void InputField::ActivateInputField()
{
    if (_focused || !IsInteractable())
        return;
    _focused = true;
    // The keys typed from now on are the field's, not the game's.
    if (World* world = Owner().GetWorld())
        world->GetInput().SetTextFocus(this);
    _textBeforeEdit = _text;
    // Selects the whole text, so the first character typed replaces it.
    _anchor = 0;
    _caret = Length();
    UpdateLabel();
}

void InputField::DeactivateInputField()
{
    if (!_focused)
        return;
    // Cleared before anything else runs, so a handler of onEndEdit that disables the field does
    // not end the edit twice.
    _focused = false;
    if (World* world = Owner().GetWorld())
        world->GetInput().ClearTextFocus(this);
    _anchor = _caret;
    UpdateLabel();
    onEndEdit.Invoke(_text);
}

void InputField::OnPointerDown(PointerEventData& data)
{
    Selectable::OnPointerDown(data);
    // Still selected after Enter ended the edit: a new press starts a new edit.
    if (data.button == PointerButton::Left)
        ActivateInputField();
}

void InputField::OnSelect()
{
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect()
{
    DeactivateInputField();
    Selectable::OnDeselect();
}

// Text typed in a frame is inserted before that frame's key presses are handled, whatever order
// they came in.
void InputField::OnUpdateSelected(const Input& input)
{
    if (!_focused)
        return;
    if (!input.TypedText().empty())
        Insert(input.TypedText());
    bool shift = input.GetKeyUnmasked(KeyCode::LeftShift) || input.GetKeyUnmasked(KeyCode::RightShift);
    for (KeyCode key : input.KeyPresses()) {
        switch (key) {
        case KeyCode::Backspace: Backspace(); break;
        case KeyCode::Delete: DeleteForward(); break;
        // Without shift, an arrow collapses a selection to its end on that side: caret 5 and
        // anchor 2 go to 2 on Left and 5 on Right. Otherwise it moves one step, and MoveCaret
        // clamps a step past either end.
        case KeyCode::LeftArrow: MoveCaret(shift || _caret == _anchor ? _caret - 1 : std::min(_caret, _anchor), shift); break;
        case KeyCode::RightArrow: MoveCaret(shift || _caret == _anchor ? _caret + 1 : std::max(_caret, _anchor), shift); break;
        case KeyCode::Home: MoveCaret(0, shift); break;
        case KeyCode::End: MoveCaret(Length(), shift); break;
        case KeyCode::Return:
        // Returns so that the frame's remaining keys do not edit a field that has lost focus.
        case KeyCode::KeypadEnter: DeactivateInputField(); return;
        case KeyCode::Escape:
            // Restored before the edit ends, so onEndEdit receives the old text.
            Replace(_textBeforeEdit);
            DeactivateInputField();
            return;
        default: break;
        }
    }
}

// `index` is the codepoint position the character would take. Control characters are refused for
// every content type, which keeps line feeds and tabs out of typed text.
bool InputField::Accepts(char32_t c, int index) const
{
    if (c < 0x20 || c == 0x7f)
        return false;
    switch (_contentType) {
    case ContentType::Standard: return true;
    case ContentType::IntegerNumber: return (c >= '0' && c <= '9') || (c == '-' && index == 0);
    case ContentType::DecimalNumber:
        return (c >= '0' && c <= '9') || (c == '-' && index == 0) || (c == '.' && _text.find('.') == std::string::npos);
    }
    return false;
}

// Works on a copy, with `_text` standing in for it while Accepts runs. In a decimal field holding
// "12.5" with "2." selected, the text becomes "15", so a typed "." is accepted and gives "1.5"
// with the caret at 2.
void InputField::Insert(std::string_view typed)
{
    std::string text = _text;
    int caret = _caret;
    if (_caret != _anchor) {
        int from = std::min(_caret, _anchor), to = std::max(_caret, _anchor);
        text.erase(ByteOffset(text, from), ByteOffset(text, to) - ByteOffset(text, from));
        caret = from;
    }
    std::string previous = _text;
    _text = text; // Accepts reads the text without the replaced selection
    int length = CodepointCount(text);
    for (std::size_t offset = 0; offset < typed.size();) {
        std::size_t start = offset;
        char32_t c = NextCodepoint(typed, offset);
        // A refused character is skipped and the rest still tried, so "1a2" typed into an integer
        // field adds "12".
        if (!Accepts(c, caret) || (_characterLimit > 0 && length >= _characterLimit))
            continue;
        text.insert(ByteOffset(text, caret), typed.substr(start, offset - start));
        // Lets Accepts see what was just inserted, so ".." adds a single point.
        _text = text;
        ++caret;
        ++length;
    }
    // Put back so that SetText finds a difference and notifies once for the whole insertion.
    _text = previous;
    _caret = _anchor = caret;
    Replace(std::move(text));
    // Needed when the text ends up unchanged, as when "5" is typed over a selected "5": SetText
    // returns early, but the selection has collapsed.
    UpdateLabel();
}

void InputField::DeleteSelection()
{
    int from = std::min(_caret, _anchor), to = std::max(_caret, _anchor);
    std::string text = _text;
    text.erase(ByteOffset(text, from), ByteOffset(text, to) - ByteOffset(text, from));
    _caret = _anchor = from;
    Replace(std::move(text));
    UpdateLabel();
}

// Without a selection, selects the character before the caret and deletes that. In "abc" with the
// caret at 2, the anchor goes to 1, "b" is removed and the caret ends at 1.
void InputField::Backspace()
{
    if (_caret != _anchor)
        return DeleteSelection();
    if (_caret == 0)
        return;
    _anchor = _caret - 1;
    DeleteSelection();
}

void InputField::DeleteForward()
{
    if (_caret != _anchor)
        return DeleteSelection();
    if (_caret >= Length())
        return;
    // The anchor goes after the caret, so the deletion leaves the caret where it was.
    _anchor = _caret + 1;
    DeleteSelection();
}

// Leaving the anchor in place is what extends the selection; otherwise it follows the caret and
// the selection is dropped.
void InputField::MoveCaret(int caret, bool extend)
{
    _caret = std::clamp(caret, 0, Length());
    if (!extend)
        _anchor = _caret;
    UpdateLabel();
}

} // namespace qx5
