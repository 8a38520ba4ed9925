#include "model/qx5_number.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

// Digits kept from the text; more than any float needs to round correctly, since a dropped
// non-zero digit still leaves a sticky 1 behind.
constexpr int MaxDigits = 120;
// Exponent digits stop counting here; anything this large is out of range either way.
constexpr long long ExponentSaturation = 1'000'000;

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsWhite(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back()))
        text.remove_suffix(1);
    return text;
}

// The words the invariant culture writes for the special values, matched exactly.
std::optional<float> ParseWord(std::string_view text)
{
    text = Trim(text);
    if (text == "Infinity")
        return std::numeric_limits<float>::infinity();
    if (text == "-Infinity")
        return -std::numeric_limits<float>::infinity();
    if (text == "NaN")
        return std::numeric_limits<float>::quiet_NaN();
    return std::nullopt;
}

// The significant digits of a number text and the power of ten that scales them.
struct Decimal {
    char digits[MaxDigits + 1];
    int count { 0 };
    long long scale { 0 }; // value = digits * 10^scale
    bool negative { false };
};

// Reads the numeric form; none when any character is left over.
std::optional<Decimal> ReadDecimal(std::string_view text)
{
    const char* p = text.data();
    const char* end = p + text.size();
    Decimal number;
    while (p < end && IsWhite(*p))
        ++p;
    if (p < end && (*p == '+' || *p == '-'))
        number.negative = *p++ == '-';

    bool anyDigit = false;
    bool inFraction = false;
    bool sticky = false;
    for (; p < end; ++p) {
        const char c = *p;
        if (IsDigit(c)) {
            anyDigit = true;
            if (number.count == 0 && c == '0') {
                number.scale -= inFraction;
            } else if (number.count < MaxDigits) {
                number.digits[number.count++] = c;
                number.scale -= inFraction;
            } else {
                sticky |= c != '0';
                number.scale += !inFraction;
            }
        } else if (c == '.' && !inFraction) {
            inFraction = true;
        } else if (c == ',' && anyDigit && !inFraction) {
            // Group separators are taken anywhere in the whole part once a digit was seen.
        } else {
            break;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    if (sticky) {
        number.digits[number.count++] = '1';
        number.scale -= 1;
    }

    if (p < end && (*p == 'e' || *p == 'E')) {
        const char* exponentStart = p++;
        bool negativeExponent = false;
        if (p < end && (*p == '+' || *p == '-'))
            negativeExponent = *p++ == '-';
        if (p < end && IsDigit(*p)) {
            long long exponent = 0;
            for (; p < end && IsDigit(*p); ++p)
                exponent = std::min(exponent * 10 + (*p - '0'), ExponentSaturation);
            number.scale += negativeExponent ? -exponent : exponent;
        } else {
            p = exponentStart; // "1e" and "1e+" leave the 'e' unread, so the text fails
        }
    }
    while (p < end && IsWhite(*p))
        ++p;
    if (p != end)
        return std::nullopt;
    return number;
}

// Rounds the decimal to the nearest float; none beyond the float range, zero below it.
std::optional<float> ToFloat(const Decimal& number)
{
    const float zero = number.negative ? -0.0f : 0.0f;
    if (number.count == 0)
        return zero;
    const long long leadingExponent = number.scale + number.count - 1;
    if (leadingExponent > 39)
        return std::nullopt;
    if (leadingExponent < -46)
        return zero;

    char buffer[MaxDigits + 16];
    char* out = buffer;
    if (number.negative)
        *out++ = '-';
    for (int i = 0; i < number.count; ++i)
        *out++ = number.digits[i];
    *out++ = 'e';
    out = std::to_chars(out, buffer + sizeof buffer, number.scale).ptr;

    float value = 0;
    const auto [last, error] = std::from_chars(buffer, out, value);
    if (error == std::errc::result_out_of_range)
        return leadingExponent < 0 ? std::optional<float>(zero) : std::nullopt;
    if (error != std::errc() || last != out || std::isinf(value))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<float> QX5_Number::Parse(std::string_view text)
{
    if (std::optional<Decimal> number = ReadDecimal(text))
        return ToFloat(*number);
    return ParseWord(text);
}
