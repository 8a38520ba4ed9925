#pragma once
// QX5_Ins_ChangeColor: sets the "_Color" of the target's first material (its own copy) to the
// colour named by input 0. Names are case-sensitive: "red" is not a colour name and gives white.
#include "engine/math.h"
#include "runtime/qx5_instruction_base.h"

#include <span>
#include <string>
#include <string_view>

class QX5_Ins_ChangeColor final : public QX5_InstructionBase {
public:
    QX5_COMPONENT(QX5_Ins_ChangeColor)

    // One fixed colour of the table, as "#RRGGBB".
    struct NamedColor {
        std::string_view name;
        std::string_view hex;
    };
    // The name that draws a random opaque colour.
    static constexpr std::string_view kRandom = "Random";

    void Function() override;

    // The seven fixed colours in dropdown order ("Random" comes after them).
    [[nodiscard]] static std::span<const NamedColor> ColorTable();
    // The colour a name stands for: a table entry, a random opaque colour for "Random"
    // (red, green, blue drawn in that order), white for anything else.
    [[nodiscard]] static qx5::Color ColorFromName(std::string_view name);
    // "#RRGGBB" as an opaque colour.
    [[nodiscard]] static qx5::Color ParseHex(std::string_view hex);

private:
    qx5::Ref<I_QX5_BlockSectionHeaderInput> _input0;
    std::string _value;
};
