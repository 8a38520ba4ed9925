#pragma once
// QX5_ArrayUtils: fixed-length arrays that every change replaces. The block tree and the
// stacks keep their caches this way; an array is a std::vector used at a fixed length, and an
// operation taking it by reference assigns the caller a new one.
//
// Replacing frees the old storage: code that may change an array while walking it walks a copy.
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <vector>

class QX5_ArrayUtils {
public:
    QX5_ArrayUtils() = delete;

    // A new array of size elements: the common prefix copied, the rest default (none).
    template<class T>
    static void Resize(std::vector<T>& array, int size)
    {
        assert(size >= 0 && "Resize expects a size of zero or more");
        std::vector<T> resized(std::size_t(std::max(size, 0)));
        std::copy_n(array.begin(), std::min(array.size(), resized.size()), resized.begin());
        array = std::move(resized);
    }

    // Appends value (no duplicate test).
    template<class T>
    static void Add(std::vector<T>& array, T value) { array = AddReturn(array, std::move(value)); }

    // The array with value appended; the argument is left as it was.
    template<class T>
    [[nodiscard]] static std::vector<T> AddReturn(const std::vector<T>& array, T value)
    {
        std::vector<T> added;
        added.reserve(array.size() + 1);
        added.insert(added.end(), array.begin(), array.end());
        added.push_back(std::move(value));
        return added;
    }

    // Without the first element equal to value; an equal copy when there is none.
    template<class T>
    static void Remove(std::vector<T>& array, const T& value)
    {
        std::vector<T> removed;
        removed.reserve(array.size());
        bool found = false;
        for (const T& element : array) {
            if (!found && element == value) {
                found = true;
                continue;
            }
            removed.push_back(element);
        }
        array = std::move(removed);
    }

    // A new array of the elements that satisfy match, in order.
    template<class T, class Match>
    [[nodiscard]] static std::vector<T> FindAll(const std::vector<T>& array, Match match)
    {
        std::vector<T> found;
        for (const T& element : array)
            if (match(element))
                found.push_back(element);
        return found;
    }

    // The first element that satisfies match, or the default value (none).
    template<class T, class Match>
    [[nodiscard]] static T Find(const std::vector<T>& array, Match match)
    {
        for (const T& element : array)
            if (match(element))
                return element;
        return T {};
    }
};
