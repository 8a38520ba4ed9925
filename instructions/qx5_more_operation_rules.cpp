/*
 * Each rule computes on floatValue or stringValue and returns text: arithmetic goes through
 * Number(), comparisons through FormatBool(), and Join passes its texts on unformatted.
 */
#include "instructions/qx5_more_operation_rules.h"

#include "instructions/qx5_number_format.h"
#include "instructions/qx5_operation_rules.h"

#include <cmath>

namespace {

std::string Number(float value) { return QX5_NumberFormat::Format(value); }

} // namespace

std::string QX5_MoreOperationRules::Subtract(const QX5_InputValues& a, const QX5_InputValues& b)
{
    return Number(a.floatValue - b.floatValue);
}

std::string QX5_MoreOperationRules::Divide(const QX5_InputValues& a, const QX5_InputValues& b)
{
    // Negative zero compares equal to 0 as well, so it also takes this way out.
    if (b.floatValue == 0)
        return "0";
    return Number(a.floatValue / b.floatValue);
}

std::string QX5_MoreOperationRules::Remainder(const QX5_InputValues& a, const QX5_InputValues& b)
{
    if (b.floatValue == 0)
        return "0";
    float left = std::fmod(a.floatValue, b.floatValue);
    // fmod gives the sign of a: -7 and 3 leave -1, and adding 3 gives 2. A zero remainder is left
    // alone, or 6 and -3 would give -3.
    if (left != 0 && (left < 0) != (b.floatValue < 0))
        left += b.floatValue;
    return Number(left);
}

std::string QX5_MoreOperationRules::LessThan(const QX5_InputValues& a, const QX5_InputValues& b)
{
    // One text is enough to compare lengths: 12 against "abc" is 2 < 3, so "1".
    if (a.isText || b.isText)
        return QX5_NumberFormat::FormatBool(QX5_OperationRules::CharacterCount(a.stringValue) < QX5_OperationRules::CharacterCount(b.stringValue));
    return QX5_NumberFormat::FormatBool(a.floatValue < b.floatValue);
}

std::string QX5_MoreOperationRules::Round(const QX5_InputValues& a) { return Number(std::round(a.floatValue)); }

std::string QX5_MoreOperationRules::Join(const QX5_InputValues& a, const QX5_InputValues& b) { return a.stringValue + b.stringValue; }
