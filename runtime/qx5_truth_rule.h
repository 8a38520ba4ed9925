#pragma once
// The truth tests of the control-flow blocks. Logic operations answer "1" or "0"; players may
// also type "true". The if-else block is the lenient one and ignores case.
#include <algorithm>
#include <cctype>
#include <string_view>

class QX5_TruthRule {
public:
    // "1" or exactly "true": the rule of if and repeat-until.
    [[nodiscard]] static bool IsTrue(std::string_view value) { return value == "1" || value == "true"; }

    // "1" or "true" in any case: the rule of if-else.
    [[nodiscard]] static bool IsTrueAnyCase(std::string_view value)
    {
        constexpr std::string_view word = "true";
        return value == "1"
            || (value.size() == word.size()
                && std::equal(value.begin(), value.end(), word.begin(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; }));
    }
};
