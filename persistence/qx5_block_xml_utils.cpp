#include "persistence/qx5_block_xml_utils.h"

#include "model/qx5_number.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

// Halves round away from zero (0.25 gives 0.3), as the invariant culture's fixed format
// does, from the float's exact value: here read from its full decimal expansion, which only
// values too large for RoundedTenths need.
void AppendOneDecimalFromExpansion(std::string& out, float value)
{
    char buffer[160];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(double(value)), std::chars_format::fixed, 64);
    if (error != std::errc {}) {
        out += "0.0";
        return;
    }
    std::string_view exact(buffer, size_t(end - buffer));
    size_t point = exact.find('.');
    std::string digits(exact.substr(0, point + 2)); // integer part, point, first decimal
    if (exact[point + 2] >= '5') {
        size_t i = digits.size();
        while (i-- > 0) {
            if (digits[i] == '.')
                continue;
            if (digits[i] != '9') {
                ++digits[i];
                break;
            }
            digits[i] = '0';
            if (i == 0)
                digits.insert(digits.begin(), '1');
        }
    }
    // A tiny negative value would round to "-0.0", which reads the same and only looks odd.
    if (std::signbit(value) && digits.find_first_not_of("0.") != std::string::npos)
        out += '-';
    out += digits;
}

// Tenths of |value| rounded as above, when they fit in 64 bits. A float times 10 is exact in a
// double (24 + 4 significant bits), so its whole part and remainder are exact too.
std::optional<std::uint64_t> RoundedTenths(float value)
{
    double tenths = std::fabs(double(value)) * 10.0;
    if (!(tenths < 1e18))
        return std::nullopt;
    double whole = std::floor(tenths);
    return std::uint64_t(whole) + (tenths - whole >= 0.5 ? 1 : 0);
}

void AppendOneDecimal(std::string& out, float value)
{
    // The invariant culture's words, which StringToFloat reads back.
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "Infinity" : "-Infinity";
        return;
    }
    std::optional<std::uint64_t> tenths = RoundedTenths(value);
    if (!tenths) {
        AppendOneDecimalFromExpansion(out, value);
        return;
    }
    // A tiny negative value would round to "-0.0", which reads the same and only looks odd.
    if (std::signbit(value) && *tenths != 0)
        out += '-';
    char buffer[24];
    char* end = std::to_chars(buffer, buffer + sizeof buffer, *tenths / 10).ptr;
    *end++ = '.';
    *end++ = char('0' + *tenths % 10);
    out.append(buffer, end);
}

} // namespace

qx5::Vector3 QX5_BlockXMLUtils::StringToVector3(std::string_view stringValue)
{
    while (!stringValue.empty() && stringValue.front() == '(')
        stringValue.remove_prefix(1);
    while (!stringValue.empty() && stringValue.back() == ')')
        stringValue.remove_suffix(1);
    float parts[3] {};
    for (float& part : parts) {
        size_t comma = stringValue.find(',');
        part = StringToFloat(stringValue.substr(0, comma));
        if (comma == std::string_view::npos)
            break;
        stringValue.remove_prefix(comma + 1);
    }
    return { parts[0], parts[1], parts[2] };
}

float QX5_BlockXMLUtils::StringToFloat(std::string_view stringValue)
{
    return QX5_Number::Parse(stringValue).value_or(0.0f);
}

std::string QX5_BlockXMLUtils::Vector3ToString(qx5::Vector3 value)
{
    std::string out;
    AppendVector3(out, value);
    return out;
}

void QX5_BlockXMLUtils::AppendVector3(std::string& out, qx5::Vector3 value)
{
    out += '(';
    AppendOneDecimal(out, value.x);
    out += ", ";
    AppendOneDecimal(out, value.y);
    out += ", ";
    AppendOneDecimal(out, value.z);
    out += ')';
}
