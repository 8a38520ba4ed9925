#include "persistence/qx5_block_xml_utils.h"

#include "model/qx5_number.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

// The most characters one coordinate takes: a sign, the 39 integer digits of the largest
// float, the point and one decimal.
constexpr size_t kMaxCoordinateLength = 42;

// Halves round away from zero (0.25 gives 0.3), as the invariant culture's fixed format
// does, from the float's exact value: here read from its full decimal expansion, which only
// values too large for RoundedTenths need.
char* OneDecimalFromExpansion(char* at, float value)
{
    char buffer[160];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(double(value)), std::chars_format::fixed, 64);
    if (error != std::errc {})
        return std::copy_n("0.0", 3, at);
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
        *at++ = '-';
    return std::copy(digits.begin(), digits.end(), at);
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

// Writes the coordinate at `at`, which has room for kMaxCoordinateLength characters; returns
// the end.
char* OneDecimal(char* at, float value)
{
    // The invariant culture's words, which StringToFloat reads back.
    if (std::isnan(value))
        return std::copy_n("NaN", 3, at);
    if (std::isinf(value))
        return value > 0 ? std::copy_n("Infinity", 8, at) : std::copy_n("-Infinity", 9, at);
    std::optional<std::uint64_t> tenths = RoundedTenths(value);
    if (!tenths)
        return OneDecimalFromExpansion(at, value);
    // A tiny negative value would round to "-0.0", which reads the same and only looks odd.
    if (std::signbit(value) && *tenths != 0)
        *at++ = '-';
    at = std::to_chars(at, at + kMaxCoordinateLength, *tenths / 10).ptr;
    *at++ = '.';
    *at++ = char('0' + *tenths % 10);
    return at;
}

// The division below must round once, in single precision.
static_assert(FLT_EVAL_METHOD == 0, "float arithmetic must not use wider intermediates");

constexpr float kPowersOfTen[] = { 1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f };
constexpr int kMaxShortDigits = 7;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The shape positions are written in, read without the full number rule: leading spaces, an
// optional '-', then digits with at most one point, seven digits at most. Such digits are an
// integer below 2^24 and the power of ten is at most 10^7, both exact in a float, so their
// IEEE quotient is the exact decimal rounded once to nearest, the float the full rule gives.
// None for any other text.
std::optional<float> ParseShortDecimal(std::string_view text)
{
    const char* at = text.data();
    const char* end = at + text.size();
    while (at < end && *at == ' ')
        ++at;
    bool negative = at < end && *at == '-';
    at += negative ? 1 : 0;
    // Digits before and after the point in two plain loops: a position is read per block. Too
    // many digits may wrap the sum, which is then refused by their count.
    std::uint32_t digits = 0;
    const char* whole = at;
    while (at < end && IsDigit(*at))
        digits = digits * 10 + std::uint32_t(*at++ - '0');
    int count = int(at - whole);
    int fractionDigits = 0;
    if (at < end && *at == '.') {
        const char* fraction = ++at;
        while (at < end && IsDigit(*at))
            digits = digits * 10 + std::uint32_t(*at++ - '0');
        fractionDigits = int(at - fraction);
        count += fractionDigits;
    }
    if (at != end || count == 0 || count > kMaxShortDigits)
        return std::nullopt;
    float value = float(digits) / kPowersOfTen[fractionDigits];
    return negative ? -value : value;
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
    if (std::optional<float> value = ParseShortDecimal(stringValue))
        return *value;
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
    char text[3 * kMaxCoordinateLength + 6];
    char* at = text;
    *at++ = '(';
    at = OneDecimal(at, value.x);
    at = std::copy_n(", ", 2, at);
    at = OneDecimal(at, value.y);
    at = std::copy_n(", ", 2, at);
    at = OneDecimal(at, value.z);
    *at++ = ')';
    out.append(text, at);
}
