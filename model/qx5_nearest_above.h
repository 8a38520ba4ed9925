#pragma once
// QX5_NearestAbove<T>(object): the component of role T on object or its nearest ancestor, as
// object.GetComponentInParent<T>() finds it.
//
// QX5_NearestAbove<T>(object, ownHasNone): the same answer; ownHasNone remembers that object itself
// carries no T, so a block asking from its own object (every pointer release) skips its own
// components while that fact stands.
//
// Blocks and their parts ask this at creation, first frame and every pointer release (their
// block, section, stack), and the parts of a program share most of their ancestors (headers,
// sections, bodies, outer blocks). The answers for the objects a walk passed are kept while
// qx5::detail::gHierarchyEpoch stands: every change that could alter one (a parent, a component
// added or destroyed, an object destroyed or made) moves it.
#include "engine/game_object.h"
#include "model/qx5_known_absent.h"

#include <cstdint>

namespace qx5_detail {

template<class T>
struct KeptAnswers {
    struct Answer {
        const qx5::GameObject* object { nullptr };
        std::uint64_t epoch { 0 };
        T* found { nullptr };
    };
    // Direct-mapped by the object's address; a collision only costs a longer walk.
    static constexpr std::size_t kSlots = 256;
    static inline Answer slots[kSlots] {};

    static Answer& SlotOf(const qx5::GameObject* object)
    {
        auto key = reinterpret_cast<std::uintptr_t>(object);
        return slots[std::size_t((key >> 4) * 0x9E3779B97F4A7C15ull >> 56) % kSlots];
    }
};

} // namespace qx5_detail

template<class T>
[[nodiscard]] T* QX5_NearestAbove(const qx5::GameObject& object)
{
    using Kept = qx5_detail::KeptAnswers<T>;
    // Objects a walk passes before it stops; deeper ones are not kept (their answers are the same).
    constexpr int kKeptPerWalk = 32;
    const std::uint64_t epoch = qx5::detail::gHierarchyEpoch;
    const qx5::GameObject* passed[kKeptPerWalk];
    int passedCount = 0;
    T* found = nullptr;
    for (const qx5::GameObject* at = &object; at; at = at->Parent()) {
        if (const auto& kept = Kept::SlotOf(at); kept.object == at && kept.epoch == epoch) {
            found = kept.found;
            break;
        }
        if (passedCount < kKeptPerWalk)
            passed[passedCount++] = at;
        if ((found = at->template GetComponent<T>()))
            break;
    }
    for (int i = 0; i < passedCount; ++i)
        Kept::SlotOf(passed[i]) = { passed[i], epoch, found };
    return found;
}

template<class T>
[[nodiscard]] T* QX5_NearestAbove(const qx5::GameObject& object, QX5_KnownAbsent& ownHasNone)
{
    if (!ownHasNone.Holds(object)) {
        if (T* own = object.template GetComponent<T>())
            return own;
        ownHasNone.Note(object);
    }
    const qx5::GameObject* parent = object.Parent();
    T* found = parent ? QX5_NearestAbove<T>(*parent) : nullptr;
    // Kept for the walks from below that pass this object, as the plain walk keeps it.
    qx5_detail::KeptAnswers<T>::SlotOf(&object) = { &object, qx5::detail::gHierarchyEpoch, found };
    return found;
}
