#pragma once
// Component: the base class of everything that sits on a game object.
//
// Engine steps, in lifecycle order (names of our own, so they never collide with the game's
// hooks): OnCreated, OnEnabled, OnFirstFrame, OnFrame, OnLateFrame, OnDisabled, OnDestroyed.
// Every concrete component declares QX5_COMPONENT(ClassName) so that templates can copy it;
// a component that keeps references into its own tree remaps them in RemapReferences.
#include "ref.h"
#include "routine.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace qx5 {

class Component;
class GameObject;
class World;

// Maps the objects and components of an original tree to their copies while a tree is copied.
// The pairs are kept in the order added, a block's few dozen inside the map itself, so copying a
// block allocates nothing and adding costs a store; a look-up scans them. A bigger tree gets an
// open-addressed index (at most half full) at its first look-up.
class CloneMap {
public:
    CloneMap() = default;
    CloneMap(const CloneMap&) = delete;
    CloneMap& operator=(const CloneMap&) = delete;

    void Add(const EngineObject* original, EngineObject* copy)
    {
        if (_count < kInlinePairs) [[likely]]
            _inline[_count] = { original, copy };
        else
            Spill({ original, copy });
        ++_count;
    }
    [[nodiscard]] EngineObject* CopyOf(const EngineObject* original) const
    {
        if (!original)
            return nullptr;
        if (_count <= kInlinePairs) {
            // Outward from the pair looked near: a component mostly points at objects close to it
            // in the tree, so this finds most within a few steps.
            std::size_t above = _lastFound;
            std::size_t below = _lastFound;
            while (above < _count || below > 0) {
                if (above < _count && _inline[above].original == original)
                    return _inline[_lastFound = above].copy;
                ++above;
                if (below > 0 && _inline[--below].original == original)
                    return _inline[_lastFound = below].copy;
            }
            return nullptr;
        }
        return IndexedCopyOf(original);
    }
    // Where look-ups start: the position of a pair in the order added.
    void LookNear(std::size_t position) const { _lastFound = position < _count ? position : 0; }
    [[nodiscard]] std::size_t Count() const { return _count; }
    template<class T>
    void Remap(Ref<T>& handle) const
    {
        EngineObject* copy = CopyOf(handle.Object());
        if (copy)
            handle.Reset(CachedCast<T>(copy));
    }

private:
    struct Pair {
        const EngineObject* original;
        EngineObject* copy;
    };
    static constexpr std::size_t kInlinePairs = 64;

    // Adds a pair past the inline ones (out of line, so Add stays small).
    void Spill(const Pair& pair);
    EngineObject* IndexedCopyOf(const EngineObject* original) const;
    void IndexNewPairs() const;

    std::array<Pair, kInlinePairs> _inline;
    // Every pair once there are more than fit inline.
    std::vector<Pair> _spilled;
    std::size_t _count { 0 };
    mutable std::size_t _lastFound { 0 };
    // Positions in _spilled plus one (0: empty), by the original's address.
    mutable std::vector<std::uint32_t> _index;
    mutable std::size_t _indexed { 0 };
};

namespace detail {
// The engine steps a class declares itself instead of inheriting Component's empty default.
enum StepMark : std::uint8_t {
    kDeclaresCreated = 1 << 0,
    kDeclaresEnabled = 1 << 1,
    kDeclaresDisabled = 1 << 2,
    kDeclaresDestroyed = 1 << 3,
    kDeclaresFirstFrame = 1 << 4,
    kDeclaresFrame = 1 << 5,
    kDeclaresLateFrame = 1 << 6,
    kDeclaresAllSteps = 0x7f,
    // The marks a component keeps itself; the frame steps have their own.
    kKeptMarks = 0x0f,
};
// Which class the marks were worked out for: a class that inherits them from a copyable base
// without declaring its own gets them all (it may override any step).
struct DeclaredSteps {
    const std::type_info* type { nullptr };
    std::uint8_t marks { kDeclaresAllSteps };
};
// Whether the member pointer names a step declared below Component: one that is only
// inherited from it has Component's class type.
template<class Declarer>
constexpr std::uint8_t Declares(void (Declarer::*)(), StepMark mark)
{
    return std::is_same_v<Declarer, Component> ? 0 : mark;
}
} // namespace detail

// Every concrete component declares this: it copies the component and tells the world which
// steps the class has, so the world never calls the empty defaults.
#define QX5_COMPONENT(Type) \
    std::unique_ptr<::qx5::Component> Clone() const override \
    { \
        static_assert(alignof(Type) <= ::qx5::ObjectArena::kGranularity, "the object arena aligns to 8 bytes"); \
        auto copy = std::make_unique<Type>(*this); \
        ::qx5::detail::StampCastClass<Type>(*copy); \
        return copy; \
    } \
    ::qx5::detail::DeclaredSteps StepsDeclared() const override \
    { \
        using ::qx5::detail::Declares; \
        return { &typeid(Type), \
            std::uint8_t(Declares(&Type::OnCreated, ::qx5::detail::kDeclaresCreated) \
                | Declares(&Type::OnEnabled, ::qx5::detail::kDeclaresEnabled) \
                | Declares(&Type::OnFirstFrame, ::qx5::detail::kDeclaresFirstFrame) \
                | Declares(&Type::OnFrame, ::qx5::detail::kDeclaresFrame) \
                | Declares(&Type::OnLateFrame, ::qx5::detail::kDeclaresLateFrame) \
                | Declares(&Type::OnDisabled, ::qx5::detail::kDeclaresDisabled) \
                | Declares(&Type::OnDestroyed, ::qx5::detail::kDeclaresDestroyed)) }; \
    }

class Component : public EngineObject {
public:
    Component() = default;
    // A copy keeps the settings of the base (whether it is enabled), none of its state.
    Component(const Component& other)
        : EngineObject(other)
        , _enabled(other._enabled)
    {
    }
    Component& operator=(const Component&) = delete;
    ~Component() override;

    [[nodiscard]] GameObject& Owner() const { return *_owner; }
    [[nodiscard]] bool IsEnabled() const { return _enabled; }
    // A disabled component gets no frame steps; OnDisabled/OnEnabled run when the flag changes.
    void SetEnabled(bool enabled);
    [[nodiscard]] bool IsActiveAndEnabled() const { return _notifiedEnabled; }
    [[nodiscard]] bool IsDestroyed() const { return _destroyRequested; }

    // Class name as written in the code, without namespaces (for trees and logs).
    [[nodiscard]] std::string TypeName() const;

    template<class T>
    [[nodiscard]] T* GetComponent() const;

    void StartRoutine(Routine routine);
    void StopAllRoutines();
    // Calls action after delaySeconds of frame time, unless the component is destroyed first.
    void Invoke(std::function<void()> action, float delaySeconds);

    [[nodiscard]] virtual std::unique_ptr<Component> Clone() const = 0;
    virtual void RemapReferences(const CloneMap& map) { }
    // The steps this class declares (QX5_COMPONENT works them out); by default all of them.
    [[nodiscard]] virtual detail::DeclaredSteps StepsDeclared() const { return {}; }

protected:
    virtual void OnCreated() { }
    virtual void OnEnabled() { }
    virtual void OnFirstFrame() { _usesFirstFrame = false; }
    // The empty defaults mark the component so the world stops calling a step it doesn't use;
    // an override must not call these base versions.
    virtual void OnFrame() { _usesFrame = false; }
    virtual void OnLateFrame() { _usesLateFrame = false; }
    virtual void OnDisabled() { }
    virtual void OnDestroyed() { }

private:
    friend class GameObject;
    friend class World;

    [[nodiscard]] bool Declares(detail::StepMark step) const { return (_declaredSteps & step) != 0; }

    GameObject* _owner { nullptr };
    // Where the world keeps this component: its slot in the world's list, which is in creation
    // order (so it orders look-ups), and its slot in the list of its class, so unregistering
    // costs no search.
    // Which of the created, enabled, disabled and destroyed steps the class declares (all until
    // registered), so the world calls only those; they share the word with the world slot.
    static constexpr std::uint32_t kMaxWorldIndex = (1u << 28) - 1;
    std::uint32_t _worldIndex : 28 { 0 };
    std::uint32_t _declaredSteps : 4 { detail::kKeptMarks };
    // The class slot shares its word with the state marks, so the base is 32 bytes: every
    // object carries a few components and a program thousands of objects.
    static constexpr std::uint32_t kMaxBucketIndex = (1u << 21) - 1;
    std::uint32_t _bucketIndex : 21 { 0 };
    bool _enabled : 1 { true };
    bool _created : 1 { false };
    bool _notifiedEnabled : 1 { false };
    bool _firstFrameDone : 1 { false };
    bool _firstFramePending : 1 { false };
    bool _destroyRequested : 1 { false };
    bool _registered : 1 { false };
    bool _usesFrame : 1 { true };
    bool _usesLateFrame : 1 { true };
    bool _usesFirstFrame : 1 { true };
    bool _startedRoutine : 1 { false };
};
static_assert(sizeof(Component) == 32, "the component base is meant to stay at 32 bytes");

} // namespace qx5
