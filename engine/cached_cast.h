#pragma once
// CachedCast<To>(object): dynamic_cast<To*>(object) for the look-ups by kind that run for every
// component of every block, many times a frame. dynamic_cast walks the class graph (comparing
// class names) on every call; its answer depends only on the object's concrete class, so the
// first answer per class is kept: whether the class is a To, and where the To part sits.
//
// The kept answers live in an open-addressed table per (To, From) pair, keyed by the concrete
// class's type_info address; a program has a few hundred classes at most, so the table stays
// sparse. Should it ever fill, the cast is simply asked every time. The engine touches
// components from one thread only.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace qx5 {

class EngineObject;

namespace detail {

struct CastAnswer {
    const std::type_info* type { nullptr };
    std::ptrdiff_t offset { 0 };
    bool isA { false };
};

template<class To, class From>
struct CastAnswers {
    static constexpr std::size_t kSlots = 512;
    static inline CastAnswer slots[kSlots] {};
};

// The slot holding type's answer, or the empty slot where it belongs; none when full.
inline CastAnswer* FindCastAnswer(CastAnswer* slots, std::size_t count, const std::type_info& type)
{
    // Fibonacci hashing spreads the (aligned, clustered) type_info addresses over the slots.
    auto key = reinterpret_cast<std::uintptr_t>(&type);
    std::size_t slot = std::size_t((key * 0x9E3779B97F4A7C15ull) >> 55) % count;
    for (std::size_t probes = 0; probes < count; ++probes, slot = (slot + 1) % count)
        if (slots[slot].type == &type || slots[slot].type == nullptr)
            return &slots[slot];
    return nullptr;
}

// Numbers for the classes of engine objects, so a cast of an object whose class has one finds
// its answer by that number in a plain array instead of hashing the class: components are cast
// by role many times for each block. 1 to 255, given as each class's first object is made from
// its exact type (QX5_COMPONENT copies, AddComponent<T>); later classes, and objects made
// otherwise, carry 0 and use the hashed answers.
inline std::uint8_t NextCastClass()
{
    static std::uint32_t given = 0;
    return given < 255 ? std::uint8_t(++given) : std::uint8_t(0);
}

template<class T>
std::uint8_t CastClassOf()
{
    static const std::uint8_t number = NextCastClass();
    return number;
}

// Gives object the number of T; its class must be exactly T.
template<class T>
void StampCastClass(T& object)
{
    assert(typeid(object) == typeid(T));
    object._castClass = CastClassOf<T>();
}

template<class To, class From>
struct NumberedCastAnswers {
    static inline CastAnswer byClass[256] {};
};

} // namespace detail

// A const object casts to a const To.
template<class To, class From>
using CastTarget = std::conditional_t<std::is_const_v<From>, const To, To>;

template<class To, class From>
[[nodiscard]] CastTarget<To, From>* CachedCast(From* object)
{
    static_assert(std::is_polymorphic_v<From>, "CachedCast needs a class with virtual functions");
    using Target = CastTarget<To, From>;
    if constexpr (std::is_base_of_v<To, From>) {
        return object;
    } else {
        if (!object)
            return nullptr;
        auto address = reinterpret_cast<std::uintptr_t>(object);
        if constexpr (std::is_base_of_v<EngineObject, std::remove_cv_t<From>>) {
            if (std::uint8_t number = object->CastClass()) {
                using Numbered = detail::NumberedCastAnswers<std::remove_cv_t<To>, std::remove_cv_t<From>>;
                detail::CastAnswer& answer = Numbered::byClass[number];
                if (!answer.type) [[unlikely]] {
                    Target* cast = dynamic_cast<Target*>(object);
                    answer = { &typeid(*object), cast ? std::ptrdiff_t(reinterpret_cast<std::uintptr_t>(cast) - address) : 0, cast != nullptr };
                    return cast;
                }
                return answer.isA ? reinterpret_cast<Target*>(address + std::uintptr_t(answer.offset)) : nullptr;
            }
        }
        const std::type_info& type = typeid(*object);
        using Answers = detail::CastAnswers<std::remove_cv_t<To>, std::remove_cv_t<From>>;
        detail::CastAnswer* answer = detail::FindCastAnswer(Answers::slots, Answers::kSlots, type);
        if (!answer || answer->type != &type) [[unlikely]] {
            Target* cast = dynamic_cast<Target*>(object);
            if (answer)
                *answer = { &type, cast ? std::ptrdiff_t(reinterpret_cast<std::uintptr_t>(cast) - address) : 0, cast != nullptr };
            return cast;
        }
        return answer->isA ? reinterpret_cast<Target*>(address + std::uintptr_t(answer->offset)) : nullptr;
    }
}

} // namespace qx5
