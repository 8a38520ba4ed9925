#include "jni_bridge.h"

#include "log.h"

#include <algorithm>
#include <mutex>
#include <optional>

namespace qx5 {
namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;
constexpr const char* kProxyClass = "com.qx5.bridge.NativeProxy";
constexpr const char* kSignaturesClass = "com.qx5.bridge.Signatures";

// ---- Strings: JNI's UTF-8 calls take modified UTF-8, so text crosses as UTF-16.

std::u16string Utf8ToUtf16(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    auto continuation = [&](size_t at) { return at < text.size() && (std::uint8_t(text[at]) & 0xC0) == 0x80; };
    while (i < text.size()) {
        std::uint8_t lead = std::uint8_t(text[i]);
        char32_t code = 0xFFFD;
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        bool whole = length > 0;
        for (size_t k = 1; whole && k < length; ++k)
            whole = continuation(i + k);
        if (whole) {
            static constexpr std::uint8_t kLeadMask[] = { 0, 0x7F, 0x1F, 0x0F, 0x07 };
            code = lead & kLeadMask[length];
            for (size_t k = 1; k < length; ++k)
                code = (code << 6) | (std::uint8_t(text[i + k]) & 0x3F);
            static constexpr char32_t kSmallest[] = { 0, 0, 0x80, 0x800, 0x10000 };
            // Overlong forms, surrogates and values past Unicode are not text.
            if (code < kSmallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
                code = 0xFFFD;
            i += length;
        } else {
            ++i;
        }
        if (code >= 0x10000) {
            code -= 0x10000;
            out += char16_t(0xD800 + (code >> 10));
            out += char16_t(0xDC00 + (code & 0x3FF));
        } else {
            out += char16_t(code);
        }
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

std::string Utf16ToUtf8(const jchar* chars, jsize length)
{
    std::string out;
    out.reserve(size_t(length));
    for (jsize i = 0; i < length; ++i) {
        char32_t code = chars[i];
        bool high = code >= 0xD800 && code <= 0xDBFF;
        if (high && i + 1 < length && chars[i + 1] >= 0xDC00 && chars[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (chars[i + 1] - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            // A lone surrogate is a broken Java string; keep the rest of it.
            code = 0xFFFD;
        }
        AppendUtf8(out, code);
    }
    return out;
}

jstring NewJavaString(JNIEnv* env, std::string_view text)
{
    auto chars = Utf8ToUtf16(text);
    return env->NewString(reinterpret_cast<const jchar*>(chars.data()), jsize(chars.size()));
}

std::string ReadJavaString(JNIEnv* env, jstring text)
{
    if (!text)
        return {};
    jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars)
        return {};
    auto out = Utf16ToUtf8(chars, length);
    env->ReleaseStringChars(text, chars);
    return out;
}

std::string ToDots(std::string_view name)
{
    std::string out(name);
    std::replace(out.begin(), out.end(), '/', '.');
    return out;
}

std::string ToSlashes(std::string_view name)
{
    std::string out(name);
    std::replace(out.begin(), out.end(), '.', '/');
    return out;
}

// ---- Threads and local references

// Detaches, at the thread's end, a thread that the bridge attached.
struct AttachedThread {
    JavaVM* vm { nullptr };
    ~AttachedThread()
    {
        if (vm)
            vm->DetachCurrentThread();
    }
};

JNIEnv* EnvOf(JavaVM* vm)
{
    if (!vm)
        return nullptr;
    void* env = nullptr;
    jint status = vm->GetEnv(&env, kJniVersion);
    if (status == JNI_EDETACHED) {
        if (vm->AttachCurrentThread(&env, nullptr) != JNI_OK)
            return nullptr;
        thread_local AttachedThread attached;
        attached.vm = vm;
    } else if (status != JNI_OK) {
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

// Local references made during one call are freed when it ends, as the bridge's thread may never
// return to Java.
class LocalFrame {
public:
    explicit LocalFrame(JNIEnv* env)
        : _env(env)
    {
        _pushed = _env->PushLocalFrame(32) == JNI_OK;
    }
    ~LocalFrame()
    {
        if (_pushed)
            _env->PopLocalFrame(nullptr);
    }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

private:
    JNIEnv* _env;
    bool _pushed { false };
};

// The text of a pending Java exception, which is cleared; empty when none is pending.
std::string TakeException(JNIEnv* env)
{
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown)
        return {};
    env->ExceptionClear();
    jclass objectClass = env->FindClass("java/lang/Object");
    jmethodID toString = objectClass ? env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;") : nullptr;
    auto text = toString ? static_cast<jstring>(env->CallObjectMethod(thrown, toString)) : nullptr;
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return "a Java exception";
    }
    auto message = ReadJavaString(env, text);
    return message.empty() ? "a Java exception" : message;
}

// ---- Classes and methods every bridge uses, looked up once per process (one JVM per process).

struct Box {
    jclass type { nullptr };
    jmethodID valueOf { nullptr };
    jmethodID unbox { nullptr };
};

struct JniTypes {
    jclass stringClass { nullptr };
    jclass objectClass { nullptr };
    jclass classClass { nullptr };
    jmethodID classGetName { nullptr };
    jmethodID forName { nullptr };
    Box boolean, integer, longBox, floatBox, doubleBox, shortBox, byteBox, character;
    jclass signatures { nullptr };
    jmethodID signatureOfMethod { nullptr };
    jmethodID signatureOfConstructor { nullptr };
    jmethodID signatureOfStaticField { nullptr };
    jclass proxyClass { nullptr };
    jmethodID makeProxy { nullptr };
    std::string failure;
};

jclass GlobalClass(JNIEnv* env, const char* name)
{
    jclass local = env->FindClass(name);
    if (!local) {
        env->ExceptionClear();
        return nullptr;
    }
    return static_cast<jclass>(env->NewGlobalRef(local));
}

Box MakeBox(JNIEnv* env, const char* name, const char* primitive, const char* unboxName)
{
    Box box;
    box.type = GlobalClass(env, name);
    if (!box.type)
        return box;
    std::string valueOf = std::string("(") + primitive + ")L" + name + ";";
    std::string unbox = std::string("()") + primitive;
    box.valueOf = env->GetStaticMethodID(box.type, "valueOf", valueOf.c_str());
    box.unbox = env->GetMethodID(box.type, unboxName, unbox.c_str());
    return box;
}

jobject CallForName(JNIEnv* env, const JniTypes& types, jobject loader, std::string_view name)
{
    jstring text = NewJavaString(env, ToDots(name));
    return env->CallStaticObjectMethod(types.classClass, types.forName, text, JNI_TRUE, loader);
}

// The object, or null when the call that made it threw (the exception is cleared).
jobject UnlessThrown(JNIEnv* env, jobject object)
{
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return nullptr;
    }
    return object;
}

JNINativeMethod ProxyNative();

// Found through the given class loader, as our helper classes come with the app's classes.
const JniTypes& Types(JNIEnv* env, jobject loader)
{
    static JniTypes types;
    static std::once_flag once;
    std::call_once(once, [&] {
        LocalFrame frame(env);
        types.stringClass = GlobalClass(env, "java/lang/String");
        types.objectClass = GlobalClass(env, "java/lang/Object");
        types.classClass = GlobalClass(env, "java/lang/Class");
        types.classGetName = env->GetMethodID(types.classClass, "getName", "()Ljava/lang/String;");
        types.forName = env->GetStaticMethodID(types.classClass, "forName", "(Ljava/lang/String;ZLjava/lang/ClassLoader;)Ljava/lang/Class;");
        types.boolean = MakeBox(env, "java/lang/Boolean", "Z", "booleanValue");
        types.integer = MakeBox(env, "java/lang/Integer", "I", "intValue");
        types.longBox = MakeBox(env, "java/lang/Long", "J", "longValue");
        types.floatBox = MakeBox(env, "java/lang/Float", "F", "floatValue");
        types.doubleBox = MakeBox(env, "java/lang/Double", "D", "doubleValue");
        types.shortBox = MakeBox(env, "java/lang/Short", "S", "shortValue");
        types.byteBox = MakeBox(env, "java/lang/Byte", "B", "byteValue");
        types.character = MakeBox(env, "java/lang/Character", "C", "charValue");

        auto helper = [&](const char* name) -> jclass {
            jobject found = UnlessThrown(env, CallForName(env, types, loader, name));
            return found ? static_cast<jclass>(env->NewGlobalRef(found)) : nullptr;
        };
        types.signatures = helper(kSignaturesClass);
        types.proxyClass = helper(kProxyClass);
        if (!types.signatures || !types.proxyClass) {
            types.failure = std::string("the bridge's Java classes '") + kSignaturesClass + "' and '" + kProxyClass + "' are not on the class path";
            return;
        }
        const char* arguments = "[Ljava/lang/Object;)Ljava/lang/String;";
        types.signatureOfMethod = env->GetStaticMethodID(types.signatures, "method", (std::string("(Ljava/lang/Class;Ljava/lang/String;Z") + arguments).c_str());
        types.signatureOfConstructor = env->GetStaticMethodID(types.signatures, "constructor", (std::string("(Ljava/lang/Class;") + arguments).c_str());
        types.signatureOfStaticField = env->GetStaticMethodID(types.signatures, "staticField", "(Ljava/lang/Class;Ljava/lang/String;)Ljava/lang/String;");
        types.makeProxy = env->GetStaticMethodID(types.proxyClass, "make", "(Ljava/lang/Class;J)Ljava/lang/Object;");
        JNINativeMethod native = ProxyNative();
        if (!types.signatureOfMethod || !types.signatureOfConstructor || !types.signatureOfStaticField || !types.makeProxy
            || env->RegisterNatives(types.proxyClass, &native, 1) != JNI_OK) {
            types.failure = "the bridge's Java classes do not match this build: " + TakeException(env);
        }
    });
    return types;
}

// ---- The process-wide proxy table: Java threads reach it, so it has a lock of its own.

struct ProxyEntry {
    std::shared_ptr<JavaProxy> proxy;
    JniBridge* owner { nullptr };
    std::thread::id ownerThread;
};

struct ProxyTable {
    std::mutex mutex;
    std::unordered_map<std::int64_t, ProxyEntry> entries;
    std::int64_t nextKey { 1 };
};

ProxyTable& Proxies()
{
    static ProxyTable table;
    return table;
}

std::optional<ProxyEntry> FindProxy(std::int64_t key)
{
    auto& table = Proxies();
    std::lock_guard lock(table.mutex);
    auto found = table.entries.find(key);
    if (found == table.entries.end())
        return std::nullopt;
    return found->second;
}

// ---- Values

std::string KindOf(const JavaValue& value, std::string_view objectClass)
{
    struct Kind {
        std::string_view objectClass;
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool) const { return "boolean"; }
        std::string operator()(std::int32_t) const { return "int"; }
        std::string operator()(std::int64_t) const { return "long"; }
        std::string operator()(float) const { return "float"; }
        std::string operator()(double) const { return "double"; }
        std::string operator()(const std::string&) const { return "String"; }
        std::string operator()(JavaObject) const { return objectClass.empty() ? "Object" : std::string(objectClass); }
    };
    return std::visit(Kind { objectClass }, value);
}

// The object behind a value for Java; null for null, for a value that is no object and on a
// thread that may not read the bridge's tables (owner null).
jobject BoxValue(JNIEnv* env, const JniTypes& types, const JavaValue& value, const JniBridge* owner)
{
    struct Boxer {
        JNIEnv* env;
        const JniTypes& types;
        const JniBridge* owner;
        jobject operator()(std::monostate) const { return nullptr; }
        jobject operator()(bool flag) const { return env->CallStaticObjectMethod(types.boolean.type, types.boolean.valueOf, jboolean(flag)); }
        jobject operator()(std::int32_t number) const { return env->CallStaticObjectMethod(types.integer.type, types.integer.valueOf, jint(number)); }
        jobject operator()(std::int64_t number) const { return env->CallStaticObjectMethod(types.longBox.type, types.longBox.valueOf, jlong(number)); }
        jobject operator()(float number) const { return env->CallStaticObjectMethod(types.floatBox.type, types.floatBox.valueOf, jfloat(number)); }
        jobject operator()(double number) const { return env->CallStaticObjectMethod(types.doubleBox.type, types.doubleBox.valueOf, jdouble(number)); }
        jobject operator()(const std::string& text) const { return NewJavaString(env, text); }
        jobject operator()(JavaObject object) const
        {
            jobject global = owner ? owner->JavaObjectOf(object) : nullptr;
            return global ? env->NewLocalRef(global) : nullptr;
        }
    };
    return std::visit(Boxer { env, types, owner }, value);
}

// A Java value as the game sees it; objects other than strings and boxes are adopted by the owner,
// or cross as null without one.
JavaValue UnboxValue(JNIEnv* env, const JniTypes& types, jobject object, const std::function<JavaValue(jobject)>& adopt)
{
    if (!object)
        return {};
    auto is = [&](const Box& box) { return box.type && env->IsInstanceOf(object, box.type); };
    if (env->IsInstanceOf(object, types.stringClass))
        return ReadJavaString(env, static_cast<jstring>(object));
    if (is(types.boolean))
        return bool(env->CallBooleanMethod(object, types.boolean.unbox));
    if (is(types.integer))
        return std::int32_t(env->CallIntMethod(object, types.integer.unbox));
    if (is(types.longBox))
        return std::int64_t(env->CallLongMethod(object, types.longBox.unbox));
    if (is(types.floatBox))
        return float(env->CallFloatMethod(object, types.floatBox.unbox));
    if (is(types.doubleBox))
        return double(env->CallDoubleMethod(object, types.doubleBox.unbox));
    if (is(types.shortBox))
        return std::int32_t(env->CallShortMethod(object, types.shortBox.unbox));
    if (is(types.byteBox))
        return std::int32_t(env->CallByteMethod(object, types.byteBox.unbox));
    if (is(types.character))
        return std::int32_t(env->CallCharMethod(object, types.character.unbox));
    return adopt ? adopt(object) : JavaValue {};
}

// One type code per parameter ('L' for any reference) and the result's code.
struct ParsedSignature {
    std::string parameters;
    char result { 'V' };
    bool valid { false };
};

ParsedSignature ParseSignature(std::string_view signature)
{
    ParsedSignature parsed;
    if (signature.empty() || signature[0] != '(')
        return parsed;
    size_t i = 1;
    auto skipType = [&](char& code) {
        size_t start = i;
        while (i < signature.size() && signature[i] == '[')
            ++i;
        if (i >= signature.size())
            return false;
        if (signature[i] == 'L') {
            i = signature.find(';', i);
            if (i == std::string_view::npos)
                return false;
        } else if (std::string_view("ZBCSIJFDV").find(signature[i]) == std::string_view::npos) {
            return false;
        }
        code = i > start && signature[start] == '[' ? 'L' : signature[i];
        ++i;
        return true;
    };
    while (i < signature.size() && signature[i] != ')') {
        char code = 0;
        if (!skipType(code) || code == 'V')
            return parsed;
        parsed.parameters += code;
    }
    if (i >= signature.size())
        return parsed;
    ++i;
    parsed.valid = skipType(parsed.result) && i == signature.size();
    return parsed;
}

} // namespace

// ---- One call: its environment, its failure text, its steps.

struct JniCall {
    JniBridge& bridge;
    JNIEnv* env;
    const JniTypes& types;
    const JavaCall& call;

    JavaValue Fail(const std::string& reason) const
    {
        Log::Error("The Java call '" + ToString(call) + "' failed: " + reason + "; answering null");
        return {};
    }

    // A pending exception fails the call; true when there was one.
    bool Threw(JavaValue& answer) const
    {
        auto thrown = TakeException(env);
        if (thrown.empty())
            return false;
        answer = Fail("it threw " + thrown);
        return true;
    }

    std::string ArgumentKinds() const
    {
        std::string text = "(";
        for (size_t i = 0; i < call.args.size(); ++i) {
            const auto* object = std::get_if<JavaObject>(&call.args[i]);
            text += (i > 0 ? ", " : "") + KindOf(call.args[i], object ? bridge.ClassOf(*object) : std::string_view {});
        }
        return text + ")";
    }

    jobjectArray BoxedArguments() const
    {
        auto array = env->NewObjectArray(jsize(call.args.size()), types.objectClass, nullptr);
        for (size_t i = 0; i < call.args.size(); ++i)
            env->SetObjectArrayElement(array, jsize(i), BoxValue(env, types, call.args[i], &bridge));
        return array;
    }

    // The arguments as the signature's parameters; a reason when one does not fit.
    std::optional<std::string> Arguments(const ParsedSignature& signature, std::vector<jvalue>& values) const
    {
        if (signature.parameters.size() != call.args.size())
            return "the signature takes " + std::to_string(signature.parameters.size()) + " arguments, the call gives " + std::to_string(call.args.size());
        values.assign(call.args.size(), jvalue {});
        for (size_t i = 0; i < call.args.size(); ++i) {
            const auto& arg = call.args[i];
            auto& value = values[i];
            bool fits = true;
            switch (signature.parameters[i]) {
            case 'Z': fits = std::holds_alternative<bool>(arg); if (fits) value.z = std::get<bool>(arg); break;
            case 'B': fits = std::holds_alternative<std::int32_t>(arg); if (fits) value.b = jbyte(std::get<std::int32_t>(arg)); break;
            case 'C': fits = std::holds_alternative<std::int32_t>(arg); if (fits) value.c = jchar(std::get<std::int32_t>(arg)); break;
            case 'S': fits = std::holds_alternative<std::int32_t>(arg); if (fits) value.s = jshort(std::get<std::int32_t>(arg)); break;
            case 'I': fits = std::holds_alternative<std::int32_t>(arg); if (fits) value.i = std::get<std::int32_t>(arg); break;
            case 'J':
                fits = std::holds_alternative<std::int64_t>(arg) || std::holds_alternative<std::int32_t>(arg);
                if (fits) value.j = std::holds_alternative<std::int64_t>(arg) ? std::get<std::int64_t>(arg) : std::get<std::int32_t>(arg);
                break;
            case 'F': fits = std::holds_alternative<float>(arg); if (fits) value.f = std::get<float>(arg); break;
            case 'D':
                fits = std::holds_alternative<double>(arg) || std::holds_alternative<float>(arg);
                if (fits) value.d = std::holds_alternative<double>(arg) ? std::get<double>(arg) : std::get<float>(arg);
                break;
            default: {
                const auto* object = std::get_if<JavaObject>(&arg);
                if (object && !object->IsNull() && !bridge.JavaObjectOf(*object))
                    return "argument " + std::to_string(i + 1) + " is " + ToString(arg) + ", which this bridge does not know";
                fits = !std::holds_alternative<bool>(arg) && !std::holds_alternative<std::int32_t>(arg) && !std::holds_alternative<std::int64_t>(arg)
                    && !std::holds_alternative<float>(arg) && !std::holds_alternative<double>(arg);
                if (fits) value.l = BoxValue(env, types, arg, &bridge);
            }
            }
            if (!fits)
                return "argument " + std::to_string(i + 1) + " (" + ToString(arg) + ") does not fit the signature";
        }
        return std::nullopt;
    }

    JavaValue Result(char code, const std::function<jvalue()>& invoke, JavaValue& failure) const
    {
        jvalue value = invoke();
        if (Threw(failure))
            return failure;
        switch (code) {
        case 'V': return {};
        case 'Z': return bool(value.z);
        case 'B': return std::int32_t(value.b);
        case 'C': return std::int32_t(value.c);
        case 'S': return std::int32_t(value.s);
        case 'I': return std::int32_t(value.i);
        case 'J': return std::int64_t(value.j);
        case 'F': return value.f;
        case 'D': return value.d;
        default: return bridge.Adopt(env, value.l);
        }
    }

    // Calls a method by id; target null means a static call on the class.
    JavaValue CallMethod(jclass owner, jobject target, jmethodID method, std::string_view signature) const
    {
        auto parsed = ParseSignature(signature);
        if (!parsed.valid)
            return Fail("'" + std::string(signature) + "' is not a JNI signature");
        std::vector<jvalue> values;
        if (auto reason = Arguments(parsed, values))
            return Fail(*reason);
        const jvalue* args = values.data();
        JavaValue failure;
        auto invoke = [&]() -> jvalue {
            jvalue out {};
            bool isStatic = !target;
            switch (parsed.result) {
            case 'V': isStatic ? env->CallStaticVoidMethodA(owner, method, args) : env->CallVoidMethodA(target, method, args); break;
            case 'Z': out.z = isStatic ? env->CallStaticBooleanMethodA(owner, method, args) : env->CallBooleanMethodA(target, method, args); break;
            case 'B': out.b = isStatic ? env->CallStaticByteMethodA(owner, method, args) : env->CallByteMethodA(target, method, args); break;
            case 'C': out.c = isStatic ? env->CallStaticCharMethodA(owner, method, args) : env->CallCharMethodA(target, method, args); break;
            case 'S': out.s = isStatic ? env->CallStaticShortMethodA(owner, method, args) : env->CallShortMethodA(target, method, args); break;
            case 'I': out.i = isStatic ? env->CallStaticIntMethodA(owner, method, args) : env->CallIntMethodA(target, method, args); break;
            case 'J': out.j = isStatic ? env->CallStaticLongMethodA(owner, method, args) : env->CallLongMethodA(target, method, args); break;
            case 'F': out.f = isStatic ? env->CallStaticFloatMethodA(owner, method, args) : env->CallFloatMethodA(target, method, args); break;
            case 'D': out.d = isStatic ? env->CallStaticDoubleMethodA(owner, method, args) : env->CallDoubleMethodA(target, method, args); break;
            default: out.l = isStatic ? env->CallStaticObjectMethodA(owner, method, args) : env->CallObjectMethodA(target, method, args); break;
            }
            return out;
        };
        return Result(parsed.result, invoke, failure);
    }

    // The signature that Java's reflection finds for the arguments; empty when none fits.
    std::string FindSignature(jclass owner, bool isStatic, bool isConstructor) const
    {
        jobjectArray boxed = BoxedArguments();
        jobject found = isConstructor
            ? env->CallStaticObjectMethod(types.signatures, types.signatureOfConstructor, owner, boxed)
            : env->CallStaticObjectMethod(types.signatures, types.signatureOfMethod, owner, NewJavaString(env, call.member), jboolean(isStatic), boxed);
        if (!TakeException(env).empty())
            return {};
        return ReadJavaString(env, static_cast<jstring>(found));
    }

    JavaValue ByName(jclass owner, jobject target) const
    {
        bool isConstructor = call.kind == JavaCallKind::New;
        bool isStatic = call.kind == JavaCallKind::CallStatic;
        auto signature = FindSignature(owner, isStatic, isConstructor);
        if (signature.empty()) {
            auto what = isConstructor ? std::string("public constructor") : std::string(isStatic ? "public static method '" : "public method '") + call.member + "'";
            return Fail("class '" + call.className + "' has no " + what + " taking " + ArgumentKinds());
        }
        jmethodID method = isStatic ? env->GetStaticMethodID(owner, call.member.c_str(), signature.c_str())
                                    : env->GetMethodID(owner, call.member.c_str(), signature.c_str());
        JavaValue failure;
        if (!method) {
            (void)TakeException(env);
            return Fail("class '" + call.className + "' refused the signature '" + signature + "'");
        }
        if (!isConstructor)
            return CallMethod(owner, isStatic ? nullptr : target, method, signature);
        std::vector<jvalue> values;
        if (auto reason = Arguments(ParseSignature(signature), values))
            return Fail(*reason);
        return Result('L', [&] {
            jvalue out {};
            out.l = env->NewObjectA(owner, method, values.data());
            return out;
        }, failure);
    }

    JavaValue ById(jobject target) const
    {
        // Signatures are sometimes written with Java's dots; JNI wants slashes.
        auto signature = ToSlashes(call.signature);
        jmethodID method = env->GetMethodID(env->GetObjectClass(target), call.member.c_str(), signature.c_str());
        if (!method) {
            (void)TakeException(env);
            return Fail("class '" + call.className + "' has no method '" + call.member + "' with signature '" + signature + "'");
        }
        return CallMethod(nullptr, target, method, signature);
    }

    JavaValue StaticField(jclass owner) const
    {
        jobject found = env->CallStaticObjectMethod(types.signatures, types.signatureOfStaticField, owner, NewJavaString(env, call.member));
        JavaValue failure;
        if (Threw(failure))
            return failure;
        auto type = ReadJavaString(env, static_cast<jstring>(found));
        if (type.empty())
            return Fail("class '" + call.className + "' has no public static field '" + call.member + "'");
        jfieldID field = env->GetStaticFieldID(owner, call.member.c_str(), type.c_str());
        if (!field) {
            (void)TakeException(env);
            return Fail("class '" + call.className + "' refused the field '" + call.member + "'");
        }
        char code = type.size() == 1 ? type[0] : 'L';
        return Result(code, [&] {
            jvalue out {};
            switch (code) {
            case 'Z': out.z = env->GetStaticBooleanField(owner, field); break;
            case 'B': out.b = env->GetStaticByteField(owner, field); break;
            case 'C': out.c = env->GetStaticCharField(owner, field); break;
            case 'S': out.s = env->GetStaticShortField(owner, field); break;
            case 'I': out.i = env->GetStaticIntField(owner, field); break;
            case 'J': out.j = env->GetStaticLongField(owner, field); break;
            case 'F': out.f = env->GetStaticFloatField(owner, field); break;
            case 'D': out.d = env->GetStaticDoubleField(owner, field); break;
            default: out.l = env->GetStaticObjectField(owner, field); break;
            }
            return out;
        }, failure);
    }

    JavaValue Run() const
    {
        bool onInstance = call.kind == JavaCallKind::Call || call.kind == JavaCallKind::CallById;
        if (onInstance) {
            jobject target = bridge.JavaObjectOf(call.target);
            if (!target)
                return Fail("its target " + ToString(call.target) + " is null or unknown to this bridge");
            if (call.kind == JavaCallKind::CallById)
                return ById(target);
            return ByName(env->GetObjectClass(target), target);
        }
        jclass owner = bridge.FindClass(env, call.className);
        if (!owner)
            return Fail("class '" + call.className + "' was not found");
        if (call.kind == JavaCallKind::GetStatic)
            return StaticField(owner);
        return ByName(owner, nullptr);
    }
};

namespace {

jobject JNICALL InvokeProxy(JNIEnv* env, jclass, jlong key, jstring methodName, jobjectArray args)
{
    auto entry = FindProxy(key);
    if (!entry)
        return nullptr;
    const auto& types = Types(env, nullptr);
    // Only the bridge's own thread may read and grow its tables.
    JniBridge* owner = std::this_thread::get_id() == entry->ownerThread ? entry->owner : nullptr;
    std::function<JavaValue(jobject)> adopt;
    if (owner)
        adopt = [&](jobject object) { return owner->Adopt(env, object); };
    auto method = ReadJavaString(env, methodName);
    std::vector<JavaValue> values;
    jsize count = args ? env->GetArrayLength(args) : 0;
    for (jsize i = 0; i < count; ++i) {
        jobject arg = env->GetObjectArrayElement(args, i);
        values.push_back(UnboxValue(env, types, arg, adopt));
        env->DeleteLocalRef(arg);
    }
    JavaValue answer;
    try {
        answer = entry->proxy->Invoke(method, values);
    } catch (const std::exception& failure) {
        env->ThrowNew(env->FindClass("java/lang/RuntimeException"), failure.what());
        return nullptr;
    } catch (...) {
        env->ThrowNew(env->FindClass("java/lang/RuntimeException"), "the game's listener failed");
        return nullptr;
    }
    // The listener may have released the proxy or dropped the bridge.
    if (owner && !FindProxy(key))
        owner = nullptr;
    return BoxValue(env, types, answer, owner);
}

JNINativeMethod ProxyNative()
{
    return { const_cast<char*>("invokeNative"), const_cast<char*>("(JLjava/lang/String;[Ljava/lang/Object;)Ljava/lang/Object;"),
        reinterpret_cast<void*>(&InvokeProxy) };
}

} // namespace

// ---- JniBridge

JniBridge::JniBridge(JavaVM* vm)
    : _vm(vm)
    , _thread(std::this_thread::get_id())
{
    JNIEnv* env = EnvOf(_vm);
    if (!env) {
        Log::Error("The Java bridge has no JVM on this thread; every Java call answers null");
        return;
    }
    LocalFrame frame(env);
    jclass threadClass = env->FindClass("java/lang/Thread");
    jobject current = env->CallStaticObjectMethod(threadClass, env->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;"));
    jobject loader = current ? env->CallObjectMethod(current, env->GetMethodID(threadClass, "getContextClassLoader", "()Ljava/lang/ClassLoader;")) : nullptr;
    if (!loader) {
        (void)TakeException(env);
        jclass loaderClass = env->FindClass("java/lang/ClassLoader");
        loader = env->CallStaticObjectMethod(loaderClass, env->GetStaticMethodID(loaderClass, "getSystemClassLoader", "()Ljava/lang/ClassLoader;"));
    }
    (void)TakeException(env);
    _classLoader = loader ? env->NewGlobalRef(loader) : nullptr;
    const auto& types = Types(env, _classLoader);
    if (!types.failure.empty())
        Log::Error("The Java bridge cannot start: " + types.failure + "; every Java call answers null");
}

JniBridge::~JniBridge()
{
    {
        auto& table = Proxies();
        std::lock_guard lock(table.mutex);
        for (auto [handle, key] : _proxyKeys)
            table.entries.erase(key);
    }
    JNIEnv* env = EnvOf(_vm);
    if (!env)
        return;
    for (auto [id, object] : _globals)
        env->DeleteGlobalRef(object);
    for (auto& [name, type] : _classes)
        env->DeleteGlobalRef(type);
    if (_classLoader)
        env->DeleteGlobalRef(_classLoader);
}

jobject JniBridge::JavaObjectOf(JavaObject object) const
{
    auto found = _globals.find(object.id);
    return found == _globals.end() ? nullptr : found->second;
}

JavaValue JniBridge::Invoke(const JavaCall& call)
{
    JNIEnv* env = EnvOf(_vm);
    if (!env)
        return {};
    const auto& types = Types(env, _classLoader);
    if (!types.failure.empty()) {
        Log::Error("The Java call '" + ToString(call) + "' failed: " + types.failure + "; answering null");
        return {};
    }
    LocalFrame frame(env);
    return JniCall { *this, env, types, call }.Run();
}

void JniBridge::OnProxyMade(JavaObject handle, const std::shared_ptr<JavaProxy>& proxy)
{
    JNIEnv* env = EnvOf(_vm);
    if (!env)
        return;
    const auto& types = Types(env, _classLoader);
    auto fail = [&](const std::string& reason) {
        Log::Error("The proxy of '" + proxy->InterfaceName() + "' has no Java object: " + reason + "; Java cannot call it");
    };
    if (!types.failure.empty())
        return fail(types.failure);
    LocalFrame frame(env);
    jclass iface = FindClass(env, proxy->InterfaceName());
    if (!iface)
        return fail("interface '" + proxy->InterfaceName() + "' was not found");
    std::int64_t key = 0;
    {
        auto& table = Proxies();
        std::lock_guard lock(table.mutex);
        key = table.nextKey++;
        table.entries[key] = { proxy, this, _thread };
    }
    jobject object = env->CallStaticObjectMethod(types.proxyClass, types.makeProxy, iface, jlong(key));
    auto thrown = TakeException(env);
    if (!object || !thrown.empty()) {
        auto& table = Proxies();
        std::lock_guard lock(table.mutex);
        table.entries.erase(key);
        return fail(thrown.empty() ? "no object was made" : thrown);
    }
    _globals[handle.id] = env->NewGlobalRef(object);
    _proxyKeys[handle.id] = key;
}

void JniBridge::OnReleased(JavaObject object)
{
    if (auto key = _proxyKeys.find(object.id); key != _proxyKeys.end()) {
        auto& table = Proxies();
        std::lock_guard lock(table.mutex);
        table.entries.erase(key->second);
        _proxyKeys.erase(key);
    }
    auto found = _globals.find(object.id);
    if (found == _globals.end())
        return;
    if (JNIEnv* env = EnvOf(_vm))
        env->DeleteGlobalRef(found->second);
    _globals.erase(found);
}

JavaValue JniBridge::Adopt(JNIEnv* env, jobject object)
{
    if (!object)
        return {};
    const auto& types = Types(env, _classLoader);
    if (env->IsInstanceOf(object, types.stringClass))
        return ReadJavaString(env, static_cast<jstring>(object));
    auto name = static_cast<jstring>(env->CallObjectMethod(env->GetObjectClass(object), types.classGetName));
    auto handle = AddObject(ReadJavaString(env, name));
    _globals[handle.id] = env->NewGlobalRef(object);
    return handle;
}

jclass JniBridge::FindClass(JNIEnv* env, std::string_view className)
{
    std::string name = ToDots(className);
    if (auto found = _classes.find(name); found != _classes.end())
        return found->second;
    jobject type = CallForName(env, Types(env, _classLoader), _classLoader, name);
    if (!TakeException(env).empty() || !type)
        return nullptr;
    auto global = static_cast<jclass>(env->NewGlobalRef(type));
    _classes.emplace(name, global);
    return global;
}

} // namespace qx5
