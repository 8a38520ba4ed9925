/*
 * Moves custom block descriptions between three forms: XML files on disk, the CustomBlockTemplate
 * struct and built block trees. Storing and loading share one file-name rule and one identifier
 * check, so a name that fails the check never becomes a path. A resource lookup under the custom
 * prefix arrives through the registered fallback, which loads the description and hands it to
 * BuildCustomBlock; a failed load yields no object.
 */
#include "content/custom_block_templates.h"

#include "content/authoring_parts.h"
#include "content/block_builder.h"
#include "editor_ui/qx5_inspector.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "persistence/qx5_paths.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cstdio>

using namespace qx5;

namespace {

constexpr std::string_view kResourcePrefix = "Blocks/Custom/";
constexpr std::string_view kExtension = ".xml";

struct TypeName {
    std::string_view name;
    BlockTypeEnum type;
};
// Both directions of the name conversion search this one table, so a kind added here can be stored
// and read back. The error text in Parse lists the names separately.
constexpr std::array kTypeNames {
    TypeName { "simple", BlockTypeEnum::simple },
    TypeName { "condition", BlockTypeEnum::condition },
    TypeName { "loop", BlockTypeEnum::loop },
    TypeName { "trigger", BlockTypeEnum::trigger },
    TypeName { "operation", BlockTypeEnum::operation },
};

// Gives 0 to 15, or -1 for a character that is no hex digit; ColorFromHex tests for that before
// combining two digits.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The name of the block's instruction when blockName is "Block Cst " + an instruction name.
std::optional<std::string> InstructionNameOf(std::string_view blockName)
{
    constexpr std::string_view prefix = "Block Cst ";
    if (!blockName.starts_with(prefix))
        return std::nullopt;
    std::string name(blockName.substr(prefix.size()));
    if (!QX5_Inspector::IsInstructionName(name))
        return std::nullopt;
    return name;
}

// Does not check the name itself: callers must have passed it through IsInstructionName, as
// StoreCustomBlockTemplate does directly and LoadCustomBlockTemplate does through
// InstructionNameOf.
std::filesystem::path FileOf(std::string_view instructionName)
{
    return CustomBlocksFolder() / (QX5_Inspector::BlockName(instructionName) + std::string(kExtension));
}

std::optional<CustomBlockTemplate> Parse(const pugi::xml_node root, std::string& error)
{
    CustomBlockTemplate description;
    description.instructionName = root.child("instructionName").text().as_string();
    std::optional<BlockTypeEnum> type = BlockTypeFromName(root.child("blockType").text().as_string());
    std::optional<Color> color = ColorFromHex(root.child("blockColor").text().as_string());
    if (!QX5_Inspector::IsInstructionName(description.instructionName))
        error = "expected <instructionName> to be an identifier";
    else if (!type)
        error = "expected <blockType> to be simple, condition, loop, trigger or operation";
    else if (!color)
        error = "expected <blockColor> as #RRGGBB";
    else if (!root.child("header").child("line"))
        error = "expected <header> to hold at least one <line>";
    // Relies on error being empty on entry, since text left from an earlier step would reject a
    // valid description. Past this point type and color both hold values.
    if (!error.empty())
        return std::nullopt;
    description.type = *type;
    description.color = *color;
    // An element without text still adds an empty string, so the sections keep the count and order
    // they have in the file.
    for (pugi::xml_node line : root.child("header").children("line"))
        description.headerLines.emplace_back(line.text().as_string());
    for (pugi::xml_node value : root.child("inputs").children("value"))
        description.inputValues.emplace_back(value.text().as_string());
    return description;
}

std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i)
        joined += (i ? "\n" : "") + lines[i];
    return joined;
}

std::unique_ptr<GameObject> BuildFromResourcePath(const std::string& path)
{
    if (!path.starts_with(kResourcePrefix))
        return nullptr;
    // Cuts "Blocks/Custom/Block Cst Spin" down to "Block Cst Spin"; the view points into path,
    // which outlives the call.
    std::optional<CustomBlockTemplate> description = LoadCustomBlockTemplate(std::string_view(path).substr(kResourcePrefix.size()));
    return description ? BuildCustomBlock(*description) : nullptr;
}

} // namespace

std::optional<BlockTypeEnum> BlockTypeFromName(std::string_view name)
{
    for (const TypeName& entry : kTypeNames)
        if (entry.name == name)
            return entry.type;
    return std::nullopt;
}

std::string_view BlockTypeName(BlockTypeEnum type)
{
    for (const TypeName& entry : kTypeNames)
        if (entry.type == type)
            return entry.name;
    // This name is not in the table, so BlockTypeFromName does not turn it back into a kind.
    return "none";
}

std::optional<Color> ColorFromHex(std::string_view text)
{
    if (text.size() != 7 || text[0] != '#')
        return std::nullopt;
    std::array<float, 3> channels {};
    for (std::size_t i = 0; i < 3; ++i) {
        // Channel i reads characters 1 + 2i and 2 + 2i. In "#FF8800" channel 1 reads "88": 8 * 16
        // + 8 = 136, and 136 / 255 is about 0.533.
        int high = HexDigit(text[1 + 2 * i]), low = HexDigit(text[2 + 2 * i]);
        if (high < 0 || low < 0)
            return std::nullopt;
        channels[i] = float(high * 16 + low) / 255.0f;
    }
    return Color { channels[0], channels[1], channels[2], 1 };
}

std::string HexOfColor(Color color)
{
    // Adding 0.5 makes the truncation round to the nearest byte: 0.533 scales to 135.9, becomes
    // 136.4 and is cut to 136, which prints as "88".
    auto byte = [](float channel) { return int(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); };
    // Room for "#", six digits and the terminating null; the clamp above keeps each channel to two
    // digits.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b));
    return text;
}

std::filesystem::path CustomBlocksFolder() { return QX5_Paths::TranslateMarkupPath(QX5_Paths::CustomBlocksPath()); }

bool StoreCustomBlockTemplate(const CustomBlockTemplate& description, std::filesystem::path& file, std::string& error)
{
    if (!QX5_Inspector::IsInstructionName(description.instructionName)) {
        error = "expected the instruction name to be an identifier, got \"" + description.instructionName + "\"";
        return false;
    }
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("CustomBlock");
    root.append_child("instructionName").text().set(description.instructionName.c_str());
    root.append_child("blockType").text().set(std::string(BlockTypeName(description.type)).c_str());
    root.append_child("blockColor").text().set(HexOfColor(description.color).c_str());
    pugi::xml_node header = root.append_child("header");
    for (const std::string& line : description.headerLines)
        header.append_child("line").text().set(line.c_str());
    pugi::xml_node inputs = root.append_child("inputs");
    for (const std::string& value : description.inputValues)
        inputs.append_child("value").text().set(value.c_str());

    // Set before writing, so the caller has the path after a failed write too. A rejected name
    // returns earlier and leaves it untouched.
    file = FileOf(description.instructionName);
    std::error_code code;
    // An error here does not stop the method: if the folder is really missing, save_file fails and
    // the message takes its reason from code.
    std::filesystem::create_directories(file.parent_path(), code);
    if (!document.save_file(file.c_str(), "  ", pugi::format_default, pugi::encoding_utf8)) {
        error = "could not write \"" + file.string() + "\"" + (code ? ": " + code.message() : "");
        return false;
    }
    return true;
}

std::optional<CustomBlockTemplate> LoadCustomBlockTemplate(std::string_view blockName)
{
    // The name comes from code files and resource paths: only an identifier makes a file name.
    std::optional<std::string> instructionName = InstructionNameOf(blockName);
    if (!instructionName)
        return std::nullopt;
    std::filesystem::path file = FileOf(*instructionName);
    std::error_code code;
    if (!std::filesystem::is_regular_file(file, code))
        return std::nullopt;
    pugi::xml_document document;
    // The extra flag keeps text made only of spaces when it is an element's sole content. The
    // default flags drop it, and a header line or input value of " " would come back empty.
    pugi::xml_parse_result parsed = document.load_file(file.c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    std::string error = parsed ? "" : parsed.description();
    std::optional<CustomBlockTemplate> description;
    if (parsed)
        description = Parse(document.child("CustomBlock"), error);
    // The block is built under the name inside the file, so a renamed or copied file would
    // otherwise produce a different block from the one asked for.
    if (description && description->instructionName != *instructionName) {
        error = "it names the instruction \"" + description->instructionName + "\"";
        description.reset();
    }
    if (!description)
        Log::Warning("Custom block \"" + std::string(blockName) + "\" is left out: \"" + file.string() + "\": " + error);
    return description;
}

std::vector<std::string> StoredCustomBlockNames()
{
    std::vector<std::string> names;
    std::error_code code;
    // With an error code passed in, a folder that cannot be opened gives an end iterator, and the
    // list is simply empty.
    for (const auto& entry : std::filesystem::directory_iterator(CustomBlocksFolder(), code)) {
        std::filesystem::path file = entry.path();
        if (file.extension() != kExtension)
            continue;
        std::string name = file.stem().string();
        // Tests the file name only. A file with invalid contents is still listed and drops out
        // when it is loaded.
        if (InstructionNameOf(name))
            names.push_back(name);
    }
    // Directory order is unspecified; sorting keeps the order the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

std::unique_ptr<GameObject> BuildCustomBlock(const CustomBlockTemplate& description)
{
    // The holder and its inspector live only for this call; the finished block is a separate tree
    // that the caller owns.
    auto holder = GameObject::Make("Authoring");
    auto& inspector = holder->AddComponent<QX5_Inspector>();
    UseAuthoringParts(inspector);
    inspector.instructionName = description.instructionName;
    inspector.blockType = description.type;
    inspector.blockColor = description.color;
    inspector.blockHeaderMarkup = JoinLines(description.headerLines);
    inspector.inputValues = description.inputValues;
    std::unique_ptr<GameObject> block = inspector.BuildBlockTree(description.instructionName);
    inspector.TryAddInstructionToBlock("QX5_Cst_" + description.instructionName, *block);
    block->SetLocalPosition({});
    SizeAndPlaceLikeTheFirstPass(*block, description.type);
    return block;
}

void RegisterCustomBlockTemplates()
{
    static const bool registered = (Resources::AddFallback(BuildFromResourcePath), true);
    (void)registered;
}
