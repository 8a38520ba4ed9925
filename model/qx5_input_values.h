#pragma once
// QX5_InputValues: what a header input holds at its last refresh, a text and its reading as a
// number. Made once per refresh and not changed afterwards.
#include "model/qx5_number.h"

#include <bit>
#include <cstdint>
#include <string>
#include <utility>

struct QX5_InputValues {
    // True when stringValue is not a number by the number rule (floatValue is then 0).
    bool isText { true };
    std::string stringValue;
    float floatValue { 0 };

    QX5_InputValues() = default;
    QX5_InputValues(std::string stringValue, float floatValue, bool isText)
        : isText(isText), stringValue(std::move(stringValue)), floatValue(floatValue)
    {
    }
    // Applies the number rule to text.
    explicit QX5_InputValues(std::string text) : stringValue(std::move(text))
    {
        if (std::optional<float> number = QX5_Number::Parse(stringValue)) {
            isText = false;
            floatValue = *number;
        }
    }

    // The same reading: equal texts, kinds and number bits (so NaN matches itself, and -0
    // does not match 0).
    [[nodiscard]] bool SameAs(const QX5_InputValues& other) const
    {
        return isText == other.isText
            && std::bit_cast<std::uint32_t>(floatValue) == std::bit_cast<std::uint32_t>(other.floatValue)
            && stringValue == other.stringValue;
    }
};
