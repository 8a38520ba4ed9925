/*
 * Keeps the key list in one place, as a macro that applies another macro to each name and code.
 * The KeyCode enum expands it here, and key_code.cpp expands it again into an array of KeyName
 * rows, so one new row reaches the enum, the name list and both lookups together. KeyCodeFromName
 * goes through a hash map built from that array on its first call, while KeyCodeName does a binary
 * search in the array itself. A row out of code order therefore stops the build at the
 * static_assert in key_code.cpp.
 */
#pragma once
// Every key the game knows, with the numbering its code files and key blocks use (the
// key dropdowns list these names, and a program stores the chosen name). Codes below 128 are
// the ASCII character of the key; 256 and up are keypad, navigation, function, modifier, mouse
// and joystick keys.
#include <optional>
#include <span>
#include <string_view>

namespace qx5 {

// The whole table, in ascending code order. Two codes carry two names each (RightCommand and
// RightApple, LeftCommand and LeftApple); the first of a pair is the one a code prints as.
#define QX5_KEY_CODES(KEY) \
    KEY(None, 0) KEY(Backspace, 8) KEY(Tab, 9) KEY(Clear, 12) KEY(Return, 13) KEY(Pause, 19) KEY(Escape, 27) \
    KEY(Space, 32) KEY(Exclaim, 33) KEY(DoubleQuote, 34) KEY(Hash, 35) KEY(Dollar, 36) KEY(Percent, 37) \
    KEY(Ampersand, 38) KEY(Quote, 39) KEY(LeftParen, 40) KEY(RightParen, 41) KEY(Asterisk, 42) KEY(Plus, 43) \
    KEY(Comma, 44) KEY(Minus, 45) KEY(Period, 46) KEY(Slash, 47) \
    KEY(Alpha0, 48) KEY(Alpha1, 49) KEY(Alpha2, 50) KEY(Alpha3, 51) KEY(Alpha4, 52) KEY(Alpha5, 53) \
    KEY(Alpha6, 54) KEY(Alpha7, 55) KEY(Alpha8, 56) KEY(Alpha9, 57) \
    KEY(Colon, 58) KEY(Semicolon, 59) KEY(Less, 60) KEY(Equals, 61) KEY(Greater, 62) KEY(Question, 63) \
    KEY(At, 64) \
    KEY(LeftBracket, 91) KEY(Backslash, 92) KEY(RightBracket, 93) KEY(Caret, 94) KEY(Underscore, 95) \
    KEY(BackQuote, 96) \
    KEY(A, 97) KEY(B, 98) KEY(C, 99) KEY(D, 100) KEY(E, 101) KEY(F, 102) KEY(G, 103) KEY(H, 104) KEY(I, 105) \
    KEY(J, 106) KEY(K, 107) KEY(L, 108) KEY(M, 109) KEY(N, 110) KEY(O, 111) KEY(P, 112) KEY(Q, 113) KEY(R, 114) \
    KEY(S, 115) KEY(T, 116) KEY(U, 117) KEY(V, 118) KEY(W, 119) KEY(X, 120) KEY(Y, 121) KEY(Z, 122) \
    KEY(LeftCurlyBracket, 123) KEY(Pipe, 124) KEY(RightCurlyBracket, 125) KEY(Tilde, 126) KEY(Delete, 127) \
    KEY(Keypad0, 256) KEY(Keypad1, 257) KEY(Keypad2, 258) KEY(Keypad3, 259) KEY(Keypad4, 260) \
    KEY(Keypad5, 261) KEY(Keypad6, 262) KEY(Keypad7, 263) KEY(Keypad8, 264) KEY(Keypad9, 265) \
    KEY(KeypadPeriod, 266) KEY(KeypadDivide, 267) KEY(KeypadMultiply, 268) KEY(KeypadMinus, 269) \
    KEY(KeypadPlus, 270) KEY(KeypadEnter, 271) KEY(KeypadEquals, 272) \
    KEY(UpArrow, 273) KEY(DownArrow, 274) KEY(RightArrow, 275) KEY(LeftArrow, 276) KEY(Insert, 277) \
    KEY(Home, 278) KEY(End, 279) KEY(PageUp, 280) KEY(PageDown, 281) \
    KEY(F1, 282) KEY(F2, 283) KEY(F3, 284) KEY(F4, 285) KEY(F5, 286) KEY(F6, 287) KEY(F7, 288) KEY(F8, 289) \
    KEY(F9, 290) KEY(F10, 291) KEY(F11, 292) KEY(F12, 293) KEY(F13, 294) KEY(F14, 295) KEY(F15, 296) \
    KEY(Numlock, 300) KEY(CapsLock, 301) KEY(ScrollLock, 302) KEY(RightShift, 303) KEY(LeftShift, 304) \
    KEY(RightControl, 305) KEY(LeftControl, 306) KEY(RightAlt, 307) KEY(LeftAlt, 308) KEY(RightCommand, 309) \
    KEY(RightApple, 309) KEY(LeftCommand, 310) KEY(LeftApple, 310) KEY(LeftWindows, 311) \
    KEY(RightWindows, 312) KEY(AltGr, 313) \
    KEY(Help, 315) KEY(Print, 316) KEY(SysReq, 317) KEY(Break, 318) KEY(Menu, 319) \
    KEY(Mouse0, 323) KEY(Mouse1, 324) KEY(Mouse2, 325) KEY(Mouse3, 326) KEY(Mouse4, 327) KEY(Mouse5, 328) \
    KEY(Mouse6, 329) \
    KEY(JoystickButton0, 330) KEY(JoystickButton1, 331) KEY(JoystickButton2, 332) \
    KEY(JoystickButton3, 333) KEY(JoystickButton4, 334) KEY(JoystickButton5, 335) \
    KEY(JoystickButton6, 336) KEY(JoystickButton7, 337) KEY(JoystickButton8, 338) \
    KEY(JoystickButton9, 339) KEY(JoystickButton10, 340) KEY(JoystickButton11, 341) \
    KEY(JoystickButton12, 342) KEY(JoystickButton13, 343) KEY(JoystickButton14, 344) \
    KEY(JoystickButton15, 345) KEY(JoystickButton16, 346) KEY(JoystickButton17, 347) \
    KEY(JoystickButton18, 348) KEY(JoystickButton19, 349) \
    KEY(Joystick1Button0, 350) KEY(Joystick1Button1, 351) KEY(Joystick1Button2, 352) \
    KEY(Joystick1Button3, 353) KEY(Joystick1Button4, 354) KEY(Joystick1Button5, 355) \
    KEY(Joystick1Button6, 356) KEY(Joystick1Button7, 357) KEY(Joystick1Button8, 358) \
    KEY(Joystick1Button9, 359) KEY(Joystick1Button10, 360) KEY(Joystick1Button11, 361) \
    KEY(Joystick1Button12, 362) KEY(Joystick1Button13, 363) KEY(Joystick1Button14, 364) \
    KEY(Joystick1Button15, 365) KEY(Joystick1Button16, 366) KEY(Joystick1Button17, 367) \
    KEY(Joystick1Button18, 368) KEY(Joystick1Button19, 369) \
    KEY(Joystick2Button0, 370) KEY(Joystick2Button1, 371) KEY(Joystick2Button2, 372) \
    KEY(Joystick2Button3, 373) KEY(Joystick2Button4, 374) KEY(Joystick2Button5, 375) \
    KEY(Joystick2Button6, 376) KEY(Joystick2Button7, 377) KEY(Joystick2Button8, 378) \
    KEY(Joystick2Button9, 379) KEY(Joystick2Button10, 380) KEY(Joystick2Button11, 381) \
    KEY(Joystick2Button12, 382) KEY(Joystick2Button13, 383) KEY(Joystick2Button14, 384) \
    KEY(Joystick2Button15, 385) KEY(Joystick2Button16, 386) KEY(Joystick2Button17, 387) \
    KEY(Joystick2Button18, 388) KEY(Joystick2Button19, 389) \
    KEY(Joystick3Button0, 390) KEY(Joystick3Button1, 391) KEY(Joystick3Button2, 392) \
    KEY(Joystick3Button3, 393) KEY(Joystick3Button4, 394) KEY(Joystick3Button5, 395) \
    KEY(Joystick3Button6, 396) KEY(Joystick3Button7, 397) KEY(Joystick3Button8, 398) \
    KEY(Joystick3Button9, 399) KEY(Joystick3Button10, 400) KEY(Joystick3Button11, 401) \
    KEY(Joystick3Button12, 402) KEY(Joystick3Button13, 403) KEY(Joystick3Button14, 404) \
    KEY(Joystick3Button15, 405) KEY(Joystick3Button16, 406) KEY(Joystick3Button17, 407) \
    KEY(Joystick3Button18, 408) KEY(Joystick3Button19, 409) \
    KEY(Joystick4Button0, 410) KEY(Joystick4Button1, 411) KEY(Joystick4Button2, 412) \
    KEY(Joystick4Button3, 413) KEY(Joystick4Button4, 414) KEY(Joystick4Button5, 415) \
    KEY(Joystick4Button6, 416) KEY(Joystick4Button7, 417) KEY(Joystick4Button8, 418) \
    KEY(Joystick4Button9, 419) KEY(Joystick4Button10, 420) KEY(Joystick4Button11, 421) \
    KEY(Joystick4Button12, 422) KEY(Joystick4Button13, 423) KEY(Joystick4Button14, 424) \
    KEY(Joystick4Button15, 425) KEY(Joystick4Button16, 426) KEY(Joystick4Button17, 427) \
    KEY(Joystick4Button18, 428) KEY(Joystick4Button19, 429) \
    KEY(Joystick5Button0, 430) KEY(Joystick5Button1, 431) KEY(Joystick5Button2, 432) \
    KEY(Joystick5Button3, 433) KEY(Joystick5Button4, 434) KEY(Joystick5Button5, 435) \
    KEY(Joystick5Button6, 436) KEY(Joystick5Button7, 437) KEY(Joystick5Button8, 438) \
    KEY(Joystick5Button9, 439) KEY(Joystick5Button10, 440) KEY(Joystick5Button11, 441) \
    KEY(Joystick5Button12, 442) KEY(Joystick5Button13, 443) KEY(Joystick5Button14, 444) \
    KEY(Joystick5Button15, 445) KEY(Joystick5Button16, 446) KEY(Joystick5Button17, 447) \
    KEY(Joystick5Button18, 448) KEY(Joystick5Button19, 449) \
    KEY(Joystick6Button0, 450) KEY(Joystick6Button1, 451) KEY(Joystick6Button2, 452) \
    KEY(Joystick6Button3, 453) KEY(Joystick6Button4, 454) KEY(Joystick6Button5, 455) \
    KEY(Joystick6Button6, 456) KEY(Joystick6Button7, 457) KEY(Joystick6Button8, 458) \
    KEY(Joystick6Button9, 459) KEY(Joystick6Button10, 460) KEY(Joystick6Button11, 461) \
    KEY(Joystick6Button12, 462) KEY(Joystick6Button13, 463) KEY(Joystick6Button14, 464) \
    KEY(Joystick6Button15, 465) KEY(Joystick6Button16, 466) KEY(Joystick6Button17, 467) \
    KEY(Joystick6Button18, 468) KEY(Joystick6Button19, 469) \
    KEY(Joystick7Button0, 470) KEY(Joystick7Button1, 471) KEY(Joystick7Button2, 472) \
    KEY(Joystick7Button3, 473) KEY(Joystick7Button4, 474) KEY(Joystick7Button5, 475) \
    KEY(Joystick7Button6, 476) KEY(Joystick7Button7, 477) KEY(Joystick7Button8, 478) \
    KEY(Joystick7Button9, 479) KEY(Joystick7Button10, 480) KEY(Joystick7Button11, 481) \
    KEY(Joystick7Button12, 482) KEY(Joystick7Button13, 483) KEY(Joystick7Button14, 484) \
    KEY(Joystick7Button15, 485) KEY(Joystick7Button16, 486) KEY(Joystick7Button17, 487) \
    KEY(Joystick7Button18, 488) KEY(Joystick7Button19, 489) \
    KEY(Joystick8Button0, 490) KEY(Joystick8Button1, 491) KEY(Joystick8Button2, 492) \
    KEY(Joystick8Button3, 493) KEY(Joystick8Button4, 494) KEY(Joystick8Button5, 495) \
    KEY(Joystick8Button6, 496) KEY(Joystick8Button7, 497) KEY(Joystick8Button8, 498) \
    KEY(Joystick8Button9, 499) KEY(Joystick8Button10, 500) KEY(Joystick8Button11, 501) \
    KEY(Joystick8Button12, 502) KEY(Joystick8Button13, 503) KEY(Joystick8Button14, 504) \
    KEY(Joystick8Button15, 505) KEY(Joystick8Button16, 506) KEY(Joystick8Button17, 507) \
    KEY(Joystick8Button18, 508) KEY(Joystick8Button19, 509)

// The underlying type is spelled out so that input.h can declare the enum without including this
// table; both declarations must name the same type. Input uses the codes as indexes into bitsets
// of Input::kKeyCount (512) bits. The highest row is 509, so only 510 and 511 are free above it: a
// row with code 512 or more would compile, but BeginFrame would drop its events and GetKey would
// return false. A cast can also produce a value that has no row, so code that takes a KeyCode
// cannot assume it has a name.
enum class KeyCode : int {
// Turns a row such as KEY(Tab, 9) into the enumerator "Tab = 9,". Two enumerators may share a
// value, so RightCommand and RightApple are both 309 and compare equal, but a switch cannot have a
// case for each. Two rows with the same name do not compile. The helper macro is undefined right
// after use so that it does not reach the files that include this header, while QX5_KEY_CODES
// stays defined because key_code.cpp needs it.
#define QX5_KEY_ENUMERATOR(name, code) name = code,
    // Several groups are evenly spaced, which gives a check when rows are edited. Button b of
    // numbered joystick n is 350 + 20 * (n - 1) + b, so Joystick3Button5 is 350 + 40 + 5 = 395,
    // and the buttons without a joystick number start at 330. Letters have their lowercase ASCII
    // codes: A is 97, and 65 to 90 have no rows, so an uppercase character must be lowered before
    // it is cast to a KeyCode.
    QX5_KEY_CODES(QX5_KEY_ENUMERATOR)
#undef QX5_KEY_ENUMERATOR
};

// One row of the key table.
struct KeyName {
    // Made from the enumerator's own spelling, so renaming a key also changes the text
    // KeyCodeFromName accepts, and names stored earlier are no longer found. The view refers to a
    // string literal, which lasts for the whole program; that is why the lookup map can use these
    // views as its keys without copying them.
    std::string_view name;
    // Not unique, so going from name to code and back can change the name: "RightApple" gives 309,
    // and 309 gives "RightCommand", the first row with that code. Swapping the two rows would
    // still pass the order check, since equal neighbours count as sorted, but would change the
    // name that is printed.
    KeyCode code;
};

// Every name with its code, in ascending code order (326 names; aliases share a code).
[[nodiscard]] std::span<const KeyName> AllKeyNames();

// The key with exactly this name (case-sensitive), or none.
[[nodiscard]] std::optional<KeyCode> KeyCodeFromName(std::string_view name);

// The first name of the code; empty for a value that is not in the table.
[[nodiscard]] std::string_view KeyCodeName(KeyCode code);

// The key of an SDL2 keycode (an SDL_Keycode value), for every key of a PC keyboard; none for
// keys the table has no name for. Implemented in key_code_sdl.cpp, the only SDL-aware part.
[[nodiscard]] std::optional<KeyCode> KeyCodeFromSdl(int sdlKeycode);

} // namespace qx5
