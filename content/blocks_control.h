#pragma once
// Templates of the control blocks: the when-play-clicked trigger, conditions, the three loops,
// wait and break ("Blocks/Block Ins WhenPlayClicked", "Blocks/Block Ins Repeat", ...), and the
// scene parts that run them:
//   Managers  "Execution manager"   QX5_ExecutionManager on "ExecutionManager", unless one exists
//   Editor    "Starting trigger"    a when-play-clicked block at the environment's top left, so
//                                   a child sees where a program begins
// Truth values and counts are typed fields that also take operation blocks.
#include <string>
#include <vector>

// Registers the templates; returns their names in palette order.
std::vector<std::string> RegisterControlBlocks();

// Adds the two scene parts (again: a second call replaces them).
void AddControlSceneParts();
