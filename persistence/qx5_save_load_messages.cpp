/*
 * Holds the menu's wording and decides which message a failed save gets. A system error goes
 * through QX5_SaveFailureMessage to a message, whose number is then the index of its row in one
 * table. A compile-time check keeps the rows in the enum's order, so the look-up needs no search.
 */
#include "persistence/qx5_save_load_messages.h"

#include <array>
#include <cerrno>

namespace {

struct MessageEntry {
    QX5_SaveLoadMessage message;
    std::string_view text;
};

// In the enum's order.
constexpr std::array kMessages {
    MessageEntry { QX5_SaveLoadMessage::Saved, "Saved" },
    MessageEntry { QX5_SaveLoadMessage::NameNeeded, "Type a name with letters or numbers." },
    MessageEntry { QX5_SaveLoadMessage::NoRoom, "Not saved: there is no room left." },
    MessageEntry { QX5_SaveLoadMessage::Locked, "Not saved: this folder is locked." },
    MessageEntry { QX5_SaveLoadMessage::NotSaved, "Not saved. Please try again." },
    MessageEntry { QX5_SaveLoadMessage::NotOpened, "This program could not be opened." },
    MessageEntry { QX5_SaveLoadMessage::TooBig, "This program is too big to open." },
    MessageEntry { QX5_SaveLoadMessage::BlocksMissing, "Opened, but some blocks are not in this game." },
    MessageEntry { QX5_SaveLoadMessage::NotDeleted, "Not deleted. Please try again." },
};

// With NoRoom (2) in row 1 the comparison 2 != 1 fails the build. The walk covers the rows, not
// the enum, so a value added at the enum's end needs its row added by hand.
constexpr bool InEnumOrder()
{
    for (size_t i = 0; i < kMessages.size(); ++i)
        if (size_t(kMessages[i].message) != i)
            return false;
    return true;
}
static_assert(InEnumOrder(), "the messages are looked up by their number");

} // namespace

std::string_view QX5_SaveLoadMessageText(QX5_SaveLoadMessage message)
{
    return kMessages[size_t(message)].text;
}

bool QX5_SaveLoadMessageIsProblem(QX5_SaveLoadMessage message)
{
    return message != QX5_SaveLoadMessage::Saved;
}

QX5_SaveLoadMessage QX5_SaveFailureMessage(std::error_code error)
{
    // std::errc has no name for a used-up disk quota, so that condition is built from EDQUOT
    // itself.
    if (error == std::errc::no_space_on_device || error == std::error_condition(EDQUOT, std::generic_category()))
        return QX5_SaveLoadMessage::NoRoom;
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted
        || error == std::errc::read_only_file_system)
        return QX5_SaveLoadMessage::Locked;
    return QX5_SaveLoadMessage::NotSaved;
}
