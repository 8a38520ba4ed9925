#pragma once
// Templates of the action blocks that drive the spacecraft ("Blocks/Block Ins MoveForward",
// "Blocks/Block Cst LookAtAndMove", ...). Dropdown options are the texts the instructions
// compare with, in the order listed.
#include <string>
#include <vector>

// Registers them; returns the template names in palette order.
std::vector<std::string> RegisterActionBlocks();
