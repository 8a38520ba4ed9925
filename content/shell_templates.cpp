/*
 * Builds the shell's object trees and registers each builder with Resources under the path it is
 * loaded by. The root is open to other layers: AddRootTemplatePart appends functions to a shared
 * list, and BuildVelkorTemplate runs them over the finished set of engine objects, so those layers
 * can add components without being known here. A part added after a root is built has no effect on
 * that root. The parental gate is both a template of its own and a child of the panel.
 */
#include "content/shell_templates.h"

#include "content/block_sprites.h"
#include "content/services_templates.h"
#include "content/shell_style.h"
#include "engine/resources.h"
#include "shell/button_binding.h"
#include "shell/localize.h"
#include "shell/parent_gate_popup.h"
#include "shell/privacy_dialog.h"
#include "shell/privacy_engine.h"
#include "shell/shell_settings.h"
#include "shell/ui_engine.h"
#include "shell/velkor.h"
#include "ui/ui_builder.h"

#include <array>
#include <vector>

using namespace qx5;

namespace {

// Other code finds these objects by exact name. If a name changed here alone, EngineObjectOf would
// create a second object for the service and leave this one empty. The size has to match the list
// as well: with fewer names than 10, the remaining entries would be null and reach CreateChild.
constexpr std::array<const char*, 10> kEngineObjects { "UIEngine", "PrivacyEngine", "ConfigEngine", "PromoteEngine", "RateEngine",
    "AnalysticEngine", "CrashEngine", "ShareEngine", "WebviewEngine", "AdEngine" };

// The list is constructed on first use, so a part can be added at any time, even during static
// initialisation.
std::vector<std::function<void(GameObject&)>>& RootParts()
{
    static std::vector<std::function<void(GameObject&)>> parts;
    return parts;
}

std::unique_ptr<GameObject> BuildVelkorTemplate()
{
    auto root = GameObject::Make("Velkor");
    // Comes before the parts because AddAnalysticEngine reads the channel name from this
    // component.
    root->AddComponent<Velkor>().ApplySettings(ShellSettings::Current());
    for (const char* name : kEngineObjects)
        root->CreateChild(name);
    // Both names looked up here have to stay in kEngineObjects, because the result of Find is used
    // directly.
    root->Find("UIEngine")->AddComponent<UIEngine>();
    root->Find("PrivacyEngine")->AddComponent<PrivacyEngine>();
    // A part must not add further parts while it runs: growing the vector would invalidate this
    // loop.
    for (const auto& part : RootParts())
        part(*root);
    return root;
}


// A numbered answer button of the gate.
void MakeAnswerButton(GameObject& row, int index, ParentGatePopup& popup)
{
    constexpr float width = 110, gap = 24;
    // Centres four buttons on the row. The step is 110 + 24 = 134, so indexes 0 to 3 give -201,
    // -67, 67 and 201, and the outer edges at 256 stay inside the row's half width of 280.
    const float x = (float(index) - 1.5f) * (width + gap);
    Button& button = MakeRoundedButton(row, { .name = "Answer" + std::to_string(index + 1), .anchoredPosition = { x, 0 }, .sizeDelta = { width, 90 } },
        shell_style::kAnswerColor);
    // The digit is a placeholder; the popup reaches this text through the slot filled below.
    Text& label = MakeText(button.Owner(), { .rect = FillParent("Number"), .text = "0", .fontSize = 40, .style = FontStyle::Bold,
                                               .color = Color::White(), .alignment = TextAnchor::MiddleCenter,
                                               .horizontalOverflow = HorizontalOverflow::Overflow });
    button.Owner().AddComponent<ParentGatePopupBtn>();
    BindButton(button.Owner(), &ParentGatePopupBtn::OnBtnClick);
    // Maps the button index to the popup's field: index 0, named Answer1, fills mNum3, and index 3
    // fills mNum6. The index has to be 0 to 3, which the loop in BuildParentGateTemplate keeps.
    const std::array<Ref<Text>*, 4> slots { &popup.mNum3, &popup.mNum4, &popup.mNum5, &popup.mNum6 };
    slots[std::size_t(index)]->Reset(&label);
}

std::unique_ptr<GameObject> BuildParentGateTemplate()
{
    auto gate = GameObject::Make("ParentGatePopup");
    auto& rect = gate->AddComponent<RectTransform>();
    rect.SetAnchors({ 0, 0 }, { 1, 1 });
    rect.SetSizeDelta({ 0, 0 });
    gate->AddComponent<Image>().SetColor(shell_style::kDimColor);
    auto& popup = gate->AddComponent<ParentGatePopup>();
    // The zero scale is what hides the gate; the object is not deactivated here. To show it, the
    // scale has to be raised again.
    gate->SetLocalScale({ 0, 0, 0 });

    GameObject& card = MakeCard(*gate, "Card", { 640, 420 });
    MakeLocalizedText(card, { .rect = { .name = "Title", .anchorMin = { 0, 1 }, .anchorMax = { 1, 1 }, .pivot = { 0.5f, 1 },
                                  .anchoredPosition = { 0, -26 }, .sizeDelta = { -60, 50 } },
                                .fontSize = 30, .style = FontStyle::Bold, .color = shell_style::kInkColor,
                                .alignment = TextAnchor::MiddleCenter },
        "请家长回答", "Ask a grown-up");
    GameObject& question = MakeRect(card, { .name = "Question", .anchoredPosition = { 0, 60 }, .sizeDelta = { 400, 70 } }).Owner();
    // Places one piece of the question and returns its text. The five pieces stand 75 apart from
    // -150 to 150 and read "1 × 1 = ?" at first. The popup keeps references to the two factors;
    // the signs and the question mark stay fixed.
    auto number = [&](const char* name, float x, const char* text) -> Text& {
        return MakeText(question, { .rect = { .name = name, .anchoredPosition = { x, 0 }, .sizeDelta = { 90, 70 } }, .text = text,
                                      .fontSize = 52, .style = FontStyle::Bold, .color = shell_style::kInkColor,
                                      .alignment = TextAnchor::MiddleCenter, .horizontalOverflow = HorizontalOverflow::Overflow });
    };
    popup.mNum1.Reset(&number("Num1", -150, "1"));
    number("Times", -75, "×");
    popup.mNum2.Reset(&number("Num2", 0, "1"));
    number("Equals", 75, "=");
    number("Unknown", 150, "?");
    GameObject& row = MakeRect(card, { .name = "Answers", .anchoredPosition = { 0, -70 }, .sizeDelta = { 560, 90 } }).Owner();
    for (int i = 0; i < 4; ++i)
        MakeAnswerButton(row, i, popup);
    Button& close = MakeRoundedButton(card, { .name = "Close", .anchorMin = { 1, 1 }, .anchorMax = { 1, 1 }, .pivot = { 1, 1 },
                                                .anchoredPosition = { -14, -14 }, .sizeDelta = { 56, 56 } },
        shell_style::kCloseColor);
    MakeText(close.Owner(), { .rect = FillParent("X"), .text = "×", .fontSize = 34, .style = FontStyle::Bold, .color = Color::White(),
                                .alignment = TextAnchor::MiddleCenter, .horizontalOverflow = HorizontalOverflow::Overflow });
    // The close button carries the same component as the answers but is bound to a different
    // method of it.
    close.Owner().AddComponent<ParentGatePopupBtn>();
    BindButton(close.Owner(), &ParentGatePopupBtn::OnCloseBtnClick);
    return gate;
}

// The panel carries a hidden gate, so the overlays placed on it (the promotion icon) find one in
// every scene.
std::unique_ptr<GameObject> BuildPanelTemplate()
{
    auto panel = GameObject::Make("VelkorPanel");
    auto& rect = panel->AddComponent<RectTransform>();
    rect.SetAnchors({ 0, 0 }, { 1, 1 });
    rect.SetSizeDelta({ 0, 0 });
    // Builds a separate gate tree and hands its ownership to the panel, so this gate shares no
    // objects with the one registered under kParentGatePopupPath.
    panel->AddChild(BuildParentGateTemplate());
    return panel;
}

std::unique_ptr<GameObject> BuildPrivacyDialogTemplate()
{
    // The dialog brings its own canvas, so it needs none from the scene it appears over, and the
    // sort order places it above canvases with a lower one.
    auto canvas = MakeCanvasTree({ .name = "PrivacyDialogCanvas", .sortOrder = 200, .referenceResolution = shell_style::kReferenceResolution,
        .matchWidthOrHeight = 0.5f });
    // The dialog component sits on this child, while the function returns the canvas above it.
    // Code that loads the template therefore has to look below the top object for PrivacyDialog.
    GameObject& dialog = MakeImage(*canvas, { .rect = FillParent("PrivacyDialog"), .color = shell_style::kDimColor }).Owner();
    dialog.AddComponent<PrivacyDialog>();
    GameObject& card = MakeCard(dialog, "Card", { 720, 460 });
    MakeLocalizedText(card, { .rect = { .name = "Title", .anchorMin = { 0, 1 }, .anchorMax = { 1, 1 }, .pivot = { 0.5f, 1 },
                                  .anchoredPosition = { 0, -30 }, .sizeDelta = { -80, 56 } },
                                .fontSize = 36, .style = FontStyle::Bold, .color = shell_style::kInkColor,
                                .alignment = TextAnchor::MiddleCenter },
        "隐私政策", "Privacy");
    // On the 720 x 460 card the negative delta leaves 620 x 220 for the text. Raised by 10, it
    // spans -100 to 120 around the centre, between the title's lower edge at 144 and the Confirm
    // button's top at -110.
    MakeLocalizedText(card, { .rect = { .name = "Body", .anchorMin = { 0, 0 }, .anchorMax = { 1, 1 }, .anchoredPosition = { 0, 10 },
                                  .sizeDelta = { -100, -240 } },
                                .fontSize = 24, .color = shell_style::kInkColor, .alignment = TextAnchor::MiddleCenter },
        // The label wraps at spaces only, so the Chinese text carries its own line breaks.
        "这个游戏在你的设备上保存你的程序和设置。\n为了改进游戏，它会发送匿名的使用统计。\n请和家长一起阅读，然后点击“同意”。",
        "This game keeps your programs and settings on this device. To make the game better, it sends anonymous usage "
        "statistics. Please read this with a grown-up, then press Confirm.");
    Button& confirm = MakeRoundedButton(card, { .name = "Confirm", .anchorMin = { 0.5f, 0 }, .anchorMax = { 0.5f, 0 }, .pivot = { 0.5f, 0 },
                                                  .anchoredPosition = { 0, 36 }, .sizeDelta = { 280, 84 } },
        shell_style::kStartColor);
    MakeLocalizedText(confirm.Owner(), { .rect = FillParent("Label"), .fontSize = 34, .style = FontStyle::Bold, .color = Color::White(),
                                           .alignment = TextAnchor::MiddleCenter, .horizontalOverflow = HorizontalOverflow::Overflow },
        "同意", "Confirm");
    BindButton(confirm.Owner(), &PrivacyDialog::Confirm);
    return canvas;
}

void RegisterAll()
{
    // Registers the functions themselves, not finished trees. The paths come mostly from constants
    // of the classes concerned, so one definition serves each registration and its users.
    Resources::Register("Velkor", BuildVelkorTemplate);
    Resources::Register(UIEngine::kPanelPath, BuildPanelTemplate);
    Resources::Register(UIEngine::kPromoteIconPath, BuildPromoteIconTemplate);
    Resources::Register(UIEngine::kRateDialogPath, BuildRateDialogTemplate);
    Resources::Register(kParentGatePopupPath, BuildParentGateTemplate);
    Resources::Register(PrivacyDialog::kPath, BuildPrivacyDialogTemplate);
}

} // namespace

void RegisterShellTemplates()
{
    // Runs the registration on the first call; later calls leave the registered templates as they
    // are.
    static const bool registered = (RegisterAll(), true);
    (void)registered;
}

// Does not check for duplicates: a function added twice runs twice on a root, so callers have to
// guard their own registration, as RegisterServiceContent does.
void AddRootTemplatePart(std::function<void(GameObject& root)> part) { RootParts().push_back(std::move(part)); }
