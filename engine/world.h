#pragma once
// World: the live scene, its frame loop, time, input and routines.
//
// One frame (Step):
//   1. input is sampled                       6. OnLateFrame
//   2. pending OnFirstFrame                   7. deferred destruction
//   3. OnFrame on every enabled component     8. drawing (the draw step, if set)
//   4. routines waiting for the next frame,   9. pending OnFirstFrame
//      for seconds or for a condition resume 10. routines waiting for the end of the frame resume
//   5. pending OnFirstFrame                      (after HTTP requests are polled)
//                                            11. a requested scene load happens
// A failure thrown by a step is logged as an exception and the frame goes on.
#include "game_object.h"
#include "input.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace qx5 {

class World {
public:
    // What a world can hold: registering one more component than this, of one class or in
    // all, is an EngineFailure. Loaders check what they build against these first.
    static constexpr std::size_t kMaxComponentsOfOneClass = std::size_t(1) << 21;
    static constexpr std::size_t kMaxComponents = std::size_t(1) << 28;

    // The newest world is the current one until it is destroyed.
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    [[nodiscard]] static World& Current();
    [[nodiscard]] static World* CurrentOrNone();

    // Makes a detached tree live at the scene's top level (or under parent) and runs its
    // creation steps.
    GameObject& Spawn(std::unique_ptr<GameObject> root, GameObject* parent = nullptr);
    // Top-level objects of the scene, in order.
    [[nodiscard]] const GameObject::ChildList& TopLevel() const { return _root->Children(); }
    [[nodiscard]] GameObject& SceneRoot() { return *_root; }

    // Runs one frame of deltaSeconds.
    void Step(float deltaSeconds);
    // Called in the drawing phase of every frame.
    void SetDrawStep(std::function<void()> draw) { _draw = std::move(draw); }

    // Frame time of the current frame, seconds.
    [[nodiscard]] float DeltaTime() const { return _deltaTime; }
    // Seconds of frame time since the world started.
    [[nodiscard]] double Time() const { return _time; }
    // Frames stepped so far; the first frame is 1.
    [[nodiscard]] std::int64_t FrameCount() const { return _frame; }
    [[nodiscard]] Input& GetInput() { return _input; }

    // Loads a registered scene at the end of this frame: every top-level object not marked to
    // survive scene loads is destroyed, then the scene's builder runs.
    void LoadScene(std::string name);
    // Builds a registered scene now (start-up and tests).
    bool LoadSceneNow(const std::string& name);
    [[nodiscard]] const std::string& SceneName() const { return _sceneName; }

    // Every live component of kind T in creation order.
    template<class T>
    [[nodiscard]] std::vector<T*> FindObjectsOfType(IncludeInactive inactive = IncludeInactive::No) const
    {
        std::vector<Component*> found;
        for (const TypeBucket* bucket : BucketsOfKind<T>())
            for (Component* component : bucket->members)
                if (Qualifies(component, inactive))
                    found.push_back(component);
        std::sort(found.begin(), found.end(), [](Component* a, Component* b) { return a->_worldIndex < b->_worldIndex; });
        std::vector<T*> out;
        out.reserve(found.size());
        for (Component* component : found)
            out.push_back(CachedCast<T>(component));
        return out;
    }
    // The earliest created live component of kind T. Cost grows with the number of component
    // classes of kind T in the scene, not with the number of components.
    template<class T>
    [[nodiscard]] T* FindObjectOfType(IncludeInactive inactive = IncludeInactive::No) const
    {
        Component* best = nullptr;
        for (const TypeBucket* bucket : BucketsOfKind<T>())
            for (Component* component : bucket->members)
                if (Qualifies(component, inactive)) {
                    if (!best || component->_worldIndex < best->_worldIndex)
                        best = component;
                    break;
                }
        return CachedCast<T>(best);
    }
    // A top-level object by name, or a path from the top level ("Canvas/Play").
    [[nodiscard]] GameObject* Find(std::string_view path) const;

    // --- used by GameObject and Component ---
    // A tree just attached under a live object, in one walk: marked moved (movedStamp), its
    // activity worked out, in this world, its components registered with a handle to each
    // collected in tree order.
    void EnterTree(GameObject& object, std::uint64_t movedStamp, bool parentActive, std::vector<Ref<Component>>& handles);
    // Creation of a batch: OnCreated for every component now on an active object that has not
    // had it, then the enable steps for each. Handles, because any step may destroy others.
    void CreateThenSync(const std::vector<Ref<Component>>& handles);
    void RunCreationSteps(Component& component);
    void SyncActivity(std::vector<GameObject*>& changed);
    void SyncComponent(Component& component);
    void RequestDestroy(GameObject& object);
    void RequestDestroy(Component& component);
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void StartRoutine(Component& owner, Routine routine);
    void StopRoutines(const Component& owner);
    // Calls a step, catching and logging a failure it throws.
    void CallStep(Component& component, void (Component::*step)());

private:
    // The live components of one concrete class, in creation order (none where destroyed).
    struct TypeBucket {
        std::vector<Component*> members;
        std::size_t live { 0 };
        bool hasHoles { false };
        // Set when the class does not declare a frame (late-frame, first-frame) step, or once a
        // member's default one ran: the class has none.
        bool noFrameStep { false };
        bool noLateFrameStep { false };
        bool noFirstFrameStep { false };
        // The steps the class declares, read from its first member.
        std::uint8_t declaredSteps { detail::kDeclaresAllSteps };
    };
    // The components whose class may have a frame (late-frame) step, in creation order. A big
    // world holds thousands of components without one; a frame visits only these.
    struct StepUsers {
        std::vector<Ref<Component>> members;
        bool hasHoles { false };
    };
    // The buckets whose class is a T. Buckets are never removed, so a kind's list only grows:
    // a bucket is classified by one of its members, so one with no live member waits until it
    // has one again (it has nothing to find meanwhile).
    struct KindBuckets {
        std::vector<const TypeBucket*> matching;
        std::vector<const TypeBucket*> unclassified;
        std::size_t seen { 0 };
        std::uint64_t refillsSeen { 0 };
    };
    template<class T>
    const std::vector<const TypeBucket*>& BucketsOfKind() const
    {
        KindBuckets& kind = _kinds[&typeid(T)];
        if (kind.seen < _bucketOrder.size() || (!kind.unclassified.empty() && kind.refillsSeen != _bucketRefills))
            ClassifyBuckets(kind, [](const Component* member) { return CachedCast<T>(member) != nullptr; });
        return kind.matching;
    }
    template<class IsA>
    void ClassifyBuckets(KindBuckets& kind, IsA isA) const
    {
        std::vector<const TypeBucket*> waiting;
        auto classify = [&](const TypeBucket* bucket) {
            auto member = std::find_if(bucket->members.begin(), bucket->members.end(), [](Component* c) { return c != nullptr; });
            if (member == bucket->members.end())
                waiting.push_back(bucket);
            else if (isA(*member))
                kind.matching.push_back(bucket);
        };
        for (const TypeBucket* bucket : kind.unclassified)
            classify(bucket);
        for (; kind.seen < _bucketOrder.size(); ++kind.seen)
            classify(_bucketOrder[kind.seen]);
        kind.unclassified = std::move(waiting);
        kind.refillsSeen = _bucketRefills;
    }
    static bool Qualifies(const Component* component, IncludeInactive inactive)
    {
        return component && !component->IsDestroyed()
            && (inactive == IncludeInactive::Yes || component->Owner().ActiveInHierarchy());
    }
    void UnregisterComponent(Component& component);
    // SyncComponent's work, for the world's own loops.
    void Sync(Component& component);
    template<void (Component::*Step)()>
    void Call(Component& component);

    struct RoutineEntry {
        Ref<Component> owner;
        Routine::Handle handle;
    };

    void RegisterComponent(Component& component);
    // Compacts the lists or fails when a new member may not fit as they are.
    void MakeRoom(TypeBucket& bucket);
    static void LearnDeclaredSteps(TypeBucket& bucket, const Component& member);
    static void MarkDeclaredSteps(Component& component, const TypeBucket& bucket);
    void RunPendingFirstFrames();
    void RunFrameSteps(bool late);
    void DropStepUser(StepUsers& users, std::size_t index, bool late);
    void ListStepUser(Component& component, const TypeBucket& bucket);
    void CompactStepUsers();
    void ResumeRoutines(bool endOfFrame);
    bool IsReady(const Routine::promise_type& promise, bool endOfFrame) const;
    void ProcessDeferredDestruction();
    void TearDown(GameObject& object);
    void CollectTree(GameObject& root, std::vector<Ref<Component>>& components);
    void CompactLists();
    void CompactComponents();
    void CompactBucket(TypeBucket& bucket);
    void PerformSceneLoad();

    std::unique_ptr<GameObject> _root;
    std::vector<Component*> _components;
    StepUsers _frameUsers;
    StepUsers _lateFrameUsers;
    static constexpr std::size_t kStepUsersCompaction = 4096;
    // Lists shorter than this are compacted only between frames.
    static constexpr std::size_t kCompactionFloor = 4096;
    std::size_t _departedStepUsers { 0 };
    bool _steppingUsers { false };
    // Keyed by the concrete class's type_info, which is unique in this program.
    std::unordered_map<const std::type_info*, TypeBucket> _buckets;
    // Loading a program registers tens of thousands of components of a few dozen classes: a
    // direct-mapped memo in front of the map (whose entries never move) finds most buckets.
    struct BucketMemo {
        const std::type_info* type { nullptr };
        TypeBucket* bucket { nullptr };
    };
    std::array<BucketMemo, 64> _bucketMemo {};
    // Most components carry the number of their exact class (cached_cast.h), which finds the
    // bucket with one read.
    std::array<TypeBucket*, 256> _bucketByCastClass {};
    TypeBucket& BucketOf(const Component& component);
    TypeBucket& BucketOfType(const Component& component);
    // The buckets in the order they were made, and per kind asked for, which of them match.
    std::vector<const TypeBucket*> _bucketOrder;
    mutable std::unordered_map<const std::type_info*, KindBuckets> _kinds;
    // Counts buckets that went from no live member to one.
    std::uint64_t _bucketRefills { 0 };
    std::vector<Ref<Component>> _pendingFirstFrame;
    std::vector<RoutineEntry> _routines;
    std::vector<Ref<GameObject>> _destroyObjects;
    std::vector<Ref<Component>> _destroyComponents;
    std::function<void()> _draw;
    Input _input;
    World* _previous { nullptr };
    std::string _sceneName;
    std::string _requestedScene;
    Routine::Handle _runningRoutine;
    bool _stopRunningRoutine { false };
    bool _inEndOfFrame { false };
    // Departed components still holding their place in _components.
    std::size_t _componentHoles { 0 };
    bool _routinesHaveHoles { false };
    float _deltaTime { 0 };
    double _time { 0 };
    std::int64_t _frame { 0 };
};

} // namespace qx5
