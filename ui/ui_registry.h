#pragma once
// A process-wide list of live components of one kind (canvases, raycasters, layout
// controllers), so per-frame passes find them without scanning the whole scene. Components
// add themselves when enabled and remove themselves when disabled; entries whose target was
// destroyed read as none and are dropped on the next listing.
#include "engine/engine.h"

#include <algorithm>
#include <vector>

namespace qx5 {

template<class T>
class UiRegistry {
public:
    static void Add(T& component)
    {
        auto& entries = Entries();
        if (std::find(entries.begin(), entries.end(), &component) == entries.end())
            entries.emplace_back(&component);
    }
    static void Remove(T& component)
    {
        std::erase_if(Entries(), [&](const Ref<T>& entry) { return entry == &component || !entry; });
    }
    // The registered components of a world, in the order they were enabled.
    static void List(const World* world, std::vector<T*>& out)
    {
        auto& entries = Entries();
        std::erase_if(entries, [](const Ref<T>& entry) { return !entry; });
        for (const Ref<T>& entry : entries)
            if (T* component = entry.Get(); component->Owner().GetWorld() == world && !component->IsDestroyed())
                out.push_back(component);
    }

private:
    static std::vector<Ref<T>>& Entries()
    {
        static std::vector<Ref<T>> entries;
        return entries;
    }
};

} // namespace qx5
