#include "studio/history_program.h"

#include "engine/game_object.h"
#include "engine/world.h"
#include "instructions/qx5_ui_variable_viewer.h"
#include "instructions/qx5_variables_manager.h"
#include "model/i_qx5_block.h"
#include "model/qx5_programming_env.h"
#include "persistence/qx5_blocks_serializer.h"
#include "persistence/qx5_code_file.h"
#include "ui/rect_transform.h"

#include <algorithm>

using namespace qx5;

namespace {

// Moves the environment to its origin for the life of the object, then back.
class AtOrigin {
public:
    explicit AtOrigin(QX5_ProgrammingEnv& env) : _rect(env.RectTransform())
    {
        if (_rect) {
            _kept = _rect->AnchoredPosition();
            _rect->SetAnchoredPosition({ 0, 0 });
        }
    }
    AtOrigin(const AtOrigin&) = delete;
    AtOrigin& operator=(const AtOrigin&) = delete;
    ~AtOrigin()
    {
        if (_rect)
            _rect->SetAnchoredPosition(_kept);
    }

private:
    RectTransform* _rect;
    Vector2 _kept {};
};

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The store and the palette's variable panels hold exactly the state's names.
void RestoreVariables(const std::vector<std::string>& names)
{
    QX5_VariablesManager* store = QX5_VariablesManager::instance.Get();
    if (!store)
        return;
    std::vector<std::string> gone;
    for (const auto& [name, value] : store->Variables())
        if (!Contains(names, name))
            gone.push_back(name);
    for (const std::string& name : gone) {
        store->RemoveVariable(name);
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
    AtOrigin origin(env);
    for (const auto& child : env.Transform().Children())
        if (I_QX5_Block* block = child->GetComponent<I_QX5_Block>(); block && child->ActiveSelf() && !child->IsDestroyed())
            QX5_CodeFile::AppendBlock(state.code, QX5_BlocksSerializer::BlockToSerializable(*block));
    if (QX5_VariablesManager* store = QX5_VariablesManager::instance.Get())
        for (const auto& [name, value] : store->Variables())
            state.variables.push_back(name);
    return state;
}

void RestoreProgram(QX5_ProgrammingEnv& env, const ProgramState& state)
{
    RestoreVariables(state.variables);
    env.ClearBlocks();
    AtOrigin origin(env);
    (void)QX5_BlocksSerializer::LoadCodeText(state.code, env);
}
