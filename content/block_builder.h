#pragma once
// Block templates built from definitions that read like data:
//
//   RegisterBlock({
//       .type = BlockTypeEnum::loop,
//       .color = { 1, 0.6f, 0, 1 },
//       .sections = { { .header = { Label("repeat"), NumberInput("10") }, .body = true } },
//       .instruction = InstructionFactory<QX5_Ins_Repeat>(),
//   });
//
// The tree: block object (rect, QX5_Block, QX5_BlockVerticalLayout, the instruction, the drag
// behaviour of its kind, a stack on triggers, the operation input on operations); one
// "Section N" per section with a "Header" (image, QX5_BlockSectionHeader, the items) and,
// where asked, a "Body" (image, QX5_BlockSectionBody, body spot); "OuterArea" last (image that
// takes no pointer hits, outer-area spot).
#include "engine/game_object.h"
#include "model/block_type_enum.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class InputSpot { No, Yes };

// One item of a header row.
struct HeaderItemDef {
    enum class Kind { Label, InputField, Dropdown, VariableLabel };
    Kind kind { Kind::Label };
    // The label's text, the field's default text or the variable's name.
    std::string text {};
    // Dropdowns: the option texts; empty for dropdowns their instruction fills.
    std::vector<std::string> options {};
    // Inputs: whether operation blocks can be dropped onto it.
    InputSpot spot { InputSpot::No };
    // Dropdowns: the least width, canvas units (0: the usual), for options the palette entry
    // shows without running layout.
    float minWidth { 0 };
};

[[nodiscard]] HeaderItemDef Label(std::string text);
// A typed value; takes operation blocks unless told otherwise.
[[nodiscard]] HeaderItemDef NumberInput(std::string defaultText, InputSpot spot = InputSpot::Yes);
[[nodiscard]] HeaderItemDef TextInput(std::string defaultText, InputSpot spot = InputSpot::Yes);
[[nodiscard]] HeaderItemDef DropdownInput(std::vector<std::string> options, InputSpot spot = InputSpot::No);
[[nodiscard]] HeaderItemDef VariableLabel(std::string name, InputSpot spot = InputSpot::No);
// A dropdown of the variables' names, which its instruction fills.
[[nodiscard]] HeaderItemDef VariableNameDropdown();

struct SectionDef {
    std::vector<HeaderItemDef> header {};
    // Holds nested blocks.
    bool body { false };
    // Smallest header height, canvas units.
    float minHeight { 60 };
};

using InstructionMaker = std::function<std::unique_ptr<qx5::Component>()>;

template<class Instruction>
[[nodiscard]] InstructionMaker InstructionFactory()
{
    return [] { return std::make_unique<Instruction>(); };
}

struct BlockDef {
    // Empty: "Block " + the instruction's class name (BlockTemplateName).
    std::string name {};
    BlockTypeEnum type { BlockTypeEnum::simple };
    qx5::Color color { qx5::Color::White() };
    std::vector<SectionDef> sections { SectionDef {} };
    InstructionMaker instruction {};
};

// "QX5_Ins_WhenPlayClicked" -> "Block Ins WhenPlayClicked". Code files store these names.
[[nodiscard]] std::string BlockTemplateName(std::string_view instructionClass);
// The template name of def: its own name, or the one its instruction's class gives.
[[nodiscard]] std::string BlockTemplateName(const BlockDef& def);
// A detached block tree. Without an instruction (def.name given) it is a starting piece that
// gets its instruction later, as the authoring tool's pieces do.
[[nodiscard]] std::unique_ptr<qx5::GameObject> BuildBlock(const BlockDef& def);
// Sizes and places a detached block's headers, bodies, sections and outer area as the first
// layout pass and the editor's placement will, so a template shows as it will work before any
// pass runs (palette entries copy templates and run no pass).
void SizeAndPlaceLikeTheFirstPass(qx5::GameObject& block, BlockTypeEnum type);
// Registers def as the resource "Blocks/<name>"; returns the name.
std::string RegisterBlock(BlockDef def);
