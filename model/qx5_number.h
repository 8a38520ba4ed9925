#pragma once
// QX5_Number: the number rule of player values. Every value is text; a text is a number when
// it reads as a single-precision float by invariant-culture rules.
#include <optional>
#include <string_view>

class QX5_Number {
public:
    QX5_Number() = delete;

    // The value of text, or none when it is not a number. Accepted: white space around it
    // (tab, line feed, vertical tab, form feed, carriage return, space), one leading '+' or
    // '-', decimal digits with ',' group separators anywhere after the first digit, a fraction
    // after '.', an exponent ('e' or 'E', optional sign, digits), or exactly one of the words
    // "Infinity", "-Infinity", "NaN". Values that round beyond the float range are not
    // numbers; values below it read as zero. Allocates nothing.
    [[nodiscard]] static std::optional<float> Parse(std::string_view text);
};
