#include "key_code.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace qx5 {
namespace {

// A plain array: deducing a std::array of this many rows goes past some compilers' limits.
constexpr KeyName kKeyNames[] = {
#define QX5_KEY_ROW(name, code) KeyName { #name, KeyCode::name },
    QX5_KEY_CODES(QX5_KEY_ROW)
#undef QX5_KEY_ROW
};

// The table is searched by code with a binary search, which needs this order.
static_assert(std::ranges::is_sorted(kKeyNames, {}, &KeyName::code));

} // namespace

std::span<const KeyName> AllKeyNames() { return kKeyNames; }

std::optional<KeyCode> KeyCodeFromName(std::string_view name)
{
    static const auto byName = [] {
        std::unordered_map<std::string_view, KeyCode> map;
        for (const auto& key : kKeyNames)
            map.emplace(key.name, key.code);
        return map;
    }();
    auto found = byName.find(name);
    if (found == byName.end())
        return std::nullopt;
    return found->second;
}

std::string_view KeyCodeName(KeyCode code)
{
    // lower_bound lands on the first row of a shared code, which is the name it prints as.
    auto row = std::ranges::lower_bound(kKeyNames, code, {}, &KeyName::code);
    if (row == std::end(kKeyNames) || row->code != code)
        return {};
    return row->name;
}

} // namespace qx5
