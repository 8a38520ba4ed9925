/*
 * Keeps the instruction source template inside the program as one string, so
 * QX5_Inspector::CreateInstructionScript still has a text to work with when the template file
 * can't be read.
 */
#include "editor_ui/qx5_instruction_script_template.h"

// The view points to a string literal that lives as long as the program, so a caller may keep it
// without copying. The literal is raw: quotes and backslashes stand for themselves, and the text
// must not contain a closing parenthesis followed directly by a double quote, which would end it
// early.
std::string_view QX5_InstructionScriptTemplate()
{
    // Compiles as it is once moved into instructions/custom/, and hands on, so the block works
    // (doing nothing) before its behaviour is written.
    static constexpr std::string_view kTemplate = R"(// [instructionName]: the instruction of a custom block made with `qx5 author`.
//
// To make the block work, move this file into instructions/custom/ of the QX5 sources and
// rebuild: every source file there is compiled in, and the registration at the bottom lets
// the block find this class by its name. Until then the block hands on and does nothing.
#include "instructions/qx5_instruction_classes.h"
#include "instructions/qx5_target_access.h"
#include "runtime/qx5_instruction_base.h"

class [instructionName] final : public QX5_InstructionBase {
public:
    QX5_COMPONENT([instructionName])

    // Called at the block's turn in its stack. Read the block's inputs in header order with
    // Section0Input(0).StringValue() or .FloatValue(), move the spacecraft through
    // QX5_TargetAccess::Require(*this), then hand on: ExecuteNextInstruction() goes past the
    // block, ExecuteSection(i) enters body i (a trigger enters its stack with ExecuteSection(0)).
    // A block that works across frames returns true from ExecuteInUpdate() and hands on in the
    // frame it is done; a value block returns its text from Operation() instead.
    void Function() override
    {
        ExecuteNextInstruction();
    }
};

QX5_REGISTER_CUSTOM_INSTRUCTION([instructionName])
)";
    return kTemplate;
}
