#include "instructions/qx5_number_format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int SignificantDigits = 7;
constexpr std::uint64_t TenToThe7 = 10'000'000;
constexpr std::uint64_t TenToThe8 = 100'000'000;

// Up to 7 significant digits of a positive finite value and the decimal exponent of the first.
struct Digits {
    char digits[SignificantDigits];
    int count { 0 };
    int exponent { 0 };
};

void SetFromInteger(Digits& out, std::uint64_t sevenDigits, int unitExponent)
{
    if (sevenDigits == TenToThe7) { // 9999999.5 rounds up to 10000000
        sevenDigits /= 10;
        ++unitExponent;
    }
    for (int i = SignificantDigits - 1; i >= 0; --i) {
        out.digits[i] = char('0' + sevenDigits % 10);
        sevenDigits /= 10;
    }
    out.count = SignificantDigits;
    out.exponent = unitExponent + SignificantDigits - 1;
}

// The float's exact value when it has exactly 8 significant digits ending in 5, the one case in
// which rounding ties away from zero differs from the correctly rounded digits' ties to even.
// Gives the 8 digits as an integer and the power of ten of its last digit.
bool ExactEighthDigitTie(float magnitude, std::uint64_t& eightDigits, int& unitExponent)
{
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(magnitude);
    const std::uint32_t biased = bits >> 23;
    std::uint64_t mantissa = bits & 0x7FFFFF;
    int binaryExponent = -149;
    if (biased != 0) {
        mantissa |= 0x800000;
        binaryExponent = int(biased) - 150;
    }
    const int trailing = std::countr_zero(mantissa);
    mantissa >>= trailing;
    binaryExponent += trailing;

    if (binaryExponent < 0) {
        // m / 2^p = m * 5^p / 10^p; m * 5^p is odd and ends in 5, and has 9 or more digits
        // once p passes 11.
        const int p = -binaryExponent;
        if (p > 11)
            return false;
        std::uint64_t n = mantissa;
        for (int i = 0; i < p; ++i)
            n *= 5;
        eightDigits = n;
        unitExponent = -p;
    } else {
        // A whole number ends in 5 only when odd, that is when its odd part is the whole
        // 24-bit mantissa; anything shifted left is even.
        if (binaryExponent > 0 || mantissa % 10 != 5)
            return false;
        eightDigits = mantissa;
        unitExponent = 0;
    }
    return eightDigits >= TenToThe7 && eightDigits < TenToThe8;
}

Digits RoundToSevenDigits(float magnitude)
{
    Digits out;
    std::uint64_t eightDigits = 0;
    int unitExponent = 0;
    if (ExactEighthDigitTie(magnitude, eightDigits, unitExponent)) {
        SetFromInteger(out, (eightDigits + 5) / 10, unitExponent + 1);
        return out;
    }
    // Correctly rounded "d.dddddde+XX"; away from a tie it is what rounding half up gives.
    char scientific[24];
    const char* end = std::to_chars(scientific, scientific + sizeof scientific, magnitude, std::chars_format::scientific, SignificantDigits - 1).ptr;
    out.digits[0] = scientific[0];
    std::memcpy(out.digits + 1, scientific + 2, SignificantDigits - 1);
    out.count = SignificantDigits;
    // "e", a sign that from_chars does not take, then the digits.
    const char* sign = scientific + SignificantDigits + 2;
    std::from_chars(sign + 1, end, out.exponent);
    if (*sign == '-')
        out.exponent = -out.exponent;
    return out;
}

char* WriteExponent(char* out, int exponent)
{
    *out++ = 'E';
    *out++ = exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(exponent);
    if (magnitude < 10)
        *out++ = '0';
    return std::to_chars(out, out + 3, magnitude).ptr;
}

char* WriteGeneral(char* out, const Digits& number)
{
    const int count = number.count;
    const int exponent = number.exponent;
    if (exponent >= SignificantDigits || exponent < -4) {
        *out++ = number.digits[0];
        if (count > 1) {
            *out++ = '.';
            out = std::copy_n(number.digits + 1, count - 1, out);
        }
        return WriteExponent(out, exponent);
    }
    if (exponent < 0) {
        *out++ = '0';
        *out++ = '.';
        out = std::fill_n(out, -exponent - 1, '0');
        return std::copy_n(number.digits, count, out);
    }
    const int whole = exponent + 1;
    out = std::copy_n(number.digits, std::min(count, whole), out);
    if (count <= whole)
        return std::fill_n(out, whole - count, '0');
    *out++ = '.';
    return std::copy_n(number.digits + whole, count - whole, out);
}

} // namespace

std::string_view QX5_NumberFormat::Format(float value, std::span<char, MaxLength> out)
{
    char* begin = out.data();
    auto written = [begin](const char* text) {
        const std::size_t length = std::strlen(text);
        std::memcpy(begin, text, length);
        return std::string_view(begin, length);
    };
    if (std::isnan(value))
        return written("NaN");
    if (std::isinf(value))
        return written(value > 0 ? "Infinity" : "-Infinity");
    if (value == 0) // negative zero too
        return written("0");

    char* cursor = begin;
    if (value < 0)
        *cursor++ = '-';
    Digits number = RoundToSevenDigits(std::fabs(value));
    while (number.count > 1 && number.digits[number.count - 1] == '0')
        --number.count;
    cursor = WriteGeneral(cursor, number);
    return std::string_view(begin, std::size_t(cursor - begin));
}

std::string QX5_NumberFormat::Format(float value)
{
    char buffer[MaxLength];
    return std::string(Format(value, std::span<char, MaxLength>(buffer)));
}
