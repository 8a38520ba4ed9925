/*
 * Fills the shell's hooks with calls into the service components and answers the services' Java
 * calls on the desktop. For a share, the handlers pass a picture's path along by object id: from
 * file to URI, from URI to intent, and from the intent to the file opener when the activity
 * starts. The handlers of one bridge share a DesktopShareState; the file opener is global to the
 * process. Review requests take a separate route, to the rate engine's store link.
 */
#include "service_hooks.h"

#include "game_center.h"
#include "gated_store_link.h"
#include "native_review_request.h"
#include "rate_engine.h"
#include "umeng_engine.h"
#include "webview_engine.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/native_bridge.h"
#include "engine/url_handler.h"
#include "shell/shell_hooks.h"

#include <filesystem>
#include <map>
#include <memory>

namespace {

// Returns a reference so that SetDesktopFileOpener can replace the opener in place. startActivity
// asks for it on each share, so a replacement also reaches bridges that are already set up.
DesktopFileOpener& FileOpener()
{
    static DesktopFileOpener opener = [](const std::filesystem::path& file) { return qx5::OpenFileWithSystemHandler(file); };
    return opener;
}

// What the desktop keeps of the Java objects a share makes: paths of files and URIs, the
// stream of each intent.
struct DesktopShareState {
    // Files and URIs share this map, which relies on MakeObject giving them distinct ids.
    std::map<std::int64_t, std::string> paths;
    std::map<std::int64_t, std::string> streams;
};

// Empty when the index is past the arguments or the argument is not text, so handlers need no
// checks of their own.
std::string TextArg(const qx5::JavaCall& call, std::size_t index)
{
    if (index < call.args.size())
        if (const auto* text = std::get_if<std::string>(&call.args[index]))
            return *text;
    return {};
}

qx5::JavaObject ObjectArg(const qx5::JavaCall& call, std::size_t index)
{
    if (index < call.args.size())
        if (const auto* object = std::get_if<qx5::JavaObject>(&call.args[index]))
            return *object;
    return {};
}

void RegisterIntent(qx5::DesktopBridge& bridge, const std::shared_ptr<DesktopShareState>& state)
{
    constexpr std::string_view kIntent = "android.content.Intent";
    const std::pair<std::string_view, std::string_view> constants[] = {
        { "ACTION_SEND", "android.intent.action.SEND" }, { "EXTRA_SUBJECT", "android.intent.extra.SUBJECT" },
        { "EXTRA_TITLE", "android.intent.extra.TITLE" }, { "EXTRA_TEXT", "android.intent.extra.TEXT" },
        { "EXTRA_STREAM", "android.intent.extra.STREAM" },
    };
    // The lambda copies only a string_view; it stays valid because it points at a string literal,
    // not into the local array.
    for (auto [field, value] : constants)
        bridge.Register(kIntent, field, [value](qx5::DesktopBridge&, const qx5::JavaCall&) { return qx5::JavaValue(std::string(value)); });
    bridge.Register(kIntent, "<init>", [](qx5::DesktopBridge& self, const qx5::JavaCall&) { return qx5::JavaValue(self.MakeObject("android.content.Intent")); });
    // Java's setters return the intent itself so that calls can be chained; the action and type
    // are not kept.
    for (std::string_view member : { "setAction", "setType" })
        bridge.Register(kIntent, member, [](qx5::DesktopBridge&, const qx5::JavaCall& call) { return qx5::JavaValue(call.target); });
    bridge.Register(kIntent, "putExtra", [state](qx5::DesktopBridge&, const qx5::JavaCall& call) {
        // Must equal the EXTRA_STREAM value registered above. Other extras are ignored. A URI with
        // no known path leaves an empty stream, which startActivity treats as no picture.
        if (TextArg(call, 0) == "android.intent.extra.STREAM")
            state->streams[call.target.id] = state->paths[ObjectArg(call, 1).id];
        return qx5::JavaValue(call.target);
    });
}

void RegisterFiles(qx5::DesktopBridge& bridge, const std::shared_ptr<DesktopShareState>& state)
{
    bridge.Register("java.io.File", "<init>", [state](qx5::DesktopBridge& self, const qx5::JavaCall& call) {
        qx5::JavaObject file = self.MakeObject("java.io.File");
        state->paths[file.id] = TextArg(call, 0);
        return qx5::JavaValue(file);
    });
    bridge.Register("java.io.File", "exists", [state](qx5::DesktopBridge&, const qx5::JavaCall& call) {
        std::error_code error;
        // With the error_code overload, a file system error reads as "does not exist" instead of
        // throwing through the bridge.
        return qx5::JavaValue(std::filesystem::exists(state->paths[call.target.id], error));
    });
    bridge.Register("android.net.Uri", "fromFile", [state](qx5::DesktopBridge& self, const qx5::JavaCall& call) {
        qx5::JavaObject uri = self.MakeObject("android.net.Uri");
        // Copies the path to the URI's id. For example, file 1 holds path P, URI 2 gets P here,
        // putExtra stores P for intent 3, and startActivity with intent 3 opens P.
        state->paths[uri.id] = state->paths[ObjectArg(call, 0).id];
        return qx5::JavaValue(uri);
    });
    bridge.Register("android.app.Activity", "startActivity", [state](qx5::DesktopBridge&, const qx5::JavaCall& call) {
        auto stream = state->streams.find(ObjectArg(call, 0).id);
        if (stream == state->streams.end() || stream->second.empty())
            qx5::Log::Message("Share (desktop): no picture attached, nothing to open");
        else
            FileOpener()(stream->second);
        return qx5::JavaValue {};
    });
}

void RegisterReview(qx5::DesktopBridge& bridge)
{
    bridge.Register(NativeReviewRequest::kClass, NativeReviewRequest::kMethod, [](qx5::DesktopBridge&, const qx5::JavaCall&) {
        // Without a registered rate engine or a store URL, the request does nothing.
        if (RateEngine::sInstance && !RateEngine::sInstance->googleUrl.empty())
            GatedStoreLink::Open(RateEngine::sInstance->googleUrl);
        return qx5::JavaValue {};
    });
}

} // namespace

void InstallServiceHooks()
{
    ShellHooks::addGameCenter = [](qx5::GameObject& root) -> qx5::Component* { return &root.AddComponent<GameCenter>(); };
    ShellHooks::addUmengEngine = [](qx5::GameObject& root) -> qx5::Component* { return &root.AddComponent<UmengEngine>(); };
    // Has to run before umengInit, which reads the key and channel from the instance. A component
    // of another type is ignored.
    ShellHooks::configureUmeng = [](qx5::Component& component, std::string appKey, std::string channel) {
        if (auto* umeng = dynamic_cast<UmengEngine*>(&component)) {
            umeng->appKey = std::move(appKey);
            umeng->channel = std::move(channel);
        }
    };
    ShellHooks::umengInit = [] { UmengEngine::init(); };
    ShellHooks::openAppStoreUrl = [] { GatedStoreLink::RunGateAction(); };
    ShellHooks::openWebview = [] {
        if (WebviewEngine::sInstance)
            WebviewEngine::sInstance->openWebview();
    };
    qx5::DesktopBridge::AddSetup(RegisterServiceDesktopHandlers);
}

void SetDesktopFileOpener(DesktopFileOpener opener)
{
    // An empty function restores the system's handler, so FileOpener never holds an empty one.
    FileOpener() = opener ? std::move(opener) : [](const std::filesystem::path& file) { return qx5::OpenFileWithSystemHandler(file); };
}

void RegisterServiceDesktopHandlers(qx5::DesktopBridge& bridge)
{
    // One state for each bridge, so object ids from two bridges cannot mix. The handlers' copies
    // of the pointer keep it alive after this function returns.
    auto state = std::make_shared<DesktopShareState>();
    RegisterIntent(bridge, state);
    RegisterFiles(bridge, state);
    RegisterReview(bridge);
}
