#pragma once
// QX5_ExecutionManager: holds every stack of the programming scene and gives each one turn per
// frame, in registration order, so stacks driving one target apply their changes in that order.
//
// Creation: collects the programming environments, then records itself in `instance`.
// First frame: registers the stacks lying at the top level of each environment.
// Every frame: one Execute() per registered stack (inactive ones too: that is where a finished
// stack is switched off).
#include "engine/component.h"
#include "engine/ref.h"

#include <span>
#include <vector>

class I_QX5_BlocksStack;
class I_QX5_ProgrammingEnv;
class I_QX5_TargetObject;
class I_QX5_TurnPacer;

class QX5_ExecutionManager final : public qx5::Component {
public:
    QX5_COMPONENT(QX5_ExecutionManager)

    // --- engine steps ---
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override { ExecuteInstructions(); }
    void OnDestroyed() override;

    // The scene's manager; none when there is no live one.
    static qx5::Ref<QX5_ExecutionManager> instance;

    // Bound to the Play button: raises OnPlay, then clears the UI focus.
    void Play();
    // Bound to the Stop button: raises OnStop, then clears the UI focus.
    void Stop();
    // Bound to the Back button: goes back to the main scene.
    void Back();

    // Registers a stack with the target it drives; a stack already registered is left as it is.
    void AddToBlocksStackArray(I_QX5_BlocksStack* blocksStack, I_QX5_TargetObject* targetObject);
    // Removes the first registration of the stack, if any.
    void RemoveFromBlocksStackList(I_QX5_BlocksStack* blocksStack);
    void UpdateProgrammingEnvsList();
    void UpdateBlocksStackList();
    // One turn for every registered stack.
    void ExecuteInstructions();

    // Paces the turns of ExecuteInstructions; none (the default) gives every stack its turn.
    qx5::Ref<I_QX5_TurnPacer> turnPacer;

    [[nodiscard]] std::span<const qx5::Ref<I_QX5_BlocksStack>> BlocksStacksArray() const { return blocksStacksArray; }
    [[nodiscard]] std::span<const qx5::Ref<I_QX5_ProgrammingEnv>> ProgrammingEnvsList() const { return _programmingEnvsList; }

private:
    void ClearFocus();

    std::vector<qx5::Ref<I_QX5_ProgrammingEnv>> _programmingEnvsList;
    std::vector<qx5::Ref<I_QX5_BlocksStack>> blocksStacksArray;
};
