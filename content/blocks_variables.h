#pragma once
// Templates of the variable blocks ("Blocks/Block Ins SetVariable", "Blocks/Block Ins
// AddVariable", "Blocks/Block Op Variable") and the palette's variable panels.
#include "engine/game_object.h"

#include <memory>
#include <string>
#include <vector>

// Registers the blocks; returns the template names in palette order.
std::vector<std::string> RegisterVariableBlocks();

// A detached variable panel, the template QX5_UI_NewVariablePanel copies: child 0 a variable
// block showing the name, child 1 the value field, a QX5_UI_VariableViewer on the panel.
[[nodiscard]] std::unique_ptr<qx5::GameObject> BuildVariablePanelTemplate();
// A detached new-variable panel (title, name field, create button) using panelTemplate.
[[nodiscard]] std::unique_ptr<qx5::GameObject> BuildNewVariablePanel(const qx5::GameObject& panelTemplate);
