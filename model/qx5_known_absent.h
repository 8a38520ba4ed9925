#pragma once
// QX5_KnownAbsent: remembers that an object carries no live component of some role, so a look-up
// that starts there can skip the object's components while the fact stands.
#include "engine/game_object.h"

#include <cstddef>
#include <cstdint>

// That an object carries no live component of some role. It holds while the object's component
// list keeps its length and no component was taken off any object (detail::gComponentRemovals):
// components are only appended, a type never changes, and a component marked destroyed stays so.
struct QX5_KnownAbsent {
    std::uint64_t removals { ~std::uint64_t(0) };
    std::size_t componentCount { 0 };

    [[nodiscard]] bool Holds(const qx5::GameObject& object) const
    {
        return removals == qx5::detail::gComponentRemovals && componentCount == object.Components().size();
    }
    void Note(const qx5::GameObject& object)
    {
        removals = qx5::detail::gComponentRemovals;
        componentCount = object.Components().size();
    }
};
