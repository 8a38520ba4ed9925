#pragma once
// What the save and load menu tells the player after a save, a load or a deletion: short and
// friendly, in the player's words. Every text is in the one table of the .cpp, so a translation
// can replace them in one place.
#include <string_view>
#include <system_error>

enum class QX5_SaveLoadMessage {
    Saved,           // the program was written
    NameNeeded,      // the name had no letter or digit left once cleaned
    NoRoom,          // the disk is full
    Locked,          // the folder may not be written
    NotSaved,        // any other failed save
    NotOpened,       // a file that could not be read or is not a program
    TooBig,          // a program with more blocks than a program may hold
    BlocksMissing,   // a program loaded without some blocks this game does not have
    NotDeleted,      // a deletion that failed
};

// The English text of message.
[[nodiscard]] std::string_view QX5_SaveLoadMessageText(QX5_SaveLoadMessage message);
// Whether message tells of something that went wrong (shown in a warning colour).
[[nodiscard]] bool QX5_SaveLoadMessageIsProblem(QX5_SaveLoadMessage message);
// The message for a save that failed with the system's error.
[[nodiscard]] QX5_SaveLoadMessage QX5_SaveFailureMessage(std::error_code error);
