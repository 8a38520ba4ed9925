#pragma once
// ProgramBuilder: builds programs in a programming scene the way the editor leaves them after
// drops, for tests and tools. Blocks come from their templates by name ("Block Ins Repeat").
//
//   ProgramBuilder program(scene);
//   GameObject& trigger = program.Place("Block Ins WhenPlayClicked");
//   GameObject& repeat = program.PlaceInBody(trigger, 0, "Block Ins Repeat");
//   program.SetInput(repeat, 0, "3");
//   program.Release();   // what ends every drop: headers, stacks and instructions refresh
#include "content/programming_scene.h"

#include <string>
#include <string_view>

class ProgramBuilder {
public:
    explicit ProgramBuilder(ProgrammingScene& scene) : _scene(scene) { }

    // A new top-level block of the environment.
    qx5::GameObject& Place(std::string_view templateName);
    // A new block at the end of the body of section `section` of parent.
    qx5::GameObject& PlaceInBody(qx5::GameObject& parent, int section, std::string_view templateName);
    // A new operation block in place of input `input` of section 0's header: the input is
    // hidden and the operation takes its child index, as a drop onto the input leaves it.
    qx5::GameObject& PlaceInInput(qx5::GameObject& parent, int input, std::string_view templateName);
    // Types text into input `input` of section 0's header and ends the edit (fields), or
    // selects the option with that text (dropdowns).
    void SetInput(qx5::GameObject& block, int input, const std::string& text);
    // Raises OnPointerUpEnd, as the end of every pointer release does.
    void Release();

    [[nodiscard]] static qx5::GameObject& Header(qx5::GameObject& block, int section = 0);
    [[nodiscard]] static qx5::GameObject& Body(qx5::GameObject& block, int section = 0);

private:
    [[nodiscard]] qx5::GameObject& Instantiate(std::string_view templateName, qx5::GameObject& parent);

    ProgrammingScene& _scene;
};
