/*
 * Checks how KeyCodeFromSdl translates SDL keycodes into the engine's KeyCode, from one table of
 * inputs that must give a particular key and one list of inputs that must give none. It works on
 * the constants of SDL_keycode.h alone, so it needs no window and no started SDL.
 */
#include "engine/key_code.h"

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

namespace qx5 {
namespace {

TEST(KeyCodeFromSdl, MapsTheKeysOfAPcKeyboard)
{
    struct Case {
        const char* name;
        int sdl;
        KeyCode key;
    };
    // SDL gives a printable key its character value, so SDLK_a is 97, while a key such as an arrow
    // is its scancode with bit 30 set and cannot simply be cast. The rows take both kinds and the
    // ends of runs: SDL numbers keypad 0 after keypad 9 and leaves a gap between F12 and F13, so
    // one plain offset per run would fail here.
    const Case cases[] {
        { "a", SDLK_a, KeyCode::A },
        { "m", SDLK_m, KeyCode::M },
        { "z", SDLK_z, KeyCode::Z },
        { "0", SDLK_0, KeyCode::Alpha0 },
        { "9", SDLK_9, KeyCode::Alpha9 },
        { "space", SDLK_SPACE, KeyCode::Space },
        { "return", SDLK_RETURN, KeyCode::Return },
        { "escape", SDLK_ESCAPE, KeyCode::Escape },
        { "backspace", SDLK_BACKSPACE, KeyCode::Backspace },
        { "tab", SDLK_TAB, KeyCode::Tab },
        { "delete", SDLK_DELETE, KeyCode::Delete },
        { "minus", SDLK_MINUS, KeyCode::Minus },
        { "equals", SDLK_EQUALS, KeyCode::Equals },
        { "left bracket", SDLK_LEFTBRACKET, KeyCode::LeftBracket },
        { "backslash", SDLK_BACKSLASH, KeyCode::Backslash },
        { "semicolon", SDLK_SEMICOLON, KeyCode::Semicolon },
        { "quote", SDLK_QUOTE, KeyCode::Quote },
        { "comma", SDLK_COMMA, KeyCode::Comma },
        { "slash", SDLK_SLASH, KeyCode::Slash },
        { "back quote", SDLK_BACKQUOTE, KeyCode::BackQuote },
        { "up", SDLK_UP, KeyCode::UpArrow },
        { "down", SDLK_DOWN, KeyCode::DownArrow },
        { "left", SDLK_LEFT, KeyCode::LeftArrow },
        { "right", SDLK_RIGHT, KeyCode::RightArrow },
        { "insert", SDLK_INSERT, KeyCode::Insert },
        { "home", SDLK_HOME, KeyCode::Home },
        { "end", SDLK_END, KeyCode::End },
        { "page up", SDLK_PAGEUP, KeyCode::PageUp },
        { "page down", SDLK_PAGEDOWN, KeyCode::PageDown },
        { "keypad 0", SDLK_KP_0, KeyCode::Keypad0 },
        { "keypad 9", SDLK_KP_9, KeyCode::Keypad9 },
        { "keypad period", SDLK_KP_PERIOD, KeyCode::KeypadPeriod },
        { "keypad divide", SDLK_KP_DIVIDE, KeyCode::KeypadDivide },
        { "keypad multiply", SDLK_KP_MULTIPLY, KeyCode::KeypadMultiply },
        { "keypad minus", SDLK_KP_MINUS, KeyCode::KeypadMinus },
        { "keypad plus", SDLK_KP_PLUS, KeyCode::KeypadPlus },
        { "keypad enter", SDLK_KP_ENTER, KeyCode::KeypadEnter },
        { "F1", SDLK_F1, KeyCode::F1 },
        { "F12", SDLK_F12, KeyCode::F12 },
        { "F15", SDLK_F15, KeyCode::F15 },
        { "num lock", SDLK_NUMLOCKCLEAR, KeyCode::Numlock },
        { "caps lock", SDLK_CAPSLOCK, KeyCode::CapsLock },
        { "scroll lock", SDLK_SCROLLLOCK, KeyCode::ScrollLock },
        { "left shift", SDLK_LSHIFT, KeyCode::LeftShift },
        { "right shift", SDLK_RSHIFT, KeyCode::RightShift },
        { "left control", SDLK_LCTRL, KeyCode::LeftControl },
        { "right control", SDLK_RCTRL, KeyCode::RightControl },
        { "left alt", SDLK_LALT, KeyCode::LeftAlt },
        { "right alt", SDLK_RALT, KeyCode::RightAlt },
        { "left gui", SDLK_LGUI, KeyCode::LeftWindows },
        { "right gui", SDLK_RGUI, KeyCode::RightWindows },
        { "print screen", SDLK_PRINTSCREEN, KeyCode::Print },
        { "pause", SDLK_PAUSE, KeyCode::Pause },
        { "context menu", SDLK_APPLICATION, KeyCode::Menu },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // EXPECT rather than ASSERT lets the loop go on, so one run reports each wrong row under
        // its traced name.
        EXPECT_EQ(KeyCodeFromSdl(c.sdl), c.key);
    }
}

TEST(KeyCodeFromSdl, KeysWithoutANameAreNotMapped)
{
    // Upper-case letters are not SDL keycodes, and must not land on a code by accident.
    for (int sdl : { int(SDLK_UNKNOWN), int('A'), 1, 200, 0xE4, int(SDLK_VOLUMEUP), int(SDLK_AUDIOPLAY) }) {
        SCOPED_TRACE(sdl);
        // The answer must be an empty optional, not KeyCode::None, which would be a value and fail
        // this comparison. 'A' is 65: a translation that passed character values straight through
        // would return 65 here, a code without a key.
        EXPECT_EQ(KeyCodeFromSdl(sdl), std::nullopt);
    }
}

} // namespace
} // namespace qx5
