#pragma once
// Input state, sampled once per frame from the events the device layer (or a test) queued
// since the last frame. Positions are screen pixels, x to the right and y upwards.
// Pointer buttons: 0 primary, 1 secondary, 2 middle.
// Touches: the first finger down while no other is (the primary finger) also moves the pointer
// and holds button 0 until it lifts, so code that reads the pointer works with a finger too.
// A device layer that sends mouse events made from the same touches changes nothing by that.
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
    void ApplyTouch(const Event& event);
    void ApplyButton(int button, bool down);

    std::vector<Event> _queue;
    Vector2 _pointer;
    Vector2 _scroll;
    std::array<bool, kButtonCount> _buttonDown {}, _buttonHeld {}, _buttonUp {};
    std::bitset<kKeyCount> _keyHeld, _keyDown, _keyUp;
    std::vector<KeyCode> _keyPresses;
    std::string _typedText;
    std::vector<Touch> _touches;
    int _primaryFinger { -1 };
};

} // namespace qx5
