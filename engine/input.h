#pragma once
// Input state, sampled once per frame from the events the device layer (or a test) queued
// since the last frame. Positions are screen pixels, x to the right and y upwards.
// Pointer buttons: 0 primary, 1 secondary, 2 middle.
// Touches: the first finger down while no other is (the primary finger) also moves the pointer
// and holds button 0 until it lifts, so code that reads the pointer works with a finger too.
// A device layer that sends mouse events made from the same touches changes nothing by that.
// Text focus: while a text field has the keyboard, the keys are the field's. GetKey, GetKeyDown
// and GetKeyUp then report nothing, and a key that went down while the field had it stays
// hidden from them until it is released (the Return that ends an edit does not reach the game
// a frame later). The field itself reads KeyPresses, TypedText and GetKeyUnmasked.
#include "math.h"

#include <array>
#include <bitset>
#include <string>
#include <vector>

namespace qx5 {

enum class KeyCode : int;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId { 0 };
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase { TouchPhase::Began };
};

class Input {
public:
    static constexpr int kButtonCount = 3;
    static constexpr int kKeyCount = 512;

    // The current world's input.
    [[nodiscard]] static Input& Current();

    // --- read by the game during a frame ---
    [[nodiscard]] Vector2 PointerPosition() const { return _pointer; }
    [[nodiscard]] bool GetMouseButtonDown(int button) const { return Valid(button) && _buttonDown[button]; }
    [[nodiscard]] bool GetMouseButton(int button) const { return Valid(button) && _buttonHeld[button]; }
    [[nodiscard]] bool GetMouseButtonUp(int button) const { return Valid(button) && _buttonUp[button]; }
    // Wheel movement this frame (y positive away from the user).
    [[nodiscard]] Vector2 ScrollDelta() const { return _scroll; }
    [[nodiscard]] const std::vector<Touch>& Touches() const { return _touches; }
    [[nodiscard]] int TouchCount() const { return int(_touches.size()); }
    [[nodiscard]] bool GetKey(KeyCode key) const;
    [[nodiscard]] bool GetKeyDown(KeyCode key) const;
    [[nodiscard]] bool GetKeyUp(KeyCode key) const;
    // Whether the key is held, also while a text field has the keyboard (for the field).
    [[nodiscard]] bool GetKeyUnmasked(KeyCode key) const;
    // Key presses of this frame in order, with auto-repeats (for text editing).
    [[nodiscard]] const std::vector<KeyCode>& KeyPresses() const { return _keyPresses; }
    // Text typed this frame (UTF-8).
    [[nodiscard]] const std::string& TypedText() const { return _typedText; }

    // --- queued by the device layer or a test between frames ---
    void QueuePointerMove(Vector2 position);
    void QueueButton(int button, bool down);
    void QueueScroll(Vector2 delta);
    void QueueKey(KeyCode key, bool down, bool repeat = false);
    void QueueText(std::string text);
    void QueueTouch(int fingerId, TouchPhase phase, Vector2 position);
    // Releases everything held (window focus lost).
    void QueueReleaseAll();

    // Applies the queued events: called by the world at the start of each frame.
    void BeginFrame();

    // --- text focus, set by the text field that is being edited ---
    // owner has the keyboard from now on.
    void SetTextFocus(const void* owner) { _textFocus = owner; }
    // owner gives the keyboard back; nothing when another owner has taken it meanwhile.
    void ClearTextFocus(const void* owner);
    [[nodiscard]] bool HasTextFocus() const { return _textFocus != nullptr; }

private:
    enum class EventKind { Pointer, Button, Scroll, Key, Text, Touch, ReleaseAll };
    struct Event {
        EventKind kind;
        int code { 0 };
        bool down { false };
        bool repeat { false };
        Vector2 position;
        TouchPhase phase { TouchPhase::Began };
        std::string text;
    };
    static bool Valid(int button) { return button >= 0 && button < kButtonCount; }
    // Whether the game may see key `code` now (text focus).
    [[nodiscard]] bool SeesKey(int code) const { return !_textFocus && !_keyMasked[code]; }
    void ApplyTouch(const Event& event);
    void ApplyButton(int button, bool down);

    std::vector<Event> _queue;
    Vector2 _pointer;
    Vector2 _scroll;
    std::array<bool, kButtonCount> _buttonDown {}, _buttonHeld {}, _buttonUp {};
    std::bitset<kKeyCount> _keyHeld, _keyDown, _keyUp;
    // Keys that went down while a text field had the keyboard and are not yet released.
    std::bitset<kKeyCount> _keyMasked;
    const void* _textFocus { nullptr };
    std::vector<KeyCode> _keyPresses;
    std::string _typedText;
    std::vector<Touch> _touches;
    int _primaryFinger { -1 };
};

} // namespace qx5
