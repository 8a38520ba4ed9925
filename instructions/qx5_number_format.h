#pragma once
// QX5_NumberFormat: how numeric results become text, and the truth rule of logic values.
//
// A number is written in the general format with at most 7 significant digits (ties round
// away from zero) and '.' as the decimal separator: no trailing zeros, no point for whole
// values, exponent notation when the decimal exponent is 7 or more or below -4 ("1E+07",
// "1.5E-05": sign and at least two digits). Negative zero is written "0"; the infinities and
// not-a-number are "Infinity", "-Infinity" and "NaN".
#include "runtime/qx5_truth_rule.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

class QX5_NumberFormat {
public:
    QX5_NumberFormat() = delete;

    // Longest text Format writes ("-1.234567E+38" is 13 characters).
    static constexpr std::size_t MaxLength = 16;

    [[nodiscard]] static std::string Format(float value);
    // Writes into out and returns the text written (a view into out). Allocates nothing.
    static std::string_view Format(float value, std::span<char, MaxLength> out);

    // A value is true when its text is exactly "1" or "true" (case-sensitive).
    [[nodiscard]] static bool IsTrue(std::string_view text) { return QX5_TruthRule::IsTrue(text); }
    // Logic results are "1" or "0".
    [[nodiscard]] static std::string FormatBool(bool value) { return value ? "1" : "0"; }
};
