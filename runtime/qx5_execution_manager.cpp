/*
 * Keeps the list of stacks that get turns and walks it once per frame. The list is either rebuilt
 * whole from the environments' direct children or changed one stack at a time, and these changes
 * raise OnBlocksStackArrayUpdate once the list is final. The rebuild reads the cached environment
 * list, so that list must be refreshed first when environments come or go. Play and Stop only
 * raise events and leave the registrations as they are.
 */
#include "runtime/qx5_execution_manager.h"

#include "engine/game_object.h"
#include "engine/world.h"
#include "model/i_qx5_programming_env.h"
#include "ui/event_system.h"
#include "model/qx5_main_events_manager.h"
#include "runtime/i_qx5_blocks_stack.h"
#include "runtime/i_qx5_turn_pacer.h"

#include <algorithm>

qx5::Ref<QX5_ExecutionManager> QX5_ExecutionManager::instance;

void QX5_ExecutionManager::OnCreated()
{
    UpdateProgrammingEnvsList();
    instance.Reset(this);
}

void QX5_ExecutionManager::OnFirstFrame()
{
    UpdateBlocksStackList();
}

void QX5_ExecutionManager::OnDestroyed()
{
    // Another manager may have taken over `instance` since; its entry must survive this one's end.
    if (instance.Get() == this)
        instance.Reset();
}

void QX5_ExecutionManager::Play()
{
    QX5_MainEventsManager::Instance().TriggerEvent(QX5EventTypes::OnPlay);
    ClearFocus();
}

void QX5_ExecutionManager::Stop()
{
    QX5_MainEventsManager::Instance().TriggerEvent(QX5EventTypes::OnStop);
    ClearFocus();
}

void QX5_ExecutionManager::Back()
{
    // FIXME: show the full-screen ad once the ad integration exists.
    qx5::World::Current().LoadScene("MainScene");
}

void QX5_ExecutionManager::ClearFocus()
{
    // So that a field being edited does not keep the keyboard while the program runs.
    if (qx5::EventSystem* events = qx5::EventSystem::Current())
        events->ClearSelection();
}

void QX5_ExecutionManager::AddToBlocksStackArray(I_QX5_BlocksStack* blocksStack, I_QX5_TargetObject* targetObject)
{
    if (!blocksStack)
        return;
    // A second entry would give the stack two turns per frame. Returning here also keeps its
    // present target and raises no event.
    if (std::ranges::find(blocksStacksArray, qx5::Ref<I_QX5_BlocksStack>(blocksStack)) != blocksStacksArray.end())
        return;
    blocksStacksArray.emplace_back(blocksStack);
    // Target and mark are set before the event, so listeners find the stack fully registered.
    blocksStack->SetTargetObject(targetObject);
    blocksStack->SetMarkToAdd(false);
    QX5_MainEventsManager::Instance().TriggerEvent(QX5EventTypes::OnBlocksStackArrayUpdate);
}

void QX5_ExecutionManager::RemoveFromBlocksStackList(I_QX5_BlocksStack* blocksStack)
{
    auto found = std::ranges::find_if(blocksStacksArray, [blocksStack](auto& stack) { return stack.Get() == blocksStack; });
    if (found == blocksStacksArray.end())
        return;
    blocksStacksArray.erase(found);
    QX5_MainEventsManager::Instance().TriggerEvent(QX5EventTypes::OnBlocksStackArrayUpdate);
}

void QX5_ExecutionManager::UpdateProgrammingEnvsList()
{
    _programmingEnvsList.clear();
    for (I_QX5_ProgrammingEnv* env : qx5::World::Current().FindObjectsOfType<I_QX5_ProgrammingEnv>())
        _programmingEnvsList.emplace_back(env);
}

void QX5_ExecutionManager::UpdateBlocksStackList()
{
    // Drops single registrations too: a stack stays only if it is a direct child of a listed
    // environment. Environment order, then child order, becomes the turn order.
    blocksStacksArray.clear();
    for (auto& envRef : _programmingEnvsList) {
        I_QX5_ProgrammingEnv* env = envRef.Get();
        if (!env)
            continue;
        for (auto& child : env->Transform().Children())
            if (auto* stack = child->GetComponent<I_QX5_BlocksStack>()) {
                blocksStacksArray.emplace_back(stack);
                stack->SetTargetObject(env->TargetObject());
            }
    }
    QX5_MainEventsManager::Instance().TriggerEvent(QX5EventTypes::OnBlocksStackArrayUpdate);
}

void QX5_ExecutionManager::ExecuteInstructions()
{
    // Taken once: a stack registered during this loop gets its first turn next frame.
    std::size_t count = blocksStacksArray.size();
    I_QX5_TurnPacer* pacer = turnPacer.Get();
    // The size is checked again because a turn may remove stacks: with count 3 and one removed in
    // the first turn, the loop ends at i = 2 instead of reading past the end.
    for (std::size_t i = 0; i < count && i < blocksStacksArray.size(); ++i) {
        I_QX5_BlocksStack* stack = blocksStacksArray[i].Get();
        // A turn the pacer refuses gets no AfterTurn either.
        if (!stack || (pacer && !pacer->BeforeTurn(*stack)))
            continue;
        stack->Execute();
        if (pacer)
            pacer->AfterTurn(*stack);
    }
}
