/*
 * Keeps callbacks in a vector in subscription order; one target may hold several entries, and
 * Unsubscribe drops them together.
 */
#include "shell/multicast_callback.h"

#include <algorithm>

MulticastCallback::MulticastCallback() { Reset(); }

void MulticastCallback::Subscribe(const void* target, std::function<void()> method)
{
    _entries.push_back({ target, std::move(method) });
}

void MulticastCallback::Unsubscribe(const void* target)
{
    // The no-op entry is stored under a null target, so a null argument would otherwise erase it.
    if (!target)
        return;
    std::erase_if(_entries, [target](const Entry& entry) { return entry.target == target; });
}

void MulticastCallback::Invoke() const
{
    const std::vector<Entry> entries = _entries;
    for (const Entry& entry : entries)
        if (entry.method)
            entry.method();
}

void MulticastCallback::Reset()
{
    _entries.clear();
    _entries.push_back({ nullptr, [] { } });
}
