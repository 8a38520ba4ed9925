/*
 * Turns typed requests for Java members into JavaCall records and hands each to the virtual
 * Invoke, where one bridge answers from a script and the other from registered handlers. Both of
 * these find their answer under a joined class and member key, so the kind of call plays no part
 * in the lookup. The base class owns the tables behind object handles and method ids, and instance
 * calls read the class name from there before they reach Invoke. Calls in the other direction
 * enter through CallProxy, which finds the proxy by its handle and runs the method by name.
 */
#include "native_bridge.h"

#include "log.h"

#include <charconv>
#include <utility>

namespace qx5 {
namespace {

// Built on first use and returned by reference, so that Current and SetCurrent work on the same
// pointer.
std::unique_ptr<NativeBridge>& CurrentSlot()
{
    static std::unique_ptr<NativeBridge> current;
    return current;
}

std::string MemberKey(std::string_view className, std::string_view member)
{
    std::string key(className);
    key += '.';
    key += member;
    return key;
}

template<class Number>
std::string NumberText(Number number)
{
    // The shortest form of any number passed here fits: a 64-bit integer needs at most 20
    // characters, a double about 24.
    char buffer[64];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
    return std::string(buffer, end);
}

std::string ArgsText(const JavaArgs& args)
{
    std::string text = "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += ToString(args[i]);
    }
    return text + ")";
}

// The signature stays empty here; CallById fills it in afterwards.
JavaCall MakeCall(JavaCallKind kind, std::string_view className, std::string_view member, JavaObject target = {}, JavaArgs args = {})
{
    JavaCall call;
    call.kind = kind;
    call.className = className;
    call.member = member;
    call.target = target;
    call.args = std::move(args);
    return call;
}

// An answer of any other type, such as a string or a number, counts as null.
JavaObject AsObject(const JavaValue& value)
{
    if (const auto* object = std::get_if<JavaObject>(&value))
        return *object;
    return {};
}

} // namespace

std::string ToString(const JavaValue& value)
{
    struct Printer {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool flag) const { return flag ? "true" : "false"; }
        std::string operator()(std::int32_t number) const { return NumberText(number); }
        std::string operator()(std::int64_t number) const { return NumberText(number) + "L"; }
        std::string operator()(float number) const { return NumberText(number) + "f"; }
        std::string operator()(double number) const { return NumberText(number); }
        std::string operator()(const std::string& text) const { return '"' + text + '"'; }
        std::string operator()(JavaObject object) const
        {
            return object.IsNull() ? "null" : "object#" + NumberText(object.id);
        }
    };
    return std::visit(Printer {}, value);
}

std::string ToString(const JavaCall& call)
{
    auto member = MemberKey(call.className, call.member);
    auto on = " on " + ToString(call.target);
    switch (call.kind) {
    case JavaCallKind::GetStatic: return "GetStatic " + member;
    case JavaCallKind::CallStatic: return "CallStatic " + member + ArgsText(call.args);
    // The member is left out, as it is "<init>" for every New.
    case JavaCallKind::New: return "New " + call.className + ArgsText(call.args);
    case JavaCallKind::Call: return "Call " + member + ArgsText(call.args) + on;
    case JavaCallKind::CallById: return "CallById " + member + " " + call.signature + " " + ArgsText(call.args) + on;
    }
    return "?";
}

// ---- JavaProxy

JavaProxy::JavaProxy(std::string interfaceName)
    : _interfaceName(std::move(interfaceName))
{
}

void JavaProxy::AddMethod(std::string name, Method method) { _methods[std::move(name)] = std::move(method); }

JavaValue JavaProxy::Invoke(std::string_view method, std::span<const JavaValue> args)
{
    auto found = _methods.find(method);
    if (found == _methods.end()) {
        Log::Warning("The proxy of '" + _interfaceName + "' has no method '" + std::string(method) + "'; answering null");
        return {};
    }
    return found->second(args);
}

// ---- NativeBridge

NativeBridge& NativeBridge::Current()
{
    auto& current = CurrentSlot();
    // The slot is still empty while the desktop bridge's constructor runs its setups, so a setup
    // must use the bridge it is given and not call Current().
    if (!current)
        current = std::make_unique<DesktopBridge>();
    return *current;
}

// The old bridge is destroyed here, so references from Current() end with it, and its object
// handles and method ids mean nothing to the next one.
void NativeBridge::SetCurrent(std::unique_ptr<NativeBridge> bridge) { CurrentSlot() = std::move(bridge); }

JavaValue NativeBridge::GetStatic(std::string_view className, std::string_view field)
{
    return Invoke(MakeCall(JavaCallKind::GetStatic, className, field));
}

JavaValue NativeBridge::CallStatic(std::string_view className, std::string_view method, JavaArgs args)
{
    return Invoke(MakeCall(JavaCallKind::CallStatic, className, method, {}, std::move(args)));
}

JavaObject NativeBridge::New(std::string_view className, JavaArgs args)
{
    return AsObject(Invoke(MakeCall(JavaCallKind::New, className, "<init>", {}, std::move(args))));
}

JavaValue NativeBridge::Call(JavaObject target, std::string_view method, JavaArgs args)
{
    // A null or unknown target does not stop the call: its class name is empty, so a method "show"
    // is looked up as ".show".
    return Invoke(MakeCall(JavaCallKind::Call, ClassOf(target), method, target, std::move(args)));
}

JavaMethodId NativeBridge::GetMethodId(JavaObject target, std::string_view method, std::string_view signature)
{
    // Looked up again on every call by some callers, so a known method keeps its id.
    auto className = ClassOf(target);
    // Ids are positions, so entries must never be removed or reordered: a match at i = 2 answers
    // id 3. Nothing here checks that the class really has such a method.
    for (size_t i = 0; i < _methods.size(); ++i) {
        const auto& entry = _methods[i];
        if (entry.className == className && entry.name == method && entry.signature == signature)
            return { std::int64_t(i + 1) };
    }
    _methods.push_back({ std::string(className), std::string(method), std::string(signature) });
    return { std::int64_t(_methods.size()) };
}

JavaValue NativeBridge::CallById(JavaObject target, JavaMethodId method, JavaArgs args)
{
    if (method.id < 1 || method.id > std::int64_t(_methods.size())) {
        Log::Warning("Unknown Java method id " + NumberText(method.id) + " called on " + ToString(target) + "; answering null");
        return {};
    }
    // The class comes from the lookup, not from the target. MakeCall copies the texts, so the call
    // stays valid even if Invoke leads to new entries that move the vector.
    const auto& entry = _methods[size_t(method.id - 1)];
    auto call = MakeCall(JavaCallKind::CallById, entry.className, entry.name, target, std::move(args));
    call.signature = entry.signature;
    return Invoke(call);
}

JavaObject NativeBridge::CurrentActivity() { return AsObject(GetStatic(kPlayerClass, "currentActivity")); }

JavaObject NativeBridge::MakeProxy(std::shared_ptr<JavaProxy> proxy)
{
    if (!proxy)
        return {};
    auto handle = AddObject(proxy->InterfaceName());
    // The entry is complete before OnProxyMade runs, so the hook can already use the handle.
    // Passing the same proxy again makes a second handle.
    _objects[handle.id].proxy = proxy;
    OnProxyMade(handle, proxy);
    return handle;
}

void NativeBridge::Release(JavaObject object)
{
    auto found = _objects.find(object.id);
    if (found == _objects.end())
        return;
    // The hook runs while the entry still exists, so ClassOf works inside it. It must not add or
    // release objects, as that could invalidate the iterator erased next.
    OnReleased(object);
    _objects.erase(found);
}

JavaValue NativeBridge::CallProxy(JavaObject proxy, std::string_view method, JavaArgs args)
{
    auto found = _objects.find(proxy.id);
    if (found == _objects.end() || !found->second.proxy) {
        Log::Warning(ToString(proxy) + " is not a proxy; its method '" + std::string(method) + "' answers null");
        return {};
    }
    // A copy keeps the proxy alive even if the method replaces bridge state.
    auto target = found->second.proxy;
    return target->Invoke(method, args);
}

// The view points into the object's entry, so it holds only until that object is released; adding
// other objects does not move it.
std::string_view NativeBridge::ClassOf(JavaObject object) const
{
    auto found = _objects.find(object.id);
    return found == _objects.end() ? std::string_view {} : std::string_view(found->second.className);
}

JavaObject NativeBridge::AddObject(std::string className)
{
    // Ids count up from 1 and are not reused, so 0 stays null and a released handle cannot come to
    // mean a newer object.
    JavaObject object { _nextObjectId++ };
    _objects[object.id] = { std::move(className), nullptr };
    return object;
}

// ---- RecordingBridge

void RecordingBridge::Answer(std::string_view className, std::string_view member, JavaValue value)
{
    _answers[MemberKey(className, member)] = std::move(value);
}

JavaObject RecordingBridge::MakeObject(std::string_view className) { return AddObject(std::string(className)); }

std::vector<std::string> RecordingBridge::CallTexts() const
{
    std::vector<std::string> texts;
    for (const auto& call : _calls)
        texts.push_back(ToString(call));
    return texts;
}

JavaValue RecordingBridge::Invoke(const JavaCall& call)
{
    // Recorded before the answer is looked up, so unscripted calls appear in the list too.
    _calls.push_back(call);
    auto found = _answers.find(MemberKey(call.className, call.member));
    // The script comes before the fresh object, so a scripted null for "<init>" lets a test see
    // New fail.
    if (found != _answers.end())
        return found->second;
    if (call.kind == JavaCallKind::New)
        return AddObject(call.className);
    return {};
}

// ---- DesktopBridge

namespace {
// A function-local static, so a setup can be added even during static initialisation.
std::vector<std::function<void(DesktopBridge&)>>& Setups()
{
    static std::vector<std::function<void(DesktopBridge&)>> setups;
    return setups;
}
} // namespace

DesktopBridge::DesktopBridge()
{
    // The window is the desktop's one activity.
    auto activity = MakeObject("android.app.Activity");
    // Registered before the setups run, so a setup can already ask for the activity or replace
    // this handler. Every call answers the same handle.
    Register(kPlayerClass, "currentActivity", [activity](DesktopBridge&, const JavaCall&) { return JavaValue(activity); });
    // A setup must not call AddSetup, since growing the list would invalidate this loop.
    for (const auto& setup : Setups())
        setup(*this);
}

void DesktopBridge::AddSetup(std::function<void(DesktopBridge&)> setup) { Setups().push_back(std::move(setup)); }

void DesktopBridge::Register(std::string_view className, std::string_view member, Handler handler)
{
    _handlers[MemberKey(className, member)] = std::move(handler);
}

JavaObject DesktopBridge::MakeObject(std::string_view className) { return AddObject(std::string(className)); }

JavaValue DesktopBridge::Invoke(const JavaCall& call)
{
    auto key = MemberKey(call.className, call.member);
    auto found = _handlers.find(key);
    // The handler gets the bridge itself so that it can make objects to answer with. Without a
    // handler even New answers null, unlike in RecordingBridge.
    if (found != _handlers.end())
        return found->second(*this, call);
    // The insert reports true only the first time a key is added, which limits the warning to one
    // per key for this bridge.
    if (_warned.insert(key).second)
        Log::Warning("The Java call '" + key + "' has no desktop behaviour; answering null");
    return {};
}

} // namespace qx5
