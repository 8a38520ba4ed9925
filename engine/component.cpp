#include "component.h"

#include "game_object.h"
#include "log.h"
#include "world.h"

#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>

namespace qx5 {

Component::Component(const Component& other)
    : EngineObject(other)
    , _enabled(other._enabled)
{
}

Component::~Component() = default;

void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    // Layout and other cached passes read which components are enabled.
    ++detail::gHierarchyEpoch;
    if (_owner && _owner->IsLive())
        _owner->GetWorld()->SyncComponent(*this);
}

std::string Component::TypeName() const
{
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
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
    co_await Seconds { delaySeconds };
    action();
}
} // namespace

void Component::Invoke(std::function<void()> action, float delaySeconds)
{
    StartRoutine(DelayedCall(std::move(action), delaySeconds));
}

} // namespace qx5
