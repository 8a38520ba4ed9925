#pragma once
// ScratchList<T>: a list for one call's temporaries (the components of a tree being created,
// the objects whose activity changed). It takes its memory from lists handed back by earlier
// calls and hands it back cleared, so creating a block allocates no list of its own.
//
// Steps run while a list is held may create or destroy trees, which take lists of their own:
// each holder owns its list outright until it is done, so nesting needs no care.
#include <cstddef>
#include <vector>

namespace qx5 {

template<class T>
class ScratchList {
public:
    ScratchList()
    {
        if (_keptCount > 0)
            _items.swap(Kept()[--_keptCount]);
        else
            _items.reserve(kFirstCapacity);
    }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;
    ~ScratchList()
    {
        // A list grown for a whole scene is let go rather than held for good.
        if (_keptCount == kKept || _items.capacity() > kMaxKeptCapacity)
            return;
        _items.clear();
        Kept()[_keptCount++].swap(_items);
    }

    [[nodiscard]] std::vector<T>& Items() { return _items; }

private:
    // Room for a block's few dozen components; as deep as creation nests in practice.
    static constexpr std::size_t kFirstCapacity = 64;
    static constexpr std::size_t kMaxKeptCapacity = 4096;
    static constexpr std::size_t kKept = 8;

    // Never destroyed: a world may go during static destruction, after any static of ours.
    static std::vector<T>* Kept()
    {
        static std::vector<T>* kept = new std::vector<T>[kKept];
        return kept;
    }

    static inline std::size_t _keptCount = 0;
    std::vector<T> _items;
};

} // namespace qx5
