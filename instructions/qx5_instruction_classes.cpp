/*
 * Maps an instruction's class name to a factory that creates it. GameClasses() holds a fixed
 * table, while RegisterCustom() adds to a second list during static initialisation. Find()
 * searches the fixed table before the custom list, and a registration is refused when either
 * already has the name, so a custom class cannot replace one of the game's own. The fixed table is
 * also a function-local static, because a registration may need it before main() starts.
 */
#include "instructions/qx5_instruction_classes.h"

#include "engine/log.h"
#include "instructions/qx5_ins_add_variable.h"
#include "instructions/qx5_ins_change_color.h"
#include "instructions/qx5_ins_move_forward.h"
#include "instructions/qx5_ins_play_sound.h"
#include "instructions/qx5_ins_rotate_axis.h"
#include "instructions/qx5_ins_set_variable.h"
#include "instructions/qx5_ins_slide_forward.h"
#include "instructions/qx5_ins_spacecraft_shoot.h"
#include "instructions/qx5_ins_translate_to_position.h"
#include "instructions/qx5_ins_turn_direction.h"
#include "instructions/qx5_ins_when_joystick_key_pressed.h"
#include "instructions/qx5_ins_when_key_pressed.h"
#include "instructions/qx5_op_and.h"
#include "instructions/qx5_op_bigger_than.h"
#include "instructions/qx5_op_divide.h"
#include "instructions/qx5_op_equal.h"
#include "instructions/qx5_op_join.h"
#include "instructions/qx5_op_joystick_key_pressed.h"
#include "instructions/qx5_op_key_pressed.h"
#include "instructions/qx5_op_less_than.h"
#include "instructions/qx5_op_multiply.h"
#include "instructions/qx5_op_nand.h"
#include "instructions/qx5_op_nor.h"
#include "instructions/qx5_op_not.h"
#include "instructions/qx5_op_or.h"
#include "instructions/qx5_op_random.h"
#include "instructions/qx5_op_remainder.h"
#include "instructions/qx5_op_round.h"
#include "instructions/qx5_op_subtract.h"
#include "instructions/qx5_op_sum.h"
#include "instructions/qx5_op_variable.h"
#include "instructions/qx5_op_xnor.h"
#include "instructions/qx5_op_xor.h"
#include "runtime/qx5_ins_break_loop.h"
#include "runtime/qx5_ins_if.h"
#include "runtime/qx5_ins_if_else.h"
#include "runtime/qx5_ins_repeat.h"
#include "runtime/qx5_ins_repeat_forever.h"
#include "runtime/qx5_ins_repeat_until.h"
#include "runtime/qx5_ins_wait.h"
#include "runtime/qx5_ins_when_play_clicked.h"

namespace {

// Instruction must derive from qx5::Component and be constructible without arguments. The entry
// keeps only a view of the name, so the text must outlive the table.
template<class Instruction>
QX5_InstructionClass Entry(std::string_view name)
{
    // The lambda captures nothing, so it converts to the plain function pointer in create. Its
    // return type is spelled out because a deduced std::unique_ptr<Instruction> would give a
    // pointer type that does not match.
    return { name, []() -> std::unique_ptr<qx5::Component> { return std::make_unique<Instruction>(); } };
}

// Takes name and type from one token, so they cannot drift apart; the string literal lives as long
// as the program.
#define QX5_GAME_CLASS(Class) Entry<Class>(#Class)

std::vector<QX5_InstructionClass>& Custom()
{
    // Filled by static initialisers of other files, so it is made on first use.
    static std::vector<QX5_InstructionClass> classes;
    return classes;
}

// Compares whole names, case included, and stops at the first match. The result points into the
// vector, so a pointer to a custom entry must not be kept across a later registration, which may
// move the elements.
const QX5_InstructionClass* FindIn(const std::vector<QX5_InstructionClass>& classes, std::string_view name)
{
    for (const QX5_InstructionClass& entry : classes)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

// "qx5::QX5_Op_Sum" and "Qexlo.QX5_Op_Sum" name QX5_Op_Sum.
std::string_view PlainName(std::string_view name)
{
    // find_last_of takes a set of characters, so a single '.' or ':' ends a qualifier. In
    // "qx5::QX5_Op_Sum" the last one is at index 4 and the name starts at 5.
    std::size_t cut = name.find_last_of(".:");
    return cut == std::string_view::npos ? name : name.substr(cut + 1);
}

} // namespace

const std::vector<QX5_InstructionClass>& QX5_InstructionClasses::GameClasses()
{
    // A new game class needs its header included above and an entry here, or Find() cannot reach
    // it by name.
    static const std::vector<QX5_InstructionClass> classes {
        QX5_GAME_CLASS(QX5_Ins_WhenPlayClicked),
        QX5_GAME_CLASS(QX5_Ins_WhenKeyPressed),
        QX5_GAME_CLASS(QX5_Ins_WhenJoystickKeyPressed),
        QX5_GAME_CLASS(QX5_Ins_If),
        QX5_GAME_CLASS(QX5_Ins_IfElse),
        QX5_GAME_CLASS(QX5_Ins_Repeat),
        QX5_GAME_CLASS(QX5_Ins_RepeatUntil),
        QX5_GAME_CLASS(QX5_Ins_RepeatForever),
        QX5_GAME_CLASS(QX5_Ins_Wait),
        QX5_GAME_CLASS(QX5_Ins_BreakLoop),
        QX5_GAME_CLASS(QX5_Ins_MoveForward),
        QX5_GAME_CLASS(QX5_Ins_SlideForward),
        QX5_GAME_CLASS(QX5_Ins_TurnDirection),
        QX5_GAME_CLASS(QX5_Ins_RotateAxis),
        QX5_GAME_CLASS(QX5_Ins_TranslateToPosition),
        QX5_GAME_CLASS(QX5_Ins_ChangeColor),
        QX5_GAME_CLASS(QX5_Ins_SpacecraftShoot),
        QX5_GAME_CLASS(QX5_Ins_PlaySound),
        QX5_GAME_CLASS(QX5_Ins_SetVariable),
        QX5_GAME_CLASS(QX5_Ins_AddVariable),
        QX5_GAME_CLASS(QX5_Op_And),
        QX5_GAME_CLASS(QX5_Op_Or),
        QX5_GAME_CLASS(QX5_Op_Nand),
        QX5_GAME_CLASS(QX5_Op_Nor),
        QX5_GAME_CLASS(QX5_Op_Xor),
        QX5_GAME_CLASS(QX5_Op_Xnor),
        QX5_GAME_CLASS(QX5_Op_Not),
        QX5_GAME_CLASS(QX5_Op_Sum),
        QX5_GAME_CLASS(QX5_Op_Multiply),
        QX5_GAME_CLASS(QX5_Op_Subtract),
        QX5_GAME_CLASS(QX5_Op_Divide),
        QX5_GAME_CLASS(QX5_Op_Remainder),
        QX5_GAME_CLASS(QX5_Op_Round),
        QX5_GAME_CLASS(QX5_Op_Join),
        QX5_GAME_CLASS(QX5_Op_BiggerThan),
        QX5_GAME_CLASS(QX5_Op_LessThan),
        QX5_GAME_CLASS(QX5_Op_Equal),
        QX5_GAME_CLASS(QX5_Op_Random),
        QX5_GAME_CLASS(QX5_Op_Subtract),
        QX5_GAME_CLASS(QX5_Op_Divide),
        QX5_GAME_CLASS(QX5_Op_Remainder),
        QX5_GAME_CLASS(QX5_Op_LessThan),
        QX5_GAME_CLASS(QX5_Op_Round),
        QX5_GAME_CLASS(QX5_Op_Join),
        QX5_GAME_CLASS(QX5_Op_KeyPressed),
        QX5_GAME_CLASS(QX5_Op_JoystickKeyPressed),
        QX5_GAME_CLASS(QX5_Op_Variable),
    };
    return classes;
}

// The language does not fix the order in which source files run their static initialisers, so
// callers should not rely on a particular order here.
const std::vector<QX5_InstructionClass>& QX5_InstructionClasses::CustomClasses() { return Custom(); }

const QX5_InstructionClass* QX5_InstructionClasses::Find(std::string_view typeName)
{
    if (const QX5_InstructionClass* found = FindIn(GameClasses(), typeName))
        return found;
    std::string_view plain = PlainName(typeName);
    if (const QX5_InstructionClass* found = FindIn(GameClasses(), plain))
        return found;
    // Only the plain name is looked up here, so a custom class has to be registered without a
    // qualifier to be found.
    return FindIn(Custom(), plain);
}

bool QX5_InstructionClasses::RegisterCustom(QX5_InstructionClass instructionClass)
{
    // Names are compared as given, without PlainName(). Checking before the push_back keeps the
    // first class in place.
    if (FindIn(GameClasses(), instructionClass.name) || FindIn(Custom(), instructionClass.name)) {
        qx5::Log::Error("Two instruction classes are named \"" + std::string(instructionClass.name) + "\"; the second is ignored");
        return false;
    }
    Custom().push_back(instructionClass);
    return true;
}
