/*
 * Holds the larger-tree half of CloneMap and the parts of Component that need the world. Past the
 * inline limit, pairs move to a vector and the first look-up indexes them by hash; later look-ups
 * index only what was added since. Component passes enabling and routines to its world only while
 * its owner is live.
 */
#include "component.h"

#include "game_object.h"
#include "log.h"
#include "world.h"

#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>

namespace qx5 {

namespace {
std::size_t SlotOf(const EngineObject* original, std::size_t mask)
{
    return std::size_t((reinterpret_cast<std::uintptr_t>(original) >> 3) * 0x9E3779B97F4A7C15ull >> 32) & mask;
}
} // namespace

void CloneMap::Spill(const Pair& pair)
{
    // The inline pairs are copied first, so a position in _spilled equals the order of adding.
    if (_spilled.empty())
        _spilled.assign(_inline.begin(), _inline.end());
    _spilled.push_back(pair);
}

void CloneMap::IndexNewPairs() const
{
    // Growing starts the index afresh from pair 0. For example, 65 pairs need 130 slots, so the
    // capacity goes from 128 to 256.
    if (_index.size() < 2 * _count) {
        std::size_t capacity = 2 * kInlinePairs;
        while (capacity < 2 * _count)
            capacity *= 2;
        _index.assign(capacity, 0);
        _indexed = 0;
    }
    std::size_t mask = _index.size() - 1;
    for (; _indexed < _count; ++_indexed) {
        std::size_t i = SlotOf(_spilled[_indexed].original, mask);
        while (_index[i] != 0)
            i = (i + 1) & mask;
        _index[i] = std::uint32_t(_indexed + 1);
    }
}

EngineObject* CloneMap::IndexedCopyOf(const EngineObject* original) const
{
    if (_indexed < _count)
        IndexNewPairs();
    std::size_t mask = _index.size() - 1;
    // Ends at an empty slot, which exists because at most half are filled.
    for (std::size_t i = SlotOf(original, mask); _index[i] != 0; i = (i + 1) & mask)
        if (const Pair& pair = _spilled[_index[i] - 1]; pair.original == original)
            return pair.copy;
    return nullptr;
}

Component::~Component() = default;

void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    // Layout and other cached passes read which components are enabled.
    ++detail::gHierarchyEpoch;
    // Outside a live scene only the flag and the epoch change.
    if (_owner && _owner->IsLive())
        _owner->GetWorld()->SyncComponent(*this);
}

std::string Component::TypeName() const
{
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    // The demangler allocates its result with malloc; it is null on failure, which free accepts.
    std::free(demangled);
    // Keeps what follows the last "::", so "qx5::Camera" becomes "Camera".
    if (auto colon = name.rfind("::"); colon != std::string::npos)
        name = name.substr(colon + 2);
    return name;
}

void Component::StartRoutine(Routine routine)
{
    if (_owner && _owner->IsLive()) {
        _owner->GetWorld()->StartRoutine(*this, std::move(routine));
        return;
    }
    Log::Warning("A routine was started on a component that is not in a live scene: " + TypeName());
}

void Component::StopAllRoutines()
{
    if (_owner && _owner->IsLive())
        _owner->GetWorld()->StopRoutines(*this);
}

namespace {
Routine DelayedCall(std::function<void()> action, float delaySeconds)
{
    // The action is a by-value parameter, so it lives in the coroutine's frame through the wait.
    co_await Seconds { delaySeconds };
    action();
}
} // namespace

void Component::Invoke(std::function<void()> action, float delaySeconds)
{
    // If the component is not in a live scene, StartRoutine drops the call with a warning and the
    // action never runs.
    StartRoutine(DelayedCall(std::move(action), delaySeconds));
}

} // namespace qx5
