/*
 * Checks the table that ties key names to numeric codes: its size and order, lookups in both
 * directions, names that share a code, and inputs that must find nothing. A failed name lookup
 * gives an empty optional, a failed code lookup an empty string.
 */
#include "engine/key_code.h"

#include <gtest/gtest.h>

#include <string>

namespace qx5 {
namespace {

TEST(KeyCodeTable, HasEveryNameInAscendingCodeOrder)
{
    auto keys = AllKeyNames();
    // Stops the test on a wrong size, since front() and back() below need a table that is not
    // empty.
    ASSERT_EQ(keys.size(), 326u);
    EXPECT_EQ(keys.front().name, "None");
    EXPECT_EQ(keys.back().name, "Joystick8Button19");
    EXPECT_EQ(static_cast<int>(keys.back().code), 509);

    // Codes never go down; they repeat only for the two Command/Apple pairs, Command first.
    for (size_t i = 1; i < keys.size(); ++i) {
        SCOPED_TRACE(std::string(keys[i].name));
        ASSERT_LE(keys[i - 1].code, keys[i].code);
        if (keys[i - 1].code == keys[i].code) {
            std::string pair = std::string(keys[i - 1].name) + "/" + std::string(keys[i].name);
            EXPECT_TRUE(pair == "RightCommand/RightApple" || pair == "LeftCommand/LeftApple") << pair;
        }
    }
}

TEST(KeyCodeTable, NamesAndCodesAgree)
{
    struct Case {
        const char* name;
        int code;
    };
    // Joystick codes follow 350 + 20 * (joystick - 1) + button, so Joystick4Button7 is 350 + 60 +
    // 7 = 417.
    const Case cases[] {
        { "None", 0 }, { "Backspace", 8 }, { "Clear", 12 }, { "Return", 13 }, { "Space", 32 },
        { "Alpha0", 48 }, { "Alpha9", 57 }, { "At", 64 }, { "LeftBracket", 91 }, { "BackQuote", 96 },
        { "Delete", 127 }, { "Keypad0", 256 }, { "KeypadEquals", 272 }, { "UpArrow", 273 },
        { "PageDown", 281 }, { "F1", 282 }, { "F15", 296 }, { "Numlock", 300 }, { "AltGr", 313 },
        { "Help", 315 }, { "Menu", 319 }, { "Mouse0", 323 }, { "Mouse6", 329 },
        { "JoystickButton0", 330 }, { "JoystickButton19", 349 }, { "Joystick1Button0", 350 },
        { "Joystick4Button7", 417 }, { "Joystick8Button0", 490 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(KeyCodeFromName(c.name), static_cast<KeyCode>(c.code));
        EXPECT_EQ(KeyCodeName(static_cast<KeyCode>(c.code)), c.name);
    }
    for (int i = 0; i < 26; ++i) {
        std::string letter(1, char('A' + i));
        SCOPED_TRACE(letter);
        // Letters are named in upper case but carry the lower-case character code: "A" is 97 and
        // "Z" is 122.
        EXPECT_EQ(KeyCodeFromName(letter), static_cast<KeyCode>(97 + i));
        EXPECT_EQ(KeyCodeName(static_cast<KeyCode>(97 + i)), letter);
    }
}

TEST(KeyCodeTable, AliasesShareACodeAndPrintAsTheFirstName)
{
    EXPECT_EQ(KeyCodeFromName("RightCommand"), KeyCode::RightApple);
    EXPECT_EQ(KeyCodeFromName("RightApple"), static_cast<KeyCode>(309));
    EXPECT_EQ(KeyCodeFromName("LeftCommand"), KeyCode::LeftApple);
    EXPECT_EQ(KeyCodeFromName("LeftApple"), static_cast<KeyCode>(310));
    // Two names lead to one code, so the way back has to choose: the Command name, first in the
    // table, wins even when the code was written as RightApple.
    EXPECT_EQ(KeyCodeName(KeyCode::RightApple), "RightCommand");
    EXPECT_EQ(KeyCodeName(KeyCode::LeftApple), "LeftCommand");
}

TEST(KeyCodeTable, UnknownAndWrongCaseNamesAreNotFound)
{
    for (const char* name : { "", "a", "space", "SPACE", "F16", "Keypad10", "Joystick9Button0",
             "LeftMeta", "Return ", " Return", "NumLock" }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(KeyCodeFromName(name), std::nullopt);
    }
    // Codes in the gaps of the table have no name.
    for (int code : { 1, 14, 65, 90, 128, 255, 297, 314, 320, 510, -1 }) {
        // These sit just beside or between named codes: 297 follows F15 at 296, and 510 follows
        // the last code, 509. 65 and 90 are the upper-case characters, which letters do not use.
        SCOPED_TRACE(code);
        EXPECT_EQ(KeyCodeName(static_cast<KeyCode>(code)), "");
    }
}

} // namespace
} // namespace qx5
