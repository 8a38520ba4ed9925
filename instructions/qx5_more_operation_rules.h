#pragma once
// QX5_MoreOperationRules: the values of the operators children asked for beyond the first set
// (subtract, divide, remainder, less than, round, join), as pure functions of their inputs'
// values, under the same number and text rules as QX5_OperationRules: a text that is not a
// number counts as 0 in arithmetic, and comparisons of texts compare their lengths.
//
// Division and remainder by zero give "0": every result stays a finite number, so a program
// that divides by a variable still at 0 never sends the ship to infinity.
#include "model/qx5_input_values.h"

#include <string>

class QX5_MoreOperationRules {
public:
    QX5_MoreOperationRules() = delete;

    // a - b.
    [[nodiscard]] static std::string Subtract(const QX5_InputValues& a, const QX5_InputValues& b);
    // a / b; "0" when b is 0.
    [[nodiscard]] static std::string Divide(const QX5_InputValues& a, const QX5_InputValues& b);
    // What is left of a after taking whole b's away, with the sign of b (-7 mod 3 is 2, as on a
    // clock); "0" when b is 0.
    [[nodiscard]] static std::string Remainder(const QX5_InputValues& a, const QX5_InputValues& b);
    // Either text: fewer characters; else a < b.
    [[nodiscard]] static std::string LessThan(const QX5_InputValues& a, const QX5_InputValues& b);
    // The nearest whole number; halves round away from zero (2.5 gives 3, -2.5 gives -3).
    [[nodiscard]] static std::string Round(const QX5_InputValues& a);
    // The two texts one after the other, numbers included ("1" join "2" is "12").
    [[nodiscard]] static std::string Join(const QX5_InputValues& a, const QX5_InputValues& b);
};
