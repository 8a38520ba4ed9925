/*
 * Keeps a scene alive: it registers components, runs their lifecycle steps, drives frames and
 * routines, and takes objects down again. Trees come in through EnterTree and CreateThenSync, Sync
 * moves a component between enabled and disabled, and DestroyNow takes it out. A component sits in
 * several lists at once; a departed one leaves a hole, so indices hold during a walk, and the
 * compaction methods close the holes later. Since a step may create or destroy objects, the loops
 * that run steps hold Ref handles and test them again after a call.
 */
#include "world.h"

#include "failure.h"
#include "http.h"
#include "log.h"
#include "scenes.h"
#include "scratch_list.h"

#include <algorithm>
#include <string>

namespace qx5 {
namespace {
// Worlds nest like a stack: each keeps the pointer it replaced in _previous and puts it back on
// destruction, so they must be destroyed newest first.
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
    // StopRoutines leaves null handles behind, hence the test. gCurrentWorld is put back only
    // after this, so the steps run above could still reach this world.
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

namespace {
// Runs one component's step; what it throws is logged, so the other components' steps still run.
template<class Step>
[[gnu::always_inline]] inline void Guarded(Step&& step)
{
    try {
        step();
    } catch (const EngineFailure& failure) {
        Log::Exception(failure.what(), failure.StackText());
    } catch (const std::exception& failure) {
        Log::Exception(failure.what(), CurrentStackText());
    }
}
} // namespace

// A fixed step, so the call is a plain virtual one and can be inlined into the world's loops.
template<void (Component::*Step)()>
[[gnu::always_inline]] inline void World::Call(Component& component)
{
    Guarded([&] { (component.*Step)(); });
}

void World::CallStep(Component& component, void (Component::*step)())
{
    Guarded([&] { (component.*step)(); });
}

inline World::TypeBucket& World::BucketOf(const Component& component)
{
    // Zero means the class has no number, so its bucket is looked up by type_info. Any other value
    // fits the 256-entry table, being one byte.
    std::uint8_t number = component.CastClass();
    if (number == 0)
        return BucketOfType(component);
    TypeBucket*& known = _bucketByCastClass[number];
    if (!known) [[unlikely]]
        known = &BucketOfType(component);
    return *known;
}

World::TypeBucket& World::BucketOfType(const Component& component)
{
    const std::type_info* type = &typeid(component);
    // Mixes the address and picks one of 64 memo slots. Two classes that share a slot just replace
    // each other there; the map still holds both.
    auto hash = std::size_t((reinterpret_cast<std::uintptr_t>(type) >> 3) * 0x9E3779B97F4A7C15ull >> 32);
    BucketMemo& memo = _bucketMemo[hash % _bucketMemo.size()];
    if (memo.type == type)
        return *memo.bucket;
    auto [entry, made] = _buckets.try_emplace(type);
    // A new class joins _bucketOrder, from which BucketsOfKind learns of buckets it has not
    // classified yet. Its declared steps must be known before the first member is marked and
    // listed.
    if (made) {
        _bucketOrder.push_back(&entry->second);
        LearnDeclaredSteps(entry->second, component);
    }
    memo = { type, &entry->second };
    return entry->second;
}

[[gnu::always_inline]] inline void World::RegisterComponent(Component& component)
{
    if (component._registered)
        return;
    TypeBucket& bucket = BucketOf(component);
    // A cheap test for a rare case. MakeRoom must come before the indices are taken, because
    // compaction shrinks the lists whose sizes become those indices.
    bool mayNeedRoom = (bucket.hasHoles && bucket.members.size() >= kCompactionFloor) || _componentHoles >= kCompactionFloor
        || bucket.members.size() > Component::kMaxBucketIndex || _components.size() > Component::kMaxWorldIndex;
    if (mayNeedRoom) [[unlikely]]
        MakeRoom(bucket);
    component._registered = true;
    component._worldIndex = std::uint32_t(_components.size());
    _components.push_back(&component);
    component._bucketIndex = std::uint32_t(bucket.members.size());
    bucket.members.push_back(&component);
    MarkDeclaredSteps(component, bucket);
    ListStepUser(component, bucket);
    // A bucket gaining its first live member counts as a refill, which makes BucketsOfKind look
    // again at buckets it could not classify for want of a member.
    if (bucket.live++ == 0)
        ++_bucketRefills;
}

// Out of line, so registering stays small enough to sit inside the walk that calls it.
void World::MakeRoom(TypeBucket& bucket)
{
    static_assert(kMaxComponentsOfOneClass == std::size_t(Component::kMaxBucketIndex) + 1);
    static_assert(kMaxComponents == std::size_t(Component::kMaxWorldIndex) + 1);
    // A world that is not stepped (a tool making scenes) still drops departed components from
    // its lists rather than letting them grow without end.
    if (bucket.hasHoles && bucket.members.size() >= kCompactionFloor && bucket.members.size() > 2 * bucket.live)
        CompactBucket(bucket);
    // Compacts only when more than half the slots are holes: 4096 holes in 8000 slots qualify
    // (8192 > 8000), in 9000 they do not.
    if (_componentHoles >= kCompactionFloor && _componentHoles * 2 > _components.size())
        CompactComponents();
    // Throws before the component is marked registered or listed, so a refused one leaves no slot
    // behind.
    if (bucket.members.size() > Component::kMaxBucketIndex)
        throw EngineFailure("more than " + std::to_string(kMaxComponentsOfOneClass) + " components of one class in a world");
    if (_components.size() > Component::kMaxWorldIndex)
        throw EngineFailure("more than " + std::to_string(kMaxComponents) + " components in a world");
}

// Goes parent first, because a child's activity builds on the value just worked out for its
// parent: an object with _activeSelf set under an inactive parent stays inactive. No OnCreated or
// OnEnabled runs during the walk.
void World::EnterTree(GameObject& object, std::uint64_t movedStamp, bool parentActive, std::vector<Ref<Component>>& handles)
{
    object.MarkSelfMoved(movedStamp);
    object._activeInHierarchy = parentActive && object._activeSelf;
    object._world = this;
    for (auto& component : object._components) {
        RegisterComponent(*component);
        handles.emplace_back(component.get());
    }
    for (auto& child : object._children)
        EnterTree(*child, movedStamp, object._activeInHierarchy, handles);
}

// A step the class does not declare is Component's empty default: the world skips it. The
// frame steps are known from the class's first member on, as if its default had run.
void World::LearnDeclaredSteps(TypeBucket& bucket, const Component& member)
{
    detail::DeclaredSteps declared = member.StepsDeclared();
    // Marks count only when given for this exact class. Marks from a base would miss a step added
    // by the derived class, so the bucket then keeps its defaults, which treat every step as
    // declared.
    if (!declared.type || *declared.type != typeid(member))
        return;
    bucket.declaredSteps = declared.marks;
    bucket.noFrameStep = !(declared.marks & detail::kDeclaresFrame);
    bucket.noLateFrameStep = !(declared.marks & detail::kDeclaresLateFrame);
    bucket.noFirstFrameStep = !(declared.marks & detail::kDeclaresFirstFrame);
}

inline void World::MarkDeclaredSteps(Component& component, const TypeBucket& bucket)
{
    component._declaredSteps = bucket.declaredSteps & detail::kKeptMarks;
    if (bucket.noFirstFrameStep)
        component._usesFirstFrame = false;
}

// Compaction waits while a pass runs: RunFrameSteps walks these lists by index up to a count taken
// at its start, and erasing would shift entries under it.
inline void World::ListStepUser(Component& component, const TypeBucket& bucket)
{
    // A world that is never stepped (a tool making scenes) must not pile up departed members.
    if (_departedStepUsers > kStepUsersCompaction && !_steppingUsers)
        CompactStepUsers();
    if (component._usesFrame && !bucket.noFrameStep)
        _frameUsers.members.emplace_back(&component);
    if (component._usesLateFrame && !bucket.noLateFrameStep)
        _lateFrameUsers.members.emplace_back(&component);
}

void World::CompactStepUsers()
{
    for (StepUsers* users : { &_frameUsers, &_lateFrameUsers }) {
        std::erase_if(users->members, [](const Ref<Component>& member) { return !member || !member->_registered; });
        users->hasHoles = false;
    }
    _departedStepUsers = 0;
}

// Nulls the component's slots instead of erasing them, which would make the indices stored in
// later members wrong. The component must still be whole, since BucketOf reads its class.
void World::UnregisterComponent(Component& component)
{
    if (!component._registered)
        return;
    ++_departedStepUsers;
    component._registered = false;
    _components[component._worldIndex] = nullptr;
    ++_componentHoles;
    TypeBucket& bucket = BucketOf(component);
    bucket.members[component._bucketIndex] = nullptr;
    --bucket.live;
    bucket.hasHoles = true;
}

void World::CollectTree(GameObject& root, std::vector<Ref<Component>>& components)
{
    for (auto& component : root._components)
        components.emplace_back(component.get());
    for (auto& child : root._children)
        CollectTree(*child, components);
}

void World::RunCreationSteps(Component& component)
{
    RegisterComponent(component);
    Ref<Component> handle(&component);
    if (!component._created && component._owner->_activeInHierarchy) {
        // Set before the call, so a nested sync during OnCreated cannot run it a second time.
        component._created = true;
        if (component.Declares(detail::kDeclaresCreated))
            CallStep(component, &Component::OnCreated);
    }
    if (handle)
        SyncComponent(component);
}

// Inlined into the creation of a batch, which syncs every component of a new block.
[[gnu::always_inline]] inline void World::Sync(Component& component)
{
    // A component waiting for destruction is not enabled any more, but one that had OnEnabled goes
    // on, so it can still get its matching OnDisabled.
    if (component._destroyRequested && !component._notifiedEnabled)
        return;
    bool wanted = component._enabled && component._owner->_activeInHierarchy;
    if (wanted && !component._notifiedEnabled) {
        Ref<Component> handle(&component);
        if (!component._created) {
            component._created = true;
            if (component.Declares(detail::kDeclaresCreated))
                Call<&Component::OnCreated>(component);
            // OnCreated can destroy or disable the component, deactivate its object, or enable it
            // through a nested Sync. The last test keeps OnEnabled from running twice in that
            // case.
            if (!handle || !component._enabled || !component._owner->_activeInHierarchy || component._notifiedEnabled)
                return;
        }
        component._notifiedEnabled = true;
        if (component.Declares(detail::kDeclaresEnabled))
            Call<&Component::OnEnabled>(component);
        if (handle && !component._firstFrameDone && !component._firstFramePending) {
            // A class without a first-frame step is done with it at once (loading a program
            // enables tens of thousands of such components); but not during a frame pass,
            // which must not step it before the next pending first frames are run.
            if (!component._usesFirstFrame && !_steppingUsers) {
                component._firstFrameDone = true;
            } else {
                // Stays set while the entry is queued, so turning the component off and on before
                // its first frame does not list it twice.
                component._firstFramePending = true;
                _pendingFirstFrame.push_back(handle);
            }
        }
    } else if (!wanted && component._notifiedEnabled) {
        component._notifiedEnabled = false;
        if (component.Declares(detail::kDeclaresDisabled))
            Call<&Component::OnDisabled>(component);
    }
}

void World::SyncComponent(Component& component) { Sync(component); }

void World::CreateThenSync(const std::vector<Ref<Component>>& handles)
{
    // With two passes, an OnEnabled can count on OnCreated having been run for active components
    // later in the batch too. Each handle is read anew, since a step may have destroyed its
    // component.
    for (auto& handle : handles) {
        Component* component = handle.Get();
        if (component && !component->_created && component->_owner->_activeInHierarchy) {
            component->_created = true;
            if (component->Declares(detail::kDeclaresCreated))
                Call<&Component::OnCreated>(*component);
        }
    }
    for (auto& handle : handles)
        if (Component* component = handle.Get())
            Sync(*component);
}

// Collects all handles before any step runs: a step may destroy objects in the list or alter their
// components, so the raw pointers are not used afterwards.
void World::SyncActivity(std::vector<GameObject*>& changed)
{
    std::size_t count = 0;
    for (const GameObject* object : changed)
        count += object->_components.size();
    ScratchList<Ref<Component>> scratch;
    std::vector<Ref<Component>>& handles = scratch.Items();
    handles.reserve(count);
    for (GameObject* object : changed)
        for (auto& component : object->_components)
            handles.emplace_back(component.get());
    // Routines are tied here to the object's activity, not to _enabled, and stop before OnDisabled
    // is called.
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
    // From here on Sync will not newly enable it, StartRoutine refuses it and a pending first
    // frame is dropped. If it is enabled already, its frame steps go on until the deferred
    // destruction.
    component._destroyRequested = true;
    _destroyComponents.emplace_back(&component);
}

void World::TearDown(GameObject& object)
{
    ScratchList<Ref<Component>> scratch;
    std::vector<Ref<Component>>& handles = scratch.Items();
    CollectTree(object, handles);
    // All are marked before any step runs, so one component's OnDisabled cannot enable another or
    // start a routine on it.
    for (auto& handle : handles)
        if (Component* component = handle.Get())
            component->_destroyRequested = true;
    for (auto& handle : handles)
        if (Component* component = handle.Get(); component && component->_notifiedEnabled) {
            component->_notifiedEnabled = false;
            if (component->Declares(detail::kDeclaresDisabled))
                CallStep(*component, &Component::OnDisabled);
        }
    // A separate pass, so OnDisabled has gone through the whole tree before the first OnDestroyed.
    // A component that never had OnCreated is left out.
    for (auto& handle : handles)
        if (Component* component = handle.Get(); component && component->_created && component->Declares(detail::kDeclaresDestroyed))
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
    ScratchList<Ref<Component>> components;
    // Gathered again, because steps in TearDown may have added or removed components. No step runs
    // before the loop below ends, so the handles are used without a test.
    CollectTree(object, components.Items());
    for (const Ref<Component>& component : components.Items())
        UnregisterComponent(*component.Get());
    // Takes the object out of its parent's list, which the loop in ~World needs in order to end.
    // Nothing may use the object afterwards.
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
        if (component.Declares(detail::kDeclaresDisabled))
            CallStep(component, &Component::OnDisabled);
    }
    if (handle && component._created && component.Declares(detail::kDeclaresDestroyed))
        CallStep(component, &Component::OnDestroyed);
    if (!handle)
        return;
    StopRoutines(component);
    UnregisterComponent(component);
    auto& owned = component._owner->_components;
    ++detail::gComponentRemovals;
    // Comes last, since stopping routines and unregistering still need the component. The test
    // compares addresses only.
    std::erase_if(owned, [&](auto& c) { return c.get() == &component; });
}

void World::ProcessDeferredDestruction()
{
    // Steps run by DestroyNow may request more destruction. Each round moves the lists out, so new
    // requests do not land in the one being walked, and rounds go on until both are empty.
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
    // Release hands the handle over, so each path from here must store it or destroy it.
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
        // A coroutine must be suspended when it is destroyed, and this one is running. The flag
        // leaves the work to ResumeRoutines once resume returns.
        if (entry.handle == _runningRoutine) {
            _stopRunningRoutine = true;
            continue;
        }
        entry.handle.destroy();
        // The entry stays as a hole, because ResumeRoutines may be walking the list by index.
        entry.handle = nullptr;
        _routinesHaveHoles = true;
    }
}

bool World::IsReady(const Routine::promise_type& promise, bool endOfFrame) const
{
    if (_frame < promise.targetFrame)
        return false;
    // Step asks twice a frame: the late call accepts only EndOfFrame waits, the early one all the
    // others. An Until wait without a condition is never ready.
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
    // Routines started during this pass are left for a later one. Entries are reached by index and
    // the handle is a copy, because StartRoutine can make the vector reallocate.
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
        // Set before the step, so an OnFirstFrame that throws is logged and not tried again.
        component->_firstFrameDone = true;
        if (!component->_usesFirstFrame)
            continue;
        CallStep(*component, &Component::OnFirstFrame);
        // Finding _usesFirstFrame false after the step means the default ran, so members
        // registered later skip the step. The handle is read again because the step may have
        // destroyed its component.
        if (Component* stepped = _pendingFirstFrame[i].Get(); stepped && !stepped->_usesFirstFrame)
            BucketOf(*stepped).noFirstFrameStep = true;
    }
    // Released rather than cleared: after a program loads it held every new component.
    _pendingFirstFrame = std::vector<Ref<Component>>();
}

void World::RunFrameSteps(bool late)
{
    StepUsers& users = late ? _lateFrameUsers : _frameUsers;
    // Components registered by a step wait for the next frame.
    std::size_t count = users.members.size();
    // While set, ListStepUser does not compact and Sync queues even components without a
    // first-frame step.
    _steppingUsers = true;
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = users.members[i].Get();
        if (!component || !component->_registered) {
            users.members[i] = nullptr;
            users.hasHoles = true;
            continue;
        }
        // A component enabled for the first time during this pass still has its first frame
        // pending, so it is passed over until that has run.
        if (!component->_notifiedEnabled || !component->_firstFrameDone)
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
        // The step may have destroyed its own component.
        component = users.members[i].Get();
        if (component && !(late ? component->_usesLateFrame : component->_usesFrame))
            DropStepUser(users, i, late);
    }
    _steppingUsers = false;
}

// The component ran the default step, so its whole class has none: none of it is listed again.
void World::DropStepUser(StepUsers& users, std::size_t index, bool late)
{
    // The bucket flag only keeps classmates registered later off the list. Those already listed
    // drop out after their own default step has run.
    TypeBucket& bucket = BucketOf(*users.members[index].Get());
    (late ? bucket.noLateFrameStep : bucket.noFrameStep) = true;
    users.members[index] = nullptr;
    users.hasHoles = true;
}

void World::CompactComponents()
{
    // Keeps the order, so _worldIndex still rises with creation, which FindObjectsOfType sorts by.
    std::erase(_components, nullptr);
    for (std::size_t i = 0; i < _components.size(); ++i)
        _components[i]->_worldIndex = std::uint32_t(i);
    _componentHoles = 0;
}

void World::CompactBucket(TypeBucket& bucket)
{
    // Order matters here too: FindObjectOfType takes the first qualifying member of each bucket as
    // its earliest.
    std::erase(bucket.members, nullptr);
    for (std::size_t i = 0; i < bucket.members.size(); ++i)
        bucket.members[i]->_bucketIndex = std::uint32_t(i);
    bucket.hasHoles = false;
}

void World::CompactLists()
{
    if (_componentHoles > 0) {
        CompactComponents();
        for (auto& [type, bucket] : _buckets)
            if (bucket.hasHoles)
                CompactBucket(bucket);
    }
    if (_frameUsers.hasHoles || _lateFrameUsers.hasHoles || _departedStepUsers > 0)
        CompactStepUsers();
    if (_routinesHaveHoles) {
        // A handle is destroyed before it is nulled, so erasing its entry loses no coroutine
        // frame.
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
    Log::DeliverPending();
    RunPendingFirstFrames();
    RunFrameSteps(false);
    ResumeRoutines(false);
    // Components enabled by OnFrame or by a routine get OnFirstFrame here, in time for OnLateFrame
    // of the same frame.
    RunPendingFirstFrames();
    RunFrameSteps(true);
    // Runs before drawing, so the draw step no longer meets what was requested to go earlier in
    // the frame.
    ProcessDeferredDestruction();
    CompactLists();
    if (_draw)
        _draw();
    RunPendingFirstFrames();
    // Routines test their requests at the end of the frame, so they see this frame's progress.
    Http::Poll();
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
    // DestroyNow changes the list of children, so the doomed are listed first. Handles are kept
    // because one object's steps may destroy another.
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
    // Taken out and cleared before loading, so a LoadScene call made by the builder stays as a
    // request for the next frame.
    std::string name = std::move(_requestedScene);
    _requestedScene.clear();
    LoadSceneNow(name);
}

} // namespace qx5
