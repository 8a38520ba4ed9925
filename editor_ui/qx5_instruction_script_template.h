#pragma once
// The app's copy of the instruction source template: what `qx5 author` installs as
// "Qexlo/Scripts/EditorScripts/InstructionScriptTemplate.txt" in the data folder when that file
// is missing. A maker may edit the installed file; every "[instructionName]" in it becomes the
// new class's name.
#include <string_view>

[[nodiscard]] std::string_view QX5_InstructionScriptTemplate();
