#pragma once
// QX5_Inspector: the authoring tool for custom blocks. It writes the source of a new custom
// instruction from the template file, builds a block from a header description of one line
// per section, attaches the instruction when its class is compiled in, and adds the block to
// the palette. Nothing in the running game calls it: `qx5 author` drives it on a headless
// programming scene, and stored custom templates are rebuilt with BuildBlockTree.
//
// Header description: each line is a section; within a line "$text" makes a text input and
// "$dropdown" a dropdown, everything else is label text. A marker ends at the next space:
//   "move $text steps"  ->  "move ", "$text", " steps"  ->  label, input, label
//   "$text"             ->  "", "$text"                ->  empty label, input
// Inputs take the entries of inputValues in order, one per marker across all lines; a
// dropdown's entry lists its options separated by commas.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "instructions/qx5_instruction_classes.h"
#include "model/block_type_enum.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QX5_Inspector : public qx5::Component {
public:
    QX5_COMPONENT(QX5_Inspector)

    // What CreateInstructionScript did, for callers that report it.
    struct ScriptOutcome {
        enum class Status { Written, AlreadyExists, Refused, Failed };
        Status status { Status::Failed };
        std::filesystem::path file;
        std::string error;
    };

    // The template file, under the data folder; installed from the app's copy when missing.
    [[nodiscard]] static std::filesystem::path InstructionScriptTemplatePath();
    // The class name of the new instruction ("QX5_Cst_" + instructionName); writes its source
    // into the translated QX5_Paths::NewInstructionPath() unless that file exists. A name that
    // is not an identifier is refused before any path is made of it (the result is then empty).
    std::string CreateInstructionScript(const std::string& instructionName, ScriptOutcome* outcome = nullptr);
    // The new block "Block Cst " + instructionName, made under the scene's programming
    // environment at (219, -219, 0) canvas units and laid out once.
    qx5::GameObject& BuildAndInstantiateBlock(const std::string& instructionName);
    // Adds an instance of the class to the block ("+ Instruction added"). Without such a class
    // ("- Instruction not added") the block gets a stand-in that hands on, so it still runs.
    void TryAddInstructionToBlock(const std::string& className, qx5::GameObject& blockGO);
    // One frame later, adds the block to the last active panel of the scene's palette.
    void AddBlockToSelectionMenu(qx5::GameObject& blockTransform);
    // The instruction class with that name, or none.
    [[nodiscard]] static const QX5_InstructionClass* TryGetType(std::string_view typeName);
    // Every start index of value in str, scanning from 0 and going on after each match.
    [[nodiscard]] static std::vector<int> AllIndexesOf(std::string_view str, std::string_view value);

    // The tokens of one header line (see the file comment).
    [[nodiscard]] static std::vector<std::string> TokenizeHeaderLine(std::string_view line);
    // Letters, digits and underscores, not starting with a digit, no double underscore (which
    // C++ keeps for itself), at most 64 characters: a name that makes a class and a file name.
    [[nodiscard]] static bool IsInstructionName(std::string_view name);
    // The object name of the block made for instructionName.
    [[nodiscard]] static std::string BlockName(std::string_view instructionName);

    // The block BuildAndInstantiateBlock makes, as a detached tree without an instruction:
    // named, placed at (219, -219, 0), coloured, its items filled. Throws MissingReference when a
    // template is not there.
    [[nodiscard]] std::unique_ptr<qx5::GameObject> BuildBlockTree(const std::string& instructionName) const;

    // Object templates, as resource paths: the starting block for condition and loop blocks,
    // for simple, trigger and operation blocks; an extra section, a header, the header of a
    // later section; the body of the last and of an earlier section; the outer area of
    // condition and loop blocks; the header items.
    std::string BlockTemplate, SimpleTemplate, TriggerTemplate, OperationTemplate;
    std::string SectionTemplate, HeaderTemplate, HeaderMiddleTemplate;
    std::string BodyEndTemplate, BodyMiddleTemplate;
    std::string OuterAreaTemplate;
    std::string DropdownTemplate, InputFieldTemplate, LabelTextTemplate;

    std::string instructionName;
    BlockTypeEnum blockType { BlockTypeEnum::simple };
    qx5::Color blockColor { qx5::Color::White() };
    // One line per section, lines separated by line feeds.
    std::string blockHeaderMarkup;
    // Default values of the inputs, in the order of their markers across all lines.
    std::vector<std::string> inputValues;

    // The palette entry AddBlockToSelectionMenu made last; none before.
    qx5::Ref<qx5::GameObject> lastPaletteEntry;

private:
    // The entries of inputValues, one per marker in order; the empty text once they run out.
    struct InputCursor {
        const std::vector<std::string>& values;
        std::size_t next { 0 };
        [[nodiscard]] std::string Next() { return next < values.size() ? values[next++] : std::string(); }
    };

    void AddHeaderItems(qx5::GameObject& header, std::string_view line, InputCursor& inputs) const;
    qx5::Routine AddToPaletteNextFrame(qx5::Ref<qx5::GameObject> block);
};
