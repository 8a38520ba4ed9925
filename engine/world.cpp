#include "world.h"

#include "failure.h"
#include "log.h"
#include "scenes.h"

#include <algorithm>
#include <string>

namespace qx5 {
namespace {
World* gCurrentWorld = nullptr;
} // namespace

World::World()
    : _root(GameObject::Make("(scene)"))
    , _previous(gCurrentWorld)
{
    _root->_isWorldRoot = true;
    _root->_world = this;
    gCurrentWorld = this;
}

World::~World()
{
    // The whole scene gets its disable and destroy steps, as when the app quits.
    while (!_root->Children().empty())
        DestroyNow(*_root->Children().back());
    for (auto& entry : _routines)
        if (entry.handle)
            entry.handle.destroy();
    _routines.clear();
    gCurrentWorld = _previous;
}

World& World::Current()
{
    if (!gCurrentWorld)
        throw EngineFailure("no world exists: create a World before making live objects");
    return *gCurrentWorld;
}

World* World::CurrentOrNone() { return gCurrentWorld; }

GameObject& World::Spawn(std::unique_ptr<GameObject> root, GameObject* parent)
{
    return (parent ? *parent : *_root).AddChild(std::move(root));
}

GameObject* World::Find(std::string_view path) const { return _root->Find(path); }

// --- lifecycle ---

void World::CallStep(Component& component, void (Component::*step)())
{
    try {
        (component.*step)();
    } catch (const EngineFailure& failure) {
        Log::Exception(failure.what(), failure.StackText());
    } catch (const std::exception& failure) {
        Log::Exception(failure.what(), CurrentStackText());
    }
}

void World::RegisterComponent(Component& component)
{
    if (component._registered)
        return;
    auto [entry, made] = _buckets.try_emplace(&typeid(component));
    TypeBucket& bucket = entry->second;
    if (made)
        _bucketOrder.push_back(&bucket);
    if (bucket.members.size() > Component::kMaxBucketIndex)
        throw EngineFailure("more than " + std::to_string(Component::kMaxBucketIndex + 1) + " components of one class in a world");
    component._registered = true;
    component._worldIndex = std::uint32_t(_components.size());
    _components.push_back(&component);
    component._bucketIndex = std::uint32_t(bucket.members.size());
    bucket.members.push_back(&component);
    if (bucket.live++ == 0)
        ++_bucketRefills;
}

void World::UnregisterComponent(Component& component)
{
    if (!component._registered)
        return;
    component._registered = false;
    _components[component._worldIndex] = nullptr;
    _componentsHaveHoles = true;
    TypeBucket& bucket = _buckets[&typeid(component)];
    bucket.members[component._bucketIndex] = nullptr;
    --bucket.live;
    bucket.hasHoles = true;
}

void World::CollectTree(GameObject& root, std::vector<Component*>& components)
{
    for (auto& component : root._components)
        components.push_back(component.get());
    for (auto& child : root._children)
        CollectTree(*child, components);
}

// Creation of a batch: OnCreated for every component now on an active object that has not had
// it, then the enable steps for each. Handles, because any step may destroy others.
void World::CreateThenSync(const std::vector<Ref<Component>>& handles)
{
    for (auto& handle : handles) {
        Component* component = handle.Get();
        if (component && !component->_created && component->_owner->_activeInHierarchy) {
            component->_created = true;
            CallStep(*component, &Component::OnCreated);
        }
    }
    for (auto& handle : handles)
        if (Component* component = handle.Get())
            SyncComponent(*component);
}

void World::RunCreationSteps(GameObject& root)
{
    std::vector<Component*> components;
    CollectTree(root, components);
    std::vector<Ref<Component>> handles(components.begin(), components.end());
    for (Component* component : components)
        RegisterComponent(*component);
    CreateThenSync(handles);
}

void World::RunCreationSteps(Component& component)
{
    RegisterComponent(component);
    Ref<Component> handle(&component);
    if (!component._created && component._owner->_activeInHierarchy) {
        component._created = true;
        CallStep(component, &Component::OnCreated);
    }
    if (handle)
        SyncComponent(component);
}

void World::SyncComponent(Component& component)
{
    if (component._destroyRequested && !component._notifiedEnabled)
        return;
    bool wanted = component._enabled && component._owner->_activeInHierarchy;
    if (wanted && !component._notifiedEnabled) {
        Ref<Component> handle(&component);
        if (!component._created) {
            component._created = true;
            CallStep(component, &Component::OnCreated);
            if (!handle || !component._enabled || !component._owner->_activeInHierarchy || component._notifiedEnabled)
                return;
        }
        component._notifiedEnabled = true;
        CallStep(component, &Component::OnEnabled);
        if (handle && !component._firstFrameDone && !component._firstFramePending) {
            component._firstFramePending = true;
            _pendingFirstFrame.push_back(handle);
        }
    } else if (!wanted && component._notifiedEnabled) {
        component._notifiedEnabled = false;
        CallStep(component, &Component::OnDisabled);
    }
}

void World::SyncActivity(std::vector<GameObject*>& changed)
{
    std::vector<Ref<Component>> handles;
    for (GameObject* object : changed)
        for (auto& component : object->_components)
            handles.emplace_back(component.get());
    for (auto& handle : handles)
        if (Component* component = handle.Get(); component && !component->_owner->_activeInHierarchy)
            StopRoutines(*component);
    CreateThenSync(handles);
}

// --- destruction ---

void World::RequestDestroy(GameObject& object)
{
    if (object._destroyRequested)
        return;
    object._destroyRequested = true;
    _destroyObjects.emplace_back(&object);
}

void World::RequestDestroy(Component& component)
{
    if (component._destroyRequested)
        return;
    component._destroyRequested = true;
    _destroyComponents.emplace_back(&component);
}

void World::TearDown(GameObject& object)
{
    std::vector<Component*> components;
    CollectTree(object, components);
    std::vector<Ref<Component>> handles(components.begin(), components.end());
    for (auto& handle : handles)
        if (Component* component = handle.Get())
            component->_destroyRequested = true;
    for (auto& handle : handles)
        if (Component* component = handle.Get(); component && component->_notifiedEnabled) {
            component->_notifiedEnabled = false;
            CallStep(*component, &Component::OnDisabled);
        }
    for (auto& handle : handles)
        if (Component* component = handle.Get(); component && component->_created)
            CallStep(*component, &Component::OnDestroyed);
    for (auto& handle : handles)
        if (Component* component = handle.Get())
            StopRoutines(*component);
}

void World::DestroyNow(GameObject& object)
{
    if (object._isWorldRoot)
        return;
    Ref<GameObject> handle(&object);
    object._destroyRequested = true;
    // Caches keyed on the tree's shape must not keep pointers into what goes now.
    ++detail::gHierarchyEpoch;
    TearDown(object);
    if (!handle)
        return;
    // Unregister every component of the subtree before the objects go.
    std::vector<Component*> components;
    CollectTree(object, components);
    for (Component* component : components)
        UnregisterComponent(*component);
    if (GameObject* parent = object._parent)
        parent->TakeChild(object);
}

void World::DestroyNow(Component& component)
{
    Ref<Component> handle(&component);
    component._destroyRequested = true;
    ++detail::gHierarchyEpoch;
    if (component._notifiedEnabled) {
        component._notifiedEnabled = false;
        CallStep(component, &Component::OnDisabled);
    }
    if (handle && component._created)
        CallStep(component, &Component::OnDestroyed);
    if (!handle)
        return;
    StopRoutines(component);
    UnregisterComponent(component);
    auto& owned = component._owner->_components;
    ++detail::gComponentRemovals;
    std::erase_if(owned, [&](auto& c) { return c.get() == &component; });
}

void World::ProcessDeferredDestruction()
{
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        auto components = std::move(_destroyComponents);
        _destroyComponents.clear();
        for (auto& handle : components)
            if (Component* component = handle.Get())
                DestroyNow(*component);
        auto objects = std::move(_destroyObjects);
        _destroyObjects.clear();
        for (auto& handle : objects)
            if (GameObject* object = handle.Get())
                DestroyNow(*object);
    }
}

// --- routines ---

void World::StartRoutine(Component& owner, Routine routine)
{
    Routine::Handle handle = routine.Release();
    if (!handle)
        return;
    if (handle.done() || !owner._owner->_activeInHierarchy || owner._destroyRequested) {
        handle.destroy();
        return;
    }
    owner._startedRoutine = true;
    _routines.push_back({ Ref<Component>(&owner), handle });
}

void World::StopRoutines(const Component& owner)
{
    if (!owner._startedRoutine)
        return;
    for (auto& entry : _routines) {
        if (!entry.handle || entry.owner.Get() != &owner)
            continue;
        if (entry.handle == _runningRoutine) {
            _stopRunningRoutine = true;
            continue;
        }
        entry.handle.destroy();
        entry.handle = nullptr;
        _routinesHaveHoles = true;
    }
}

bool World::IsReady(const Routine::promise_type& promise, bool endOfFrame) const
{
    if (_frame < promise.targetFrame)
        return false;
    switch (promise.wait) {
    case RoutineWait::EndOfFrame: return endOfFrame;
    case RoutineWait::NextFrame: return !endOfFrame;
    // A small tolerance so that 60 frames of 1/60 s make one second.
    case RoutineWait::Seconds: return !endOfFrame && _time + 1e-6 >= promise.resumeTime;
    case RoutineWait::Until: return !endOfFrame && promise.condition && promise.condition();
    case RoutineWait::None: return !endOfFrame;
    }
    return false;
}

void World::ResumeRoutines(bool endOfFrame)
{
    _inEndOfFrame = endOfFrame;
    std::size_t count = _routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        Routine::Handle handle = _routines[i].handle;
        if (!handle)
            continue;
        if (!_routines[i].owner) {
            handle.destroy();
            _routines[i].handle = nullptr;
            _routinesHaveHoles = true;
            continue;
        }
        if (!IsReady(handle.promise(), endOfFrame))
            continue;
        _runningRoutine = handle;
        handle.resume();
        _runningRoutine = nullptr;
        if (handle.done() || _stopRunningRoutine) {
            handle.destroy();
            _routines[i].handle = nullptr;
            _routinesHaveHoles = true;
            _stopRunningRoutine = false;
        }
    }
    _inEndOfFrame = false;
}

// --- the frame ---

void World::RunPendingFirstFrames()
{
    if (_pendingFirstFrame.empty())
        return;
    // New entries appended while this runs are handled in the same pass.
    for (std::size_t i = 0; i < _pendingFirstFrame.size(); ++i) {
        Component* component = _pendingFirstFrame[i].Get();
        if (!component || component->_firstFrameDone)
            continue;
        component->_firstFramePending = false;
        // One disabled again before its first frame leaves the list; enabling it queues it anew
        // (keeping it here would scan it every frame while it stays off).
        if (!component->_notifiedEnabled || component->_destroyRequested)
            continue;
        component->_firstFrameDone = true;
        CallStep(*component, &Component::OnFirstFrame);
    }
    // Released rather than cleared: after a program loads it held every new component.
    _pendingFirstFrame = std::vector<Ref<Component>>();
}

void World::RunFrameSteps(bool late)
{
    std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = _components[i];
        if (!component || !component->_notifiedEnabled || !component->_firstFrameDone)
            continue;
        if (late ? !component->_usesLateFrame : !component->_usesFrame)
            continue;
        try {
            if (late)
                component->OnLateFrame();
            else
                component->OnFrame();
        } catch (const EngineFailure& failure) {
            Log::Exception(failure.what(), failure.StackText());
        } catch (const std::exception& failure) {
            Log::Exception(failure.what(), CurrentStackText());
        }
    }
}

void World::CompactLists()
{
    if (_componentsHaveHoles) {
        std::erase(_components, nullptr);
        for (std::size_t i = 0; i < _components.size(); ++i)
            _components[i]->_worldIndex = std::uint32_t(i);
        for (auto& [type, bucket] : _buckets) {
            if (!bucket.hasHoles)
                continue;
            std::erase(bucket.members, nullptr);
            for (std::size_t i = 0; i < bucket.members.size(); ++i)
                bucket.members[i]->_bucketIndex = std::uint32_t(i);
            bucket.hasHoles = false;
        }
        _componentsHaveHoles = false;
    }
    if (_routinesHaveHoles) {
        std::erase_if(_routines, [](const RoutineEntry& entry) { return !entry.handle; });
        _routinesHaveHoles = false;
    }
}

void World::Step(float deltaSeconds)
{
    _frame++;
    _deltaTime = deltaSeconds;
    _time += deltaSeconds;
    _input.BeginFrame();
    RunPendingFirstFrames();
    RunFrameSteps(false);
    ResumeRoutines(false);
    RunPendingFirstFrames();
    RunFrameSteps(true);
    ProcessDeferredDestruction();
    CompactLists();
    if (_draw)
        _draw();
    RunPendingFirstFrames();
    ResumeRoutines(true);
    CompactLists();
    if (!_requestedScene.empty())
        PerformSceneLoad();
}

// --- scenes ---

void World::LoadScene(std::string name) { _requestedScene = std::move(name); }

bool World::LoadSceneNow(const std::string& name)
{
    const SceneRegistry::Builder* builder = SceneRegistry::Find(name);
    if (!builder) {
        Log::Error("Scene '" + name + "' is not registered");
        return false;
    }
    std::vector<Ref<GameObject>> doomed;
    for (auto& object : _root->Children())
        if (!object->_survivesSceneLoad)
            doomed.emplace_back(object.get());
    for (auto& handle : doomed)
        if (GameObject* object = handle.Get())
            DestroyNow(*object);
    CompactLists();
    _sceneName = name;
    (*builder)(*this);
    return true;
}

void World::PerformSceneLoad()
{
    std::string name = std::move(_requestedScene);
    _requestedScene.clear();
    LoadSceneNow(name);
}

} // namespace qx5
