/*
 * Turns queued device events into the state the game reads during a frame. The Queue methods only
 * append to one list; BeginFrame clears the per-frame edges and then replays the list in order,
 * through ApplyButton and ApplyTouch for buttons and fingers. Held buttons, held keys and touches
 * carry over between frames, while text focus is set directly and filters what the key queries
 * report.
 */
#include "input.h"

#include "world.h"

#include <algorithm>

namespace qx5 {

Input& Input::Current() { return World::Current().GetInput(); }

// The range test comes first because the bitsets hold kKeyCount entries and their indexing does no
// check of its own.
bool Input::GetKey(KeyCode key) const { int code = int(key); return code >= 0 && code < kKeyCount && _keyHeld[code] && SeesKey(code); }
bool Input::GetKeyDown(KeyCode key) const { int code = int(key); return code >= 0 && code < kKeyCount && _keyDown[code] && SeesKey(code); }
bool Input::GetKeyUp(KeyCode key) const { int code = int(key); return code >= 0 && code < kKeyCount && _keyUp[code] && SeesKey(code); }
bool Input::GetKeyUnmasked(KeyCode key) const { int code = int(key); return code >= 0 && code < kKeyCount && _keyHeld[code]; }

void Input::ClearTextFocus(const void* owner)
{
    if (_textFocus == owner)
        _textFocus = nullptr;
}

void Input::QueuePointerMove(Vector2 position) { _queue.push_back({ .kind = EventKind::Pointer, .position = position }); }
void Input::QueueButton(int button, bool down) { _queue.push_back({ .kind = EventKind::Button, .code = button, .down = down }); }
void Input::QueueScroll(Vector2 delta) { _queue.push_back({ .kind = EventKind::Scroll, .position = delta }); }
void Input::QueueKey(KeyCode key, bool down, bool repeat) { _queue.push_back({ .kind = EventKind::Key, .code = int(key), .down = down, .repeat = repeat }); }
void Input::QueueText(std::string text) { _queue.push_back({ .kind = EventKind::Text, .text = std::move(text) }); }
void Input::QueueTouch(int fingerId, TouchPhase phase, Vector2 position)
{
    _queue.push_back({ .kind = EventKind::Touch, .code = fingerId, .position = position, .phase = phase });
}
void Input::QueueReleaseAll() { _queue.push_back({ .kind = EventKind::ReleaseAll }); }

// Edges are recorded only when the held state changes, and they stay set for the frame: a press
// and a release queued together leave down and up both true and held false.
void Input::ApplyButton(int button, bool down)
{
    if (down && !_buttonHeld[button])
        _buttonDown[button] = true;
    if (!down && _buttonHeld[button])
        _buttonUp[button] = true;
    _buttonHeld[button] = down;
}

void Input::ApplyTouch(const Event& event)
{
    bool primary = event.code == _primaryFinger;
    auto found = std::find_if(_touches.begin(), _touches.end(), [&](const Touch& t) { return t.fingerId == event.code; });
    if (found == _touches.end()) {
        _touches.push_back({ event.code, event.position, {}, TouchPhase::Began });
        // A second finger does not take the pointer, and one already down is not promoted when the
        // primary lifts, since only a new touch gets here.
        if (_primaryFinger < 0 && event.phase == TouchPhase::Began) {
            _primaryFinger = event.code;
            _pointer = event.position;
            ApplyButton(0, true);
        }
        return;
    }
    // Sums the moves of one frame, so it must run before position is overwritten: x going from 10
    // to 14 to 20 gives 4 + 6 = 10.
    found->deltaPosition += event.position - found->position;
    found->position = event.position;
    if (primary)
        _pointer = event.position;
    if (event.phase == TouchPhase::Ended || event.phase == TouchPhase::Canceled) {
        found->phase = event.phase;
        if (primary) {
            ApplyButton(0, false);
            _primaryFinger = -1;
        }
    } else if (found->phase != TouchPhase::Began) {
        // Began is kept for the whole first frame, so the game still sees the start when moves
        // follow it in the same queue.
        found->phase = TouchPhase::Moved;
    }
}

void Input::BeginFrame()
{
    _buttonDown = {};
    _buttonUp = {};
    _keyDown.reset();
    _keyUp.reset();
    // A masked key released last frame has had its hidden release; it is the game's again.
    _keyMasked &= _keyHeld;
    _keyPresses.clear();
    _typedText.clear();
    _scroll = {};
    // Touches that ended last frame are gone; the rest start the frame stationary.
    std::erase_if(_touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& touch : _touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
    for (const Event& event : _queue) {
        switch (event.kind) {
        case EventKind::Pointer: _pointer = event.position; break;
        case EventKind::Scroll: _scroll += event.position; break;
        case EventKind::Text: _typedText += event.text; break;
        case EventKind::Touch: ApplyTouch(event); break;
        case EventKind::Button:
            if (Valid(event.code))
                ApplyButton(event.code, event.down);
            break;
        case EventKind::Key:
            if (event.code < 0 || event.code >= kKeyCount)
                break;
            if (event.down) {
                // An auto-repeat finds the key already held, so it adds to _keyPresses without a
                // new down edge.
                if (!_keyHeld[event.code])
                    _keyDown[event.code] = true;
                // A repeat also masks a key that was already held when the field took the
                // keyboard.
                if (_textFocus)
                    _keyMasked.set(event.code);
                _keyPresses.push_back(KeyCode(event.code));
            } else if (_keyHeld[event.code]) {
                _keyUp[event.code] = true;
            }
            _keyHeld[event.code] = event.down;
            break;
        case EventKind::ReleaseAll:
            for (int b = 0; b < kButtonCount; ++b) {
                _buttonUp[b] = _buttonUp[b] || _buttonHeld[b];
                _buttonHeld[b] = false;
            }
            // Or-ing keeps the releases recorded earlier in this frame; it must come before the
            // held keys are reset.
            _keyUp |= _keyHeld;
            _keyHeld.reset();
            // Canceled touches stay readable for this frame; the next BeginFrame erases them.
            for (Touch& touch : _touches)
                touch.phase = TouchPhase::Canceled;
            _primaryFinger = -1;
            break;
        }
    }
    _queue.clear();
}

} // namespace qx5
