/*
 * Computes each operation's result as text from its operands. Mixed-type operations first look at
 * isText to choose between a text rule and float arithmetic, and numeric results go through the
 * number format. The functions keep no state, but Random draws from the engine's generator, so
 * equal inputs can give different results and its result must not be cached by input.
 */
#include "instructions/qx5_operation_rules.h"

#include "engine/random.h"
#include "instructions/qx5_number_format.h"

#include <algorithm>
#include <cmath>

namespace {

bool IsTrue(std::string_view text) { return QX5_NumberFormat::IsTrue(text); }
std::string Logic(bool value) { return QX5_NumberFormat::FormatBool(value); }
bool EitherText(const QX5_InputValues& a, const QX5_InputValues& b) { return a.isText || b.isText; }
// UTF-8 continuation bytes have the form 10xxxxxx, so the top two bits identify them.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Code points in reverse order (each one's bytes kept in order, so the text stays UTF-8).
std::string ReverseCodePoints(std::string_view text)
{
    std::string reversed;
    reversed.reserve(text.size());
    std::size_t end = text.size();
    while (end > 0) {
        // Steps back from the last byte to the code point's lead byte. For "aé" (61 C3 A9) it
        // appends C3 A9, then 61, giving "éa". The start > 0 test ends the walk when the text
        // begins with a continuation byte.
        std::size_t start = end - 1;
        while (start > 0 && IsContinuationByte(text[start]))
            --start;
        reversed.append(text.substr(start, end - start));
        end = start;
    }
    return reversed;
}

} // namespace

std::string QX5_OperationRules::And(std::string_view a, std::string_view b) { return Logic(IsTrue(a) && IsTrue(b)); }
std::string QX5_OperationRules::Nand(std::string_view a, std::string_view b) { return Logic(!(IsTrue(a) && IsTrue(b))); }
std::string QX5_OperationRules::Or(std::string_view a, std::string_view b) { return Logic(IsTrue(a) || IsTrue(b)); }
std::string QX5_OperationRules::Nor(std::string_view a, std::string_view b) { return Logic(!(IsTrue(a) || IsTrue(b))); }
std::string QX5_OperationRules::Xor(std::string_view a, std::string_view b) { return Logic(IsTrue(a) != IsTrue(b)); }
std::string QX5_OperationRules::Xnor(std::string_view a, std::string_view b) { return Logic(IsTrue(a) == IsTrue(b)); }

std::string QX5_OperationRules::Sum(const QX5_InputValues& a, const QX5_InputValues& b)
{
    if (EitherText(a, b))
        return a.stringValue + b.stringValue;
    return QX5_NumberFormat::Format(a.floatValue + b.floatValue);
}

std::string QX5_OperationRules::Multiply(const QX5_InputValues& a, const QX5_InputValues& b)
{
    if (a.isText && !b.isText)
        return Repeat(a.stringValue, b.floatValue);
    if (!a.isText && b.isText)
        return Repeat(b.stringValue, a.floatValue);
    // Two texts also get here and multiply their float values.
    return QX5_NumberFormat::Format(a.floatValue * b.floatValue);
}

std::string QX5_OperationRules::BiggerThan(const QX5_InputValues& a, const QX5_InputValues& b)
{
    if (EitherText(a, b))
        return Logic(CharacterCount(a.stringValue) > CharacterCount(b.stringValue));
    return Logic(a.floatValue > b.floatValue);
}

std::string QX5_OperationRules::Equal(const QX5_InputValues& a, const QX5_InputValues& b)
{
    if (EitherText(a, b))
        return Logic(CharacterCount(a.stringValue) == CharacterCount(b.stringValue));
    return Logic(a.floatValue == b.floatValue);
}

std::string QX5_OperationRules::Not(const QX5_InputValues& a)
{
    // The exact texts are tested before isText: the number 1 gives "0" and not "-1", and "false"
    // gives "1" and not its reversal.
    if (IsTrue(a.stringValue))
        return "0";
    if (a.stringValue == "0" || a.stringValue == "false")
        return "1";
    if (a.isText)
        return ReverseCodePoints(a.stringValue);
    return QX5_NumberFormat::Format(-a.floatValue);
}

std::string QX5_OperationRules::Random(const QX5_InputValues& a, const QX5_InputValues& b)
{
    if (EitherText(a, b))
        return "0";
    return QX5_NumberFormat::Format(qx5::Random::Range(a.floatValue, b.floatValue));
}

std::size_t QX5_OperationRules::CharacterCount(std::string_view text)
{
    std::size_t count = 0;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        count += !IsContinuationByte(c);
        // A four-byte lead adds a second unit: "é" (C3 A9) counts 1, while F0 9F 98 80 counts 2.
        count += (byte & 0xF8) == 0xF0; // beyond the basic plane: a surrogate pair
    }
    return count;
}

std::string QX5_OperationRules::Repeat(std::string_view text, float count)
{
    // NaN, negative and fractions below one all truncate to no copy.
    if (!(count >= 1) || text.empty())
        return {};
    // Text made only of continuation bytes counts zero characters; the minimum of 1 prevents a
    // division by zero below.
    const std::size_t length = std::max<std::size_t>(1, CharacterCount(text));
    // Three characters allow 65536 / 3 = 21845 copies; text longer than the cap still gets one.
    const std::size_t fitting = std::max<std::size_t>(1, RepeatCapCharacters / length);
    const double wanted = std::trunc(double(count));
    // Compared as double before the cast, since converting a value too large for size_t, or
    // infinity, is undefined. A count of 2.9 gives 2 copies.
    const std::size_t copies = wanted >= double(fitting) ? fitting : std::size_t(wanted);
    std::string repeated;
    // Reserves bytes, not characters, so non-ASCII text may need more than the cap's number.
    repeated.reserve(copies * text.size());
    for (std::size_t i = 0; i < copies; ++i)
        repeated.append(text);
    return repeated;
}
