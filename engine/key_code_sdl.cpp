// SDL2 keycodes to our key codes.
// Implements: every key of a PC keyboard (ASCII keys, keypad, navigation, F1..F15, locks,
// modifiers, the menu keys). Not yet: keys of other layouts that produce non-ASCII characters
// (SDL reports those as their Unicode code point; the table has no names for them).
#include "key_code.h"

#include <SDL2/SDL_keycode.h>

#include <unordered_map>

namespace qx5 {
namespace {

// Keys whose SDL keycode is not their ASCII character (SDL derives these from scan codes).
const std::unordered_map<int, KeyCode>& ScanCodeKeys()
{
    static const std::unordered_map<int, KeyCode> keys {
        { SDLK_CLEAR, KeyCode::Clear },
        { SDLK_PAUSE, KeyCode::Pause },
        { SDLK_KP_0, KeyCode::Keypad0 },
        { SDLK_KP_1, KeyCode::Keypad1 },
        { SDLK_KP_2, KeyCode::Keypad2 },
        { SDLK_KP_3, KeyCode::Keypad3 },
        { SDLK_KP_4, KeyCode::Keypad4 },
        { SDLK_KP_5, KeyCode::Keypad5 },
        { SDLK_KP_6, KeyCode::Keypad6 },
        { SDLK_KP_7, KeyCode::Keypad7 },
        { SDLK_KP_8, KeyCode::Keypad8 },
        { SDLK_KP_9, KeyCode::Keypad9 },
        { SDLK_KP_PERIOD, KeyCode::KeypadPeriod },
        { SDLK_KP_DIVIDE, KeyCode::KeypadDivide },
        { SDLK_KP_MULTIPLY, KeyCode::KeypadMultiply },
        { SDLK_KP_MINUS, KeyCode::KeypadMinus },
        { SDLK_KP_PLUS, KeyCode::KeypadPlus },
        { SDLK_KP_ENTER, KeyCode::KeypadEnter },
        { SDLK_KP_EQUALS, KeyCode::KeypadEquals },
        { SDLK_UP, KeyCode::UpArrow },
        { SDLK_DOWN, KeyCode::DownArrow },
        { SDLK_RIGHT, KeyCode::RightArrow },
        { SDLK_LEFT, KeyCode::LeftArrow },
        { SDLK_INSERT, KeyCode::Insert },
        { SDLK_HOME, KeyCode::Home },
        { SDLK_END, KeyCode::End },
        { SDLK_PAGEUP, KeyCode::PageUp },
        { SDLK_PAGEDOWN, KeyCode::PageDown },
        { SDLK_F1, KeyCode::F1 },
        { SDLK_F2, KeyCode::F2 },
        { SDLK_F3, KeyCode::F3 },
        { SDLK_F4, KeyCode::F4 },
        { SDLK_F5, KeyCode::F5 },
        { SDLK_F6, KeyCode::F6 },
        { SDLK_F7, KeyCode::F7 },
        { SDLK_F8, KeyCode::F8 },
        { SDLK_F9, KeyCode::F9 },
        { SDLK_F10, KeyCode::F10 },
        { SDLK_F11, KeyCode::F11 },
        { SDLK_F12, KeyCode::F12 },
        { SDLK_F13, KeyCode::F13 },
        { SDLK_F14, KeyCode::F14 },
        { SDLK_F15, KeyCode::F15 },
        { SDLK_NUMLOCKCLEAR, KeyCode::Numlock },
        { SDLK_CAPSLOCK, KeyCode::CapsLock },
        { SDLK_SCROLLLOCK, KeyCode::ScrollLock },
        { SDLK_RSHIFT, KeyCode::RightShift },
        { SDLK_LSHIFT, KeyCode::LeftShift },
        { SDLK_RCTRL, KeyCode::RightControl },
        { SDLK_LCTRL, KeyCode::LeftControl },
        { SDLK_RALT, KeyCode::RightAlt },
        { SDLK_LALT, KeyCode::LeftAlt },
        // The GUI keys of a PC keyboard are the Windows keys; Command is the Mac name.
        { SDLK_LGUI, KeyCode::LeftWindows },
        { SDLK_RGUI, KeyCode::RightWindows },
        { SDLK_MODE, KeyCode::AltGr },
        { SDLK_HELP, KeyCode::Help },
        { SDLK_PRINTSCREEN, KeyCode::Print },
        { SDLK_SYSREQ, KeyCode::SysReq },
        // A PC keyboard's context-menu key is SDL's "application" key.
        { SDLK_APPLICATION, KeyCode::Menu },
        { SDLK_MENU, KeyCode::Menu },
    };
    return keys;
}

} // namespace

std::optional<KeyCode> KeyCodeFromSdl(int sdlKeycode)
{
    // SDL's keycode of a character key is its unshifted ASCII character (lower-case letters),
    // which is also our code for it.
    if (sdlKeycode > 0 && sdlKeycode < 128) {
        auto code = static_cast<KeyCode>(sdlKeycode);
        if (!KeyCodeName(code).empty())
            return code;
        return std::nullopt;
    }
    const auto& keys = ScanCodeKeys();
    auto found = keys.find(sdlKeycode);
    if (found == keys.end())
        return std::nullopt;
    return found->second;
}

} // namespace qx5
