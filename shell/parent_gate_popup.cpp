/*
 * Puts an action behind a multiplication question. A ParentGateButton finds the popup through the
 * static instance and calls showPopup, which stores the action, writes a new question to the
 * labels and scales the popup up. An answer button then parses its own label, hides the popup and,
 * when the number equals mTotal, calls handleAction to run the stored action. The labels are thus
 * both display and input: the number a button shows is the answer it gives.
 */
#include "shell/parent_gate_popup.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/url_handler.h"
#include "shell/shell_hooks.h"
#include "ui/text_widget.h"

#include <array>
#include <charconv>
#include <vector>

namespace {

constexpr qx5::Vector3 kShownScale { 1, 1, 0 };
constexpr qx5::Vector3 kHiddenScale { 0, 0, 0 };

void SetNumber(const qx5::Ref<qx5::Text>& label, int value)
{
    if (qx5::Text* text = label.Get())
        text->SetText(std::to_string(value));
}

ParentGatePopup* LiveInstance()
{
    ParentGatePopup* popup = ParentGatePopup::instance.Get();
    if (!popup)
        qx5::Log::Warning("ParentGatePopup: no popup in the scene");
    return popup;
}

} // namespace

void ParentGatePopup::OnCreated()
{
    // A second popup leaves instance alone while the first lives; once the reference is empty, the
    // next one created takes over.
    if (!instance)
        instance.Reset(this);
}

void ParentGatePopup::RemapReferences(const qx5::CloneMap& map)
{
    // Lists the label references that must follow the object when it is cloned; a new label field
    // has to join them.
    for (qx5::Ref<qx5::Text>* label : { &mNum1, &mNum2, &mNum3, &mNum4, &mNum5, &mNum6 })
        map.Remap(*label);
}

void ParentGatePopup::MakeQuestion()
{
    const int a = qx5::Random::Range(1, 10);
    const int b = qx5::Random::Range(1, 10);
    mTotal = a * b;
    SetNumber(mNum1, a);
    SetNumber(mNum2, b);
    // Wrong answers are not compared with the product or each other: a repeat counts as right.
    std::vector<int> answers;
    for (int i = 0; i < 3; ++i)
        answers.push_back(qx5::Random::Range(a, 99));
    // The position, 0 to 3, selects the button: with factors 7 and 8 and position 2, the product
    // 56 goes in front of the third wrong answer and so onto mNum5. Position 3 appends it.
    const int position = qx5::Random::Range(0, 4);
    answers.insert(answers.begin() + position, mTotal);
    const std::array<qx5::Ref<qx5::Text>*, 4> buttons { &mNum3, &mNum4, &mNum5, &mNum6 };
    for (std::size_t i = 0; i < buttons.size(); ++i)
        SetNumber(*buttons[i], answers[i]);
}

void ParentGatePopup::showPopup(std::int32_t action)
{
    mAction = action;
    MakeQuestion();
    Owner().SetLocalScale(kShownScale);
}

void ParentGatePopup::showPopup(std::int32_t action, std::string url)
{
    mOpenUrl = std::move(url);
    showPopup(action);
}

void ParentGatePopup::hidePopup() { Owner().SetLocalScale(kHiddenScale); }

// Testing x is enough to tell the two scales apart; z is 0 in both.
bool ParentGatePopup::IsShown() const { return Owner().LocalScale().x != 0; }

void ParentGatePopup::handleAction()
{
    switch (mAction) {
    case ACTION_PROMOTE: ShellHooks::Call(ShellHooks::openAppStoreUrl); break;
    case ACTION_URL: openUrl(); break;
    case ACTION_WV: ShellHooks::Call(ShellHooks::openWebview); break;
    default: break;
    }
}

void ParentGatePopup::openUrl() { qx5::UrlHandler::Current().Open(mUrl); }

void ParentGatePopupBtn::OnBtnClick()
{
    auto* label = Owner().GetComponentInChildren<qx5::Text>(qx5::IncludeInactive::Yes);
    if (!label)
        return;
    const std::string& text = label->GetText();
    int number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first non-digit, so the end check rejects a label such as "12a"; an
    // empty label fails with an error code.
    if (error != std::errc() || end != text.data() + text.size()) {
        qx5::Log::Warning("ParentGatePopupBtn: the label \"" + text + "\" is not a number");
        return;
    }
    ParentGatePopup* popup = LiveInstance();
    if (!popup)
        return;
    const std::int32_t total = popup->mTotal;
    popup->hidePopup();
    if (number == total)
        popup->handleAction();
}

void ParentGatePopupBtn::OnCloseBtnClick()
{
    if (ParentGatePopup* popup = LiveInstance())
        popup->hidePopup();
}

void ParentGateButton::OnButtonClick()
{
    if (ParentGatePopup* popup = LiveInstance())
        popup->showPopup(ParentGatePopup::ACTION_URL);
}

void ParentGateButton::OnWVButtonClick(std::string url)
{
    if (ParentGatePopup* popup = LiveInstance())
        popup->showPopup(ParentGatePopup::ACTION_WV, std::move(url));
}

void ParentGateButton::OnLinkButtonClick(const std::string& url)
{
    if (ParentGatePopup* popup = LiveInstance()) {
        // Set before the popup is shown, because openUrl reads mUrl only after the right answer is
        // tapped.
        popup->mUrl = url;
        popup->showPopup(ParentGatePopup::ACTION_URL);
    }
}
