#pragma once
// QX5_InstructionClasses: the one table of the game's instruction and operation classes by
// name ("QX5_Ins_MoveForward"), for code that knows a class only by its name: the authoring
// tool attaches an instruction to a new block this way, and a stored custom block finds its
// instruction again at every start.
//
// Two kinds of entries:
//   the game's own   listed in the table of the .cpp, one line per class
//   custom           every source file under instructions/custom/ is compiled in and
//                    registers its class with QX5_REGISTER_CUSTOM_INSTRUCTION(Class) at start
#include "engine/component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct QX5_InstructionClass {
    std::string_view name;
    // A new instance, not yet on any object.
    std::unique_ptr<qx5::Component> (*create)();
};

class QX5_InstructionClasses {
public:
    QX5_InstructionClasses() = delete;

    // The class with that name: first among the game's own, then by its plain name (a
    // qualifier such as "qx5::" or "Qexlo." dropped), then among the custom ones; none when
    // no class has the name.
    [[nodiscard]] static const QX5_InstructionClass* Find(std::string_view typeName);
    // Only the game's own classes, in table order.
    [[nodiscard]] static const std::vector<QX5_InstructionClass>& GameClasses();
    // Only the custom classes, in the order they registered.
    [[nodiscard]] static const std::vector<QX5_InstructionClass>& CustomClasses();

    // Used by QX5_REGISTER_CUSTOM_INSTRUCTION; a second class of the same name is ignored
    // (the first one stays) with a logged error. Returns whether it was added.
    static bool RegisterCustom(QX5_InstructionClass instructionClass);
};

// Registers Class at start. Written once after the class in its own source file; the build
// links every object of instructions/custom/, so nothing else needs to mention the class.
#define QX5_REGISTER_CUSTOM_INSTRUCTION(Class) \
    namespace { \
    [[maybe_unused]] const bool kRegistered##Class = QX5_InstructionClasses::RegisterCustom( \
        { #Class, []() -> std::unique_ptr<::qx5::Component> { return std::make_unique<Class>(); } }); \
    }
