#pragma once
// Kinds of blocks. The numbers are stored in templates and code files, so they never change.
enum class BlockTypeEnum : int {
    simple = 0,    // a statement
    condition = 1, // bodies run conditionally (if, if-else); treated like simple by stacks
    loop = 2,      // a body that repeats; the break block leaves the nearest one
    operation = 3, // a value block: sits in a header in place of an input, never in a body
    trigger = 4,   // a hat block whose bodies hold a stack
    none = 5,      // the ghost block that marks a drop position
};
