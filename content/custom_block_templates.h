#pragma once
// Custom block templates: the blocks made with `qx5 author`, stored as small XML descriptions
// in the custom-template folder of the data folder (QX5_Paths::CustomBlocksPath(), by default
// "[dataPath]/Qexlo/Resources/Blocks/Custom/"), one file "Block Cst NAME.xml" each:
//
//   <CustomBlock>
//     <instructionName>NAME</instructionName>
//     <blockType>loop</blockType>            simple, condition, loop, trigger or operation
//     <blockColor>#FF8800</blockColor>
//     <header><line>repeat $text times</line>...</header>     one line per section
//     <inputs><value>10</value>...</inputs>                     one per marker
//   </CustomBlock>
//
// A description is rebuilt into the template "Blocks/Custom/Block Cst NAME" when that resource
// is first looked up (by the palette at start, by a drag from it, by the code-file loader), with
// the authoring tool's own steps; the block gets the class QX5_Cst_NAME when it is compiled in,
// else a stand-in that hands on.
#include "engine/game_object.h"
#include "engine/math.h"
#include "model/block_type_enum.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CustomBlockTemplate {
    std::string instructionName;
    BlockTypeEnum type { BlockTypeEnum::simple };
    qx5::Color color { qx5::Color::White() };
    std::vector<std::string> headerLines;
    std::vector<std::string> inputValues;
};

// "loop" -> BlockTypeEnum::loop, for the five kinds a custom block can be; none otherwise.
[[nodiscard]] std::optional<BlockTypeEnum> BlockTypeFromName(std::string_view name);
[[nodiscard]] std::string_view BlockTypeName(BlockTypeEnum type);
// "#RRGGBB" (hex digits in either case) -> an opaque colour; none otherwise.
[[nodiscard]] std::optional<qx5::Color> ColorFromHex(std::string_view text);
[[nodiscard]] std::string HexOfColor(qx5::Color color);

// The folder descriptions are stored in.
[[nodiscard]] std::filesystem::path CustomBlocksFolder();
// Writes the description (replacing one of the same name); false with the reason on failure.
[[nodiscard]] bool StoreCustomBlockTemplate(const CustomBlockTemplate& description, std::filesystem::path& file, std::string& error);
// The stored description of the block named blockName ("Block Cst NAME"); none when there is
// no such file or it is not a valid description (logged as a warning).
[[nodiscard]] std::optional<CustomBlockTemplate> LoadCustomBlockTemplate(std::string_view blockName);
// The names of the stored blocks, sorted ("Block Cst NAME").
[[nodiscard]] std::vector<std::string> StoredCustomBlockNames();
// A detached template tree built from the description.
[[nodiscard]] std::unique_ptr<qx5::GameObject> BuildCustomBlock(const CustomBlockTemplate& description);
// Lets "Blocks/Custom/Block Cst NAME" be looked up from the stored descriptions (once).
void RegisterCustomBlockTemplates();
