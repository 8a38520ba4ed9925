/*
 * Turns a colour name into a colour and writes it to the target's first material. Function reads
 * the name, finds the material and asks ColorFromName, which searches the fixed table, then tries
 * the random name, then falls back to white. Table entries are kept as hex text and parsed by
 * ParseHex on each lookup.
 */
#include "instructions/qx5_ins_change_color.h"

#include "engine/failure.h"
#include "engine/mesh_renderer.h"
#include "engine/random.h"
#include "instructions/qx5_input_reading.h"
#include "instructions/qx5_target_access.h"
#include "model/i_qx5_block_section_header_input.h"

namespace {
constexpr QX5_Ins_ChangeColor::NamedColor kColors[] = {
    { "Red", "#FF0000" },
    { "Orange", "#FF7F00" },
    { "Yellow", "#FFFF00" },
    { "Green", "#00FF00" },
    { "Blue", "#0000FF" },
    { "Indigo", "#2E2B5F" },
    { "Violet", "#8B00FF" },
};

// Gives 0 to 15 for a digit in either case and -1 for any other character, which ParseHex turns
// into a failure.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}
} // namespace

std::span<const QX5_Ins_ChangeColor::NamedColor> QX5_Ins_ChangeColor::ColorTable() { return kColors; }

qx5::Color QX5_Ins_ChangeColor::ParseHex(std::string_view hex)
{
    // Reads two digits starting at the given index and scales them to 0..1: "7F" is 7 * 16 + 15 =
    // 127, and 127 / 255 is about 0.498.
    auto channel = [&](std::size_t at) {
        int high = HexDigit(hex[at]), low = HexDigit(hex[at + 1]);
        if (high < 0 || low < 0)
            throw qx5::EngineFailure("ParseHex: expected hexadecimal digits, got '" + std::string(hex) + "'");
        return float(high * 16 + low) / 255.0f;
    };
    // Must come before the first channel call, because the lambda indexes the text without a
    // bounds check; the last call reads index 6.
    if (hex.size() != 7 || hex[0] != '#')
        throw qx5::EngineFailure("ParseHex: expected '#RRGGBB', got '" + std::string(hex) + "'");
    return { channel(1), channel(3), channel(5), 1.0f };
}

qx5::Color QX5_Ins_ChangeColor::ColorFromName(std::string_view name)
{
    for (const NamedColor& entry : kColors)
        if (entry.name == name)
            return ParseHex(entry.hex);
    if (name == kRandom) {
        // Separate statements: the draws must happen in the order red, green, blue.
        float r = qx5::Random::Value();
        float g = qx5::Random::Value();
        float b = qx5::Random::Value();
        return { r, g, b, 1.0f };
    }
    return qx5::Color::White();
}

void QX5_Ins_ChangeColor::Function()
{
    I_QX5_BlockSectionHeaderInput& input = Section0Input(0);
    Remember(_input0, input);
    _value = input.StringValue();
    qx5::GameObject& target = QX5_TargetAccess::Require(*this);
    auto* renderer = target.GetComponent<qx5::MeshRenderer>();
    qx5::Material* material = renderer ? renderer->EditMaterial(0) : nullptr;
    if (!material)
        throw qx5::MissingReference("ChangeColor: expected the target '" + target.Name()
            + "' to have a mesh renderer with a material");
    // The colour is looked up only once the material is known to exist, so a failed call draws no
    // random numbers.
    material->SetColor(qx5::Material::kMainColor, ColorFromName(_value));
    ExecuteNextInstruction();
}
