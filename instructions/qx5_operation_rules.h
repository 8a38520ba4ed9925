#pragma once
// QX5_OperationRules: the values the operation blocks compute, as pure functions of their
// inputs' values. Logic operations take the inputs' texts; arithmetic and comparison
// operations take their input values (text and number), since an input's isText is not always
// its text's reading (a variable name is text even when it reads like a number).
//
// Character counts (comparisons, the repetition cap) are in UTF-16 code units, as the
// player's texts were counted where the language comes from.
#include "model/qx5_input_values.h"

#include <cstddef>
#include <string>
#include <string_view>

class QX5_OperationRules {
public:
    QX5_OperationRules() = delete;

    // Text repetition stops before a copy would take the result beyond this many characters
    // (one copy is always made), so a count in the millions cannot stall the frame.
    static constexpr std::size_t RepeatCapCharacters = 65536;

    [[nodiscard]] static std::string And(std::string_view a, std::string_view b);
    [[nodiscard]] static std::string Nand(std::string_view a, std::string_view b);
    [[nodiscard]] static std::string Or(std::string_view a, std::string_view b);
    [[nodiscard]] static std::string Nor(std::string_view a, std::string_view b);
    [[nodiscard]] static std::string Xor(std::string_view a, std::string_view b);
    [[nodiscard]] static std::string Xnor(std::string_view a, std::string_view b);

    // Either text: the texts joined; else the formatted sum.
    [[nodiscard]] static std::string Sum(const QX5_InputValues& a, const QX5_InputValues& b);
    // Text and number: the text repeated (number truncated toward zero); else the product.
    [[nodiscard]] static std::string Multiply(const QX5_InputValues& a, const QX5_InputValues& b);
    // Either text: more characters; else a > b.
    [[nodiscard]] static std::string BiggerThan(const QX5_InputValues& a, const QX5_InputValues& b);
    // Either text: as many characters; else a = b.
    [[nodiscard]] static std::string Equal(const QX5_InputValues& a, const QX5_InputValues& b);
    // True: "0"; "0" or "false": "1"; text: reversed; else the negation.
    [[nodiscard]] static std::string Not(const QX5_InputValues& a);
    // Either text: "0"; else uniform on the closed interval between a and b (qx5::Random).
    [[nodiscard]] static std::string Random(const QX5_InputValues& a, const QX5_InputValues& b);

    // Length of a UTF-8 text in UTF-16 code units.
    [[nodiscard]] static std::size_t CharacterCount(std::string_view text);
    // text repeated count times (count <= 0 gives ""), within RepeatCapCharacters.
    [[nodiscard]] static std::string Repeat(std::string_view text, float count);
};
