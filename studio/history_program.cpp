/*
 * Turns the blocks and variables of a live environment into text and names, and rebuilds them from
 * these. Capture converts each block's world positions to the environment's space before writing
 * it as text; restore reads the text and converts them back with the transform of that moment.
 * Only variable names are kept, so a variable that has to be created again does not get its former
 * value from the state.
 */
#include "studio/history_program.h"

#include "engine/game_object.h"
#include "engine/world.h"
#include "instructions/qx5_ui_variable_viewer.h"
#include "instructions/qx5_variables_manager.h"
#include "model/i_qx5_block.h"
#include "model/qx5_programming_env.h"
#include "persistence/qx5_blocks_serializer.h"
#include "persistence/qx5_code_file.h"

#include <algorithm>

using namespace qx5;

namespace {

// Every position in the block's tree, nested blocks and operations included, passed through f.
template<class F>
void MapPositions(QX5_SerializableBlock& block, const F& f)
{
    // Each position is mapped on its own with the same f, however deep the block is nested,
    // because nested positions are saved in the same space as the outermost one.
    block.position = f(block.position);
    for (QX5_SerializableSection& section : block.sections) {
        for (QX5_SerializableBlock& child : section.childBlocks)
            MapPositions(child, f);
        for (QX5_SerializableInput& input : section.inputs)
            if (input.operation)
                MapPositions(*input.operation, f);
    }
}

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The store and the palette's variable panels hold exactly the state's names.
void RestoreVariables(const std::vector<std::string>& names)
{
    // Without a store the variables are skipped, but RestoreProgram still replaces the blocks.
    QX5_VariablesManager* store = QX5_VariablesManager::instance.Get();
    if (!store)
        return;
    // Names are gathered first, because removing one inside this loop would change the collection
    // being walked.
    std::vector<std::string> gone;
    for (const auto& [name, value] : store->Variables())
        if (!Contains(names, name))
            gone.push_back(name);
    for (const std::string& name : gone) {
        store->RemoveVariable(name);
        // Inactive viewers are included, since a panel may be hidden when its variable goes.
        for (QX5_UI_VariableViewer* viewer : World::Current().FindObjectsOfType<QX5_UI_VariableViewer>(IncludeInactive::Yes))
            if (viewer->Variable() == name)
                Destroy(viewer->Owner());
    }
    for (const std::string& name : names)
        if (!store->ContainsVariable(name))
            store->CreateAndAddVarToPanel(name);
}

} // namespace

ProgramState CaptureProgram(QX5_ProgrammingEnv& env)
{
    ProgramState state;
    GameObject& space = env.Transform();
    for (const auto& child : space.Children())
        if (I_QX5_Block* block = child->GetComponent<I_QX5_Block>(); block && child->ActiveSelf() && !child->IsDestroyed()) {
            QX5_SerializableBlock saved = QX5_BlocksSerializer::BlockToSerializable(*block);
            MapPositions(saved, [&space](Vector3 world) { return space.InverseTransformPoint(world); });
            QX5_CodeFile::AppendBlock(state.code, saved);
        }
    if (QX5_VariablesManager* store = QX5_VariablesManager::instance.Get())
        for (const auto& [name, value] : store->Variables())
            state.variables.push_back(name);
    return state;
}

void RestoreProgram(QX5_ProgrammingEnv& env, const ProgramState& state)
{
    RestoreVariables(state.variables);
    env.ClearBlocks();
    GameObject& space = env.Transform();
    QX5_CodeFileContent content = QX5_CodeFile::Read(state.code);
    for (QX5_SerializableBlock& block : content.blocks) {
        // If the environment has moved up by 100 since the capture, a block saved from world y 250
        // returns at 350.
        MapPositions(block, [&space](Vector3 local) { return space.TransformPoint(local); });
        (void)QX5_BlocksSerializer::SerializableToBlock(std::move(block), env);
    }
}
