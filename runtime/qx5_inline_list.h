#pragma once
// QX5_InlineList<T, N>: a short list of values that an instruction keeps from its first frame
// on (its jump targets, its block's sections). Nearly every block has at most a body or two, so
// up to N values sit inside the instruction and filling them allocates nothing; longer lists
// go to the heap. Copies are independent, like a vector's.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

template<class T, std::size_t N>
class QX5_InlineList {
public:
    [[nodiscard]] std::span<const T> View() const
    {
        return _count <= N ? std::span<const T>(_inline.data(), _count) : std::span<const T>(_heap);
    }
    [[nodiscard]] std::size_t size() const { return _count; }

    void Clear() { AssignCopies(0, T {}); }
    // count copies of value.
    void AssignCopies(std::size_t count, const T& value)
    {
        if (count <= N) {
            std::fill_n(_inline.begin(), count, value);
            _heap.clear();
        } else {
            _heap.assign(count, value);
        }
        _count = count;
    }
    void Assign(std::span<const T> values)
    {
        if (values.size() <= N) {
            std::copy(values.begin(), values.end(), _inline.begin());
            _heap.clear();
        } else {
            _heap.assign(values.begin(), values.end());
        }
        _count = values.size();
    }
    // Takes a long list's buffer over instead of copying it.
    void Assign(std::vector<T>&& values)
    {
        if (values.size() <= N) {
            Assign(std::span<const T>(values));
            return;
        }
        _count = values.size();
        _heap = std::move(values);
    }

private:
    std::array<T, N> _inline {};
    std::size_t _count { 0 };
    // Every value when there are more than N; empty otherwise.
    std::vector<T> _heap;
};
