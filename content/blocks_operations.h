#pragma once
// Templates of the twelve operation blocks ("Blocks/Block Op Sum", ...): one section whose
// header holds two values (one for Not) that take operation blocks.

#include <string>
#include <vector>

// Registers them; returns the template names in palette order.
std::vector<std::string> RegisterOperationBlocks();
