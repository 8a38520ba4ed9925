/*
 * Replaces the root object on a scene load: the creation step marks the old one for destruction,
 * and the first-frame step instantiates its successor.
 */
#include "shell/init_engine.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/world.h"

void InitEngine::OnCreated()
{
    qx5::World* world = Owner().GetWorld();
    if (!world)
        return;
    for (const auto& object : world->TopLevel())
        if (object->Name() == "Velkor" && object->ActiveInHierarchy() && !object->IsDestroyed()) {
            qx5::Log::Message("Destroy Velkor");
            qx5::Destroy(*object);
        }
}

void InitEngine::OnFirstFrame()
{
    const qx5::GameObject* prototype = qx5::Resources::Load(engineObj);
    if (!prototype) {
        qx5::Log::Error("InitEngine: no template at \"" + engineObj + "\"");
        return;
    }
    qx5::GameObject& root = qx5::Instantiate(*prototype);
    // OnCreated finds the old root by this exact name on the next load, so both strings must
    // match.
    root.SetName("Velkor");
}
