/*
 * Converts channels to names and back through one table indexed by the enumerator's value.
 */
#include "shell/target_channel.h"

#include <array>

namespace {
// Must keep the enumeration's order: index 2 is XIAOMI both ways.
constexpr std::array<std::string_view, 8> kNames { "HUAWEI", "VIVO", "XIAOMI", "TENCENT", "OPPO", "SANLIULING", "BAIDU", "ALI" };
}

std::string_view TargetChannelName(TargetChannel channel)
{
    // A negative value wraps to a huge index and fails the same range check.
    const auto index = std::size_t(std::int32_t(channel));
    return index < kNames.size() ? kNames[index] : std::string_view();
}

std::optional<TargetChannel> TargetChannelFromName(std::string_view name)
{
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name)
            return TargetChannel(std::int32_t(i));
    return std::nullopt;
}
