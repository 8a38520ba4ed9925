#pragma once
// One sentence per palette block, in English and Chinese, saying what the block does with an
// example value: what a child sees when holding a finger (or the mouse) on a palette entry.
#include <string>
#include <string_view>

struct BlockHelp {
    std::string_view english;
    std::string_view chinese;

    // The sentence in the child's language.
    [[nodiscard]] std::string_view In(bool chinese) const { return chinese ? this->chinese : english; }
};

// The help of a block template ("Block Ins MoveForward"); none for a name without one.
[[nodiscard]] const BlockHelp* FindBlockHelp(std::string_view templateName);
