/*
 * Fills the engine objects of the root template with the service components, and builds the
 * promotion icon and the rate dialog as object trees. RegisterServiceContent puts
 * AddServiceEngines on the root template's list of parts, so it runs while BuildVelkorTemplate
 * builds the root, after the Velkor component has its settings. The icon and dialog builders are
 * handed to Resources by the shell's template registration instead. RegisterServiceContent has to
 * run before the root is built, or that root gets no service components.
 */
#include "content/services_templates.h"

#include "content/shell_style.h"
#include "content/shell_templates.h"
#include "engine/game_object.h"
#include "services/analystic_engine.h"
#include "services/config_engine_v2.h"
#include "services/crash_engine.h"
#include "services/general_sharing.h"
#include "services/promote_engine.h"
#include "services/promote_icon_panel.h"
#include "services/rate_btn_callback.h"
#include "services/rate_engine.h"
#include "services/service_hooks.h"
#include "services/share_engine.h"
#include "services/webview_engine.h"
#include "shell/shell_settings.h"
#include "shell/velkor.h"
#include "ui/ui_builder.h"

extern const char* const kPackagedLocalConfigJson; // generated from content/data/local_config.json

using namespace qx5;

namespace {

constexpr Color kIconFrameColor { 1, 1, 1, 1 };

// BuildVelkorTemplate makes the engine children before it runs the parts, so the lookup finds them
// there. On a root without the child, one is created, so the helpers below can rely on getting an
// object.
GameObject& EngineObjectOf(GameObject& root, const char* name)
{
    if (GameObject* found = root.Find(name))
        return *found;
    return root.CreateChild(name);
}

void AddConfigEngine(GameObject& root, const ShellSettings& settings)
{
    // The URL is a static of the class, so it can be set before a component exists; the two fields
    // below belong to the instance and have to follow AddComponent. A setting that is absent
    // becomes an empty string.
    ConfigEngineV2::CONFIG_URL = settings.configUrl.value_or("");
    auto& config = EngineObjectOf(root, "ConfigEngine").AddComponent<ConfigEngineV2>();
    config.appId = settings.appId.value_or("");
    config.packageName = settings.packageName.value_or("");
}

void AddRateEngine(GameObject& root, const ShellSettings& settings)
{
    auto& rate = EngineObjectOf(root, "RateEngine").AddComponent<RateEngine>();
    // The address can be missing at two levels: no links at all, or links without a google entry.
    // Both give an empty string, which turns autoCheck off below.
    rate.googleUrl = settings.links ? settings.links->google.value_or("") : "";
    // A prompt needs a store page to send the user to.
    rate.autoCheck = !rate.googleUrl.empty();
}

void AddAnalysticEngine(GameObject& root, const ShellSettings& settings)
{
    AnalysticEngine::URL = settings.loginUrl.value_or("");
    auto& analytics = EngineObjectOf(root, "AnalysticEngine").AddComponent<AnalysticEngine>();
    analytics.appId = settings.appId.value_or("");
    analytics.appVersion = settings.appVersion.value_or("");
    // BuildVelkorTemplate adds and configures Velkor before the parts run, so the channel name is
    // ready here. A root without that component gets an empty channel.
    const Velkor* velkor = root.GetComponent<Velkor>();
    analytics.appChannel = velkor ? velkor->getChannelName() : "";
}

} // namespace

void AddServiceEngines(GameObject& root)
{
    const ShellSettings& settings = ShellSettings::Current();
    AddConfigEngine(root, settings);
    EngineObjectOf(root, "PromoteEngine").AddComponent<PromoteEngine>();
    AddRateEngine(root, settings);
    AddAnalysticEngine(root, settings);
    EngineObjectOf(root, "CrashEngine").AddComponent<CrashEngine>();
    // Both sharing components live on the one ShareEngine object.
    GameObject& share = EngineObjectOf(root, "ShareEngine");
    share.AddComponent<ShareEngine>();
    share.AddComponent<GeneralSharing>();
    EngineObjectOf(root, "WebviewEngine").AddComponent<WebviewEngine>();
}

std::unique_ptr<GameObject> BuildPromoteIconTemplate()
{
    // Canvas units of the UI host's overlay, whose scaler keeps the toolkit's defaults (an 800 x 600
    // reference): 90 x 100 is about 144 x 160 pixels in a 1280 x 720 window.
    auto icon = GameObject::Make("PromoteIconRightBottom");
    auto& rect = icon->AddComponent<RectTransform>();
    rect.SetAnchors({ 1, 0 }, { 1, 0 });
    // Centred pivot: the UI host moves the panel by half its size, which sets it into the corner.
    rect.SetPivot({ 0.5f, 0.5f });
    // Both anchors are the same point, the bottom right corner, so this delta is the panel's full
    // size and does not change with the canvas.
    rect.SetSizeDelta({ 90, 100 });
    icon->AddComponent<PromoteIconPanel>();
    // The panel's own object carries no image, so the icon is the first image below it.
    MakeButton(*icon, { .rect = { .name = "Icon", .anchorMin = { 0.5f, 1 }, .anchorMax = { 0.5f, 1 }, .pivot = { 0.5f, 1 },
                            .anchoredPosition = { 0, -4 }, .sizeDelta = { 66, 66 } },
                          .color = kIconFrameColor });
    // Stretches over the panel's width and fills heights 6 to 26. The icon hangs from 96 down to
    // 30, which leaves a gap of 4. A long name overflows sideways instead of being held to the 90
    // units.
    MakeText(*icon, { .rect = { .name = "Name", .anchorMin = { 0, 0 }, .anchorMax = { 1, 0 }, .pivot = { 0.5f, 0 },
                          .anchoredPosition = { 0, 6 }, .sizeDelta = { 0, 20 } },
                        .fontSize = 13, .style = FontStyle::Bold, .color = Color::White(), .alignment = TextAnchor::MiddleCenter,
                        .horizontalOverflow = HorizontalOverflow::Overflow });
    return icon;
}

std::unique_ptr<GameObject> BuildRateDialogTemplate()
{
    auto dialog = GameObject::Make("RateDialog");
    auto& rect = dialog->AddComponent<RectTransform>();
    // Anchors on opposite corners with a zero size delta make the dialog cover its parent at any
    // size.
    rect.SetAnchors({ 0, 0 }, { 1, 1 });
    rect.SetSizeDelta({ 0, 0 });
    dialog->AddComponent<Image>().SetColor(shell_style::kDimColor);
    dialog->AddComponent<RateBtnCallback>();
    // Canvas units of the UI host's overlay (800 x 600 reference, like the icon).
    GameObject& card = MakeCard(*dialog, "Card", { 420, 230 });
    MakeLocalizedText(card, { .rect = { .name = "Title", .anchorMin = { 0, 1 }, .anchorMax = { 1, 1 }, .pivot = { 0.5f, 1 },
                                  .anchoredPosition = { 0, -24 }, .sizeDelta = { -48, 80 } },
                                .fontSize = 24, .style = FontStyle::Bold, .color = shell_style::kInkColor,
                                .alignment = TextAnchor::MiddleCenter },
        "喜欢这个游戏吗？给我们评个分吧！", "Enjoying the game? Rate us!");
    // OK first, Not now second: the rate engine takes the dialog's buttons in this order.
    struct Choice {
        const char* name;
        // Offset of the button's centre from the middle of the card. With a width of 160, Ok at 90
        // spans 10 to 170 and No mirrors it, so 20 units separate them and 40 remain to each edge
        // of the 420 wide card. Ok is first in the array yet sits on the right: the array sets the
        // child order and x sets the place.
        float x;
        Color color;
        const char* zhText;
        const char* engText;
    };
    const Choice choices[] = {
        { "Ok", 90, shell_style::kStartColor, "去评分", "Rate now" },
        { "No", -90, shell_style::kCloseColor, "以后再说", "Not now" },
    };
    for (const Choice& choice : choices) {
        Button& button = MakeRoundedButton(card, { .name = choice.name, .anchorMin = { 0.5f, 0 }, .anchorMax = { 0.5f, 0 }, .pivot = { 0.5f, 0 },
                                                     .anchoredPosition = { choice.x, 26 }, .sizeDelta = { 160, 56 } },
            choice.color);
        MakeLocalizedText(button.Owner(), { .rect = FillParent("Label"), .fontSize = 20, .style = FontStyle::Bold, .color = Color::White(),
                                              .alignment = TextAnchor::MiddleCenter, .horizontalOverflow = HorizontalOverflow::Overflow },
            choice.zhText, choice.engText);
    }
    return dialog;
}

void RegisterServiceContent()
{
    // The static's initialiser runs on the first call and later calls skip it. Without this guard
    // a second call would add the root part again, and each service component would be added twice
    // to a root.
    static const bool registered = [] {
        ConfigEngineV2::SetLocalResource(kPackagedLocalConfigJson);
        InstallServiceHooks();
        AddRootTemplatePart(AddServiceEngines);
        return true;
    }();
    (void)registered;
}
