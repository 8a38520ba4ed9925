#pragma once
// Identity of engine objects and weak handles to them.
//
// Every object and component has a slot in one process-wide table; a slot's generation
// changes when its object is deleted, so a handle (index, generation) reads as none from then
// on. Handles cost no allocation and a look-up is one array read.
#include "cached_cast.h"
#include "object_arena.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <typeinfo>

namespace qx5 {

class EngineObject;

namespace detail {
// A slot holds the generation of the identity's current (or next) object: deleting the object
// bumps it, so a handle matches only while its object lives. Handles keep the object's address
// themselves, so a slot needs nothing else: 4 bytes for each object in the scene.
struct HandleSlot {
    std::uint32_t generation { 1 };
};
// The table as plain constant-initialised globals, so a handle look-up is one inline load and
// objects made during static initialisation find the table ready. Grown only in ref.cpp.
// Slot 0 is never handed out; its generation matches no handle, default ones included.
inline HandleSlot* gHandleSlots = nullptr;
inline std::uint32_t gHandleSlotCount = 0;
// Counts deletions of engine objects, so a cache of raw pointers can tell in one load whether
// any of them may have gone since it was filled.
inline std::uint64_t gHandleReleaseCount = 0;
// Slots of deleted objects, handed out again last in first out. Plain globals like the table.
inline std::uint32_t* gFreeHandleSlots = nullptr;
inline std::uint32_t gFreeHandleSlotCount = 0;
// A slot never handed out before (grows the table).
[[nodiscard]] std::uint32_t NewHandleSlot();
// Throws qx5::MissingReference: reaching through a handle whose target is gone is a broken
// template or a stale cache, which the engine logs and survives like any failed step.
[[noreturn]] void ThrowMissingReference(const char* typeName);
} // namespace detail

// Base of GameObject and Component: gives each instance an identity in the handle table.
// Copies get an identity of their own.
class EngineObject {
public:
    // Every object, copies too, gets an identity of its own (inline: a program loads tens of
    // thousands of objects).
    EngineObject() { Register(); }
    EngineObject(const EngineObject&) { Register(); }
    EngineObject& operator=(const EngineObject&) { return *this; }
    virtual ~EngineObject();

    // Objects and components live side by side in the object arena; the virtual destructor
    // hands back the dynamic size. Over-aligned classes use the global heap.
    static void* operator new(std::size_t bytes) { return ObjectArena::Allocate(bytes); }
    static void operator delete(void* memory, std::size_t bytes) noexcept { ObjectArena::Release(memory, bytes); }
    static void* operator new(std::size_t bytes, std::align_val_t alignment) { return ::operator new(bytes, alignment); }
    static void operator delete(void* memory, std::size_t bytes, std::align_val_t alignment) noexcept
    {
        ::operator delete(memory, bytes, alignment);
    }

    [[nodiscard]] std::uint32_t HandleIndex() const { return _handleIndex; }
    [[nodiscard]] std::uint32_t HandleGeneration() const { return _handleGeneration; }
    // The number of the object's class for cast look-ups; 0: none (see cached_cast.h).
    [[nodiscard]] std::uint8_t CastClass() const { return std::uint8_t(_castClass); }

    // Live and dead identities together; the index shares its word with the class number.
    static constexpr std::uint32_t kMaxHandleSlots = 1u << 24;

private:
    template<class T>
    friend void detail::StampCastClass(T& object);

    void Register()
    {
        _handleIndex = detail::gFreeHandleSlotCount > 0 ? detail::gFreeHandleSlots[--detail::gFreeHandleSlotCount] : detail::NewHandleSlot();
        _handleGeneration = detail::gHandleSlots[_handleIndex].generation;
    }
    std::uint32_t _handleIndex : 24 { 0 };
    std::uint32_t _castClass : 8 { 0 };
    std::uint32_t _handleGeneration { 0 };
};

// True while the object at this identity has not been deleted.
[[nodiscard]] inline bool IsAlive(std::uint32_t index, std::uint32_t generation)
{
    return index < detail::gHandleSlotCount && detail::gHandleSlots[index].generation == generation;
}

// A weak handle: reads as none once its target is destroyed. T may be a component, a game
// object or a role (an abstract class that components inherit).
template<class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) { }
    Ref(T* target) { Reset(target); }

    [[nodiscard]] T* Get() const
    {
        if (!_target)
            return nullptr;
        return detail::gHandleSlots[_index].generation == _generation ? _target : nullptr;
    }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    void Reset(T* target = nullptr)
    {
        _target = target;
        if (!target)
            return;
        const EngineObject* object = AsEngineObject(target);
        _index = object->HandleIndex();
        _generation = object->HandleGeneration();
    }

    // The engine object behind the handle, none once destroyed (used when copying trees).
    [[nodiscard]] EngineObject* Object() const
    {
        T* target = Get();
        return target ? const_cast<EngineObject*>(AsEngineObject(target)) : nullptr;
    }

private:
    T* Checked() const
    {
        T* target = Get();
        if (!target) [[unlikely]]
            detail::ThrowMissingReference(typeid(T).name());
        return target;
    }

    static const EngineObject* AsEngineObject(const T* target)
    {
        if constexpr (std::is_base_of_v<EngineObject, T>)
            return static_cast<const EngineObject*>(target);
        else
            return CachedCast<EngineObject>(target);
    }

    T* _target { nullptr };
    std::uint32_t _index { 0 };
    std::uint32_t _generation { 0 };
};

} // namespace qx5
