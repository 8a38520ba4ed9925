#pragma once
// The distribution channel of a build; the analytics SDK receives its channel name
// (Velkor::getChannelName).
#include <cstdint>
#include <optional>
#include <string_view>

enum class TargetChannel : std::int32_t { HUAWEI, VIVO, XIAOMI, TENCENT, OPPO, SANLIULING, BAIDU, ALI };

// The enumerator's own name ("HUAWEI", "SANLIULING"); empty for a value outside the enumeration.
[[nodiscard]] std::string_view TargetChannelName(TargetChannel channel);
// The channel of an enumerator name, matched exactly; none for anything else.
[[nodiscard]] std::optional<TargetChannel> TargetChannelFromName(std::string_view name);
