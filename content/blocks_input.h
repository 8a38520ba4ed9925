#pragma once
// Templates of the input blocks: the key and joystick triggers and their operations
// ("Blocks/Block Ins WhenKeyPressed", "Blocks/Block Op KeyPressed", ...).
#include <string>
#include <vector>

// Registers them; returns the template names in palette order.
std::vector<std::string> RegisterInputBlocks();
