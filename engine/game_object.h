#pragma once
// GameObject: a named node of the scene graph with a transform, an own active flag, ordered
// children and components in the order added.
//
// A tree built with Make() is detached: its components get no engine steps, which is how
// templates are built. Attaching it under a live object (or spawning it in the world) runs the
// creation steps for the whole tree at once: OnCreated for every component on an active object,
// then OnEnabled for each. Parents own their children.
#include "component.h"
#include "math.h"
#include "object_arena_allocator.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qx5 {

namespace detail {
// Bumped by every change of a local transform or of a parent anywhere, so cached world
// placements stay valid exactly while nothing moved (reads during hit-testing, spot searches
// and drawing cost one comparison).
inline std::uint64_t gTransformEpoch = 1;
// Bumped by every change of what a tree is made of and in what order: a child attached or
// taken out, a sibling move, an activation change, a component added or destroyed, a new local
// scale (layout groups may size by scale). Passes that depend on the tree's shape skip while it
// stands still.
inline std::uint64_t gHierarchyEpoch = 1;
// Bumped whenever a component is taken off an object that stays: components are otherwise only
// ever appended, so a cache of what an object's list holds stands while the list keeps its
// length and this has not moved.
inline std::uint64_t gComponentRemovals = 0;
} // namespace detail

enum class IncludeInactive { No, Yes };
enum class KeepWorld { No, Yes };
enum class Space { Self, World };

namespace detail {
// An object's name, immutable and shared: a copied tree shares every name with its original
// instead of holding a string per object. Eight bytes; the empty name allocates nothing.
class ObjectName {
public:
    ObjectName() = default;
    explicit ObjectName(std::string text);
    ObjectName(const ObjectName& other) : _node(other._node) { Retain(); }
    ObjectName(ObjectName&& other) noexcept : _node(std::exchange(other._node, nullptr)) { }
    ObjectName& operator=(ObjectName other) noexcept
    {
        std::swap(_node, other._node);
        return *this;
    }
    ~ObjectName() { Release(); }

    [[nodiscard]] const std::string& Text() const;
    // This name with "(Clone)" appended; every copy of an object shares one such name.
    [[nodiscard]] ObjectName CloneName() const;

private:
    struct Node;
    void Retain() const;
    void Release() const;

    Node* _node { nullptr };
};
} // namespace detail

class GameObject final : public EngineObject {
public:
    // An object's own lists sit in the object arena beside it.
    using ChildList = std::vector<std::unique_ptr<GameObject>, ObjectArenaAllocator<std::unique_ptr<GameObject>>>;
    using ComponentList = std::vector<std::unique_ptr<Component>, ObjectArenaAllocator<std::unique_ptr<Component>>>;

    explicit GameObject(std::string name);
    explicit GameObject(detail::ObjectName name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    // A detached object (not yet in any world).
    [[nodiscard]] static std::unique_ptr<GameObject> Make(std::string name);

    [[nodiscard]] const std::string& Name() const { return _name.Text(); }
    void SetName(std::string name) { _name = detail::ObjectName(std::move(name)); }

    // --- hierarchy ---
    // None for a root of the scene or of a detached tree.
    // Inline: nearest-above walks call it once per level.
    [[nodiscard]] GameObject* Parent() const { return _parent && !_parent->_isWorldRoot ? _parent : nullptr; }
    [[nodiscard]] int ChildCount() const { return int(_children.size()); }
    [[nodiscard]] GameObject& Child(int index) const;
    [[nodiscard]] const ChildList& Children() const { return _children; }
    [[nodiscard]] int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Takes ownership; index -1 appends. On a live parent the tree's creation steps run.
    GameObject& AddChild(std::unique_ptr<GameObject> child, int index = -1);
    GameObject& CreateChild(std::string name) { return AddChild(Make(std::move(name))); }
    // Takes a child of a detached tree out of it (the engine's own use for live trees).
    std::unique_ptr<GameObject> TakeChild(GameObject& child);
    // Moves this object under parent (none: the scene's top level), keeping its world
    // placement, or its local one with KeepWorld::No.
    void SetParent(GameObject* parent, KeepWorld keep = KeepWorld::Yes);
    [[nodiscard]] bool IsChildOf(const GameObject& ancestor) const;
    // A descendant by a path of names joined by "/", none when absent.
    [[nodiscard]] GameObject* Find(std::string_view path) const;
    [[nodiscard]] bool IsLive() const { return _world != nullptr; }
    [[nodiscard]] World* GetWorld() const { return _world; }
    // Path of names from the scene's top level, joined by "/".
    [[nodiscard]] std::string Path() const;

    // --- activity ---
    [[nodiscard]] bool ActiveSelf() const { return _activeSelf; }
    [[nodiscard]] bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    [[nodiscard]] bool IsDestroyed() const { return _destroyRequested; }
    // Kept alive when another scene loads.
    void SetSurvivesSceneLoad(bool survives) { _survivesSceneLoad = survives; }
    [[nodiscard]] bool SurvivesSceneLoad() const { return _survivesSceneLoad; }

    // --- components ---
    template<class T, class... Args>
    T& AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        detail::StampCastClass<T>(*component);
        return static_cast<T&>(AddComponent(std::move(component)));
    }
    Component& AddComponent(std::unique_ptr<Component> component);
    [[nodiscard]] const ComponentList& Components() const { return _components; }

    template<class T>
    [[nodiscard]] T* GetComponent() const
    {
        for (auto& component : _components)
            if (auto* found = CachedCast<T>(component.get()); found && !component->IsDestroyed())
                return found;
        return nullptr;
    }
    template<class T>
    void GetComponents(std::vector<T*>& out) const
    {
        for (auto& component : _components)
            if (auto* found = CachedCast<T>(component.get()); found && !component->IsDestroyed())
                out.push_back(found);
    }
    template<class T>
    [[nodiscard]] std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // On this object or the nearest ancestor that has one.
    template<class T>
    [[nodiscard]] T* GetComponentInParent(IncludeInactive inactive = IncludeInactive::Yes) const
    {
        for (const GameObject* object = this; object; object = object->Parent())
            if (inactive == IncludeInactive::Yes || object->_activeInHierarchy)
                if (T* found = object->GetComponent<T>())
                    return found;
        return nullptr;
    }
    // On this object or a descendant, depth first.
    template<class T>
    [[nodiscard]] T* GetComponentInChildren(IncludeInactive inactive = IncludeInactive::No) const
    {
        if (inactive == IncludeInactive::No && !_activeInHierarchy)
            return nullptr;
        if (T* found = GetComponent<T>())
            return found;
        for (auto& child : _children)
            if (T* found = child->GetComponentInChildren<T>(inactive))
                return found;
        return nullptr;
    }
    template<class T>
    void GetComponentsInChildren(std::vector<T*>& out, IncludeInactive inactive = IncludeInactive::No) const
    {
        if (inactive == IncludeInactive::No && !_activeInHierarchy)
            return;
        GetComponents(out);
        for (auto& child : _children)
            child->GetComponentsInChildren(out, inactive);
    }
    template<class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(IncludeInactive inactive = IncludeInactive::No) const
    {
        std::vector<T*> out;
        GetComponentsInChildren(out, inactive);
        return out;
    }

    // --- transform (world units, degrees) ---
    // Whether this object or an ancestor moved (or changed parent) since the layer above
    // (UI rects) last brought its own state for this object up to date; that layer clears it.
    [[nodiscard]] bool MovedSinceRectSync() const { return _movedSinceRectSync; }
    void ClearMovedSinceRectSync() const { _movedSinceRectSync = false; }
    // The transform epoch at which this object or an ancestor last moved (or changed parent):
    // a value read from the world placement stays right while this stands.
    [[nodiscard]] std::uint64_t MovedStamp() const { return _movedStamp; }
    [[nodiscard]] Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position)
    {
        _localPosition = position;
        MarkMoved();
    }
    [[nodiscard]] Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion rotation)
    {
        _localRotation = rotation;
        MarkMoved();
    }
    [[nodiscard]] Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale)
    {
        if (!(scale == _localScale))
            ++detail::gHierarchyEpoch;
        _localScale = scale;
        MarkMoved();
    }
    [[nodiscard]] Vector3 Position() const;
    void SetPosition(Vector3 position);
    [[nodiscard]] Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    [[nodiscard]] Vector3 LossyScale() const;
    [[nodiscard]] Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    [[nodiscard]] Vector3 Up() const { return Rotation() * Vector3::Up(); }
    [[nodiscard]] Vector3 Right() const { return Rotation() * Vector3::Right(); }
    // Turns by angleDegrees about axis, given in the local frame (Self) or the world's.
    void Rotate(Vector3 axis, float angleDegrees, Space space = Space::Self);
    void Translate(Vector3 offset, Space space = Space::Self);
    [[nodiscard]] Vector3 TransformPoint(Vector3 localPoint) const;
    [[nodiscard]] Vector3 InverseTransformPoint(Vector3 worldPoint) const;
    [[nodiscard]] Vector3 TransformDirection(Vector3 localDirection) const { return Rotation() * localDirection; }

private:
    friend class World;
    friend class Component;
    friend std::unique_ptr<GameObject> CopyTree(const GameObject& original);
    friend GameObject& Instantiate(const GameObject& original, GameObject* parent);
    friend GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, GameObject* parent);

    struct WorldPlacement {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale { 1, 1, 1 };
    };
    // World position, rotation and scale, cached until this object or an ancestor moves.
    [[nodiscard]] const WorldPlacement& Placement() const;
    // A local transform or the parent changed: every cached world placement below is stale.
    void MarkMoved() { MarkSubtreeMoved(++detail::gTransformEpoch); }
    void MarkSubtreeMoved(std::uint64_t stamp);

    // Takes child out of the list without marking anything (the caller does).
    std::unique_ptr<GameObject> ReleaseChild(GameObject& child);
    struct CopiedComponent {
        Component* copy;
        // Its pair's position in the clone map.
        std::size_t pair;
    };
    // A copy of original's tree, sharing its names, with its activity worked out below an
    // active parent; original -> copy pairs go to map. Its placement is not marked moved yet.
    static std::unique_ptr<GameObject> CopyRecursive(const GameObject& original, bool parentActive, CloneMap& map, std::vector<CopiedComponent>& copies);
    // CopyTree without the placement marks, for a copy that is attached at once.
    static std::unique_ptr<GameObject> CopyUnmarked(const GameObject& original);
    // Collects the objects whose activity changed into `changed` unless it is none.
    void UpdateActiveInHierarchy(bool parentActive, std::vector<GameObject*>* changed);
    // This object's own part of MarkSubtreeMoved.
    void MarkSelfMoved(std::uint64_t stamp)
    {
        _movedStamp = stamp;
        _placementStale = true;
        _movedSinceRectSync = true;
    }
    // A tree just attached under a detached parent, in one walk: marked moved and its activity
    // worked out (World::EnterTree does this under a live one).
    void EnterDetachedParent(std::uint64_t movedStamp, bool parentActive);
    // A live tree moved under another parent, in one walk: marked moved and its activity worked
    // out, the objects whose activity changed collected.
    void MarkMovedAndActivity(std::uint64_t movedStamp, bool parentActive, std::vector<GameObject*>& changed);

    detail::ObjectName _name;
    GameObject* _parent { nullptr };
    World* _world { nullptr };
    ChildList _children;
    ComponentList _components;
    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale { 1, 1, 1 };
    mutable WorldPlacement _placement;
    std::uint64_t _movedStamp { 0 };
    mutable bool _placementStale { true };
    mutable bool _movedSinceRectSync { true };
    bool _activeSelf { true };
    bool _activeInHierarchy { true };
    bool _destroyRequested { false };
    bool _survivesSceneLoad { false };
    bool _isWorldRoot { false };
};

static_assert(alignof(GameObject) <= ObjectArena::kGranularity, "the object arena aligns to 8 bytes");

template<class T>
T* Component::GetComponent() const
{
    return _owner->GetComponent<T>();
}

// Deferred destruction: the object stays in the tree and its handles stay valid until the
// late phase of the frame has run.
void Destroy(GameObject& object);
void Destroy(Component& component);
// Destroys at once (disable and destroy steps run now).
void DestroyImmediate(GameObject& object);
void DestroyImmediate(Component& component);

// Copies a tree: every component copies its settings, and references inside the tree point to
// the copies. The copy's root is named "<name>(Clone)". With a live parent (or none, meaning
// the scene's top level) the copy is live and its creation steps run.
GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, GameObject* parent = nullptr);
// A detached copy (for templates made from templates).
[[nodiscard]] std::unique_ptr<GameObject> CopyTree(const GameObject& original);

} // namespace qx5
