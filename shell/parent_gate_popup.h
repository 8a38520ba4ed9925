#pragma once
// The parental gate: a popup with a multiplication of two one-digit numbers and four answer
// buttons. Only the button carrying the product runs the action waiting behind the gate; any
// other tap, or the close button, hides the popup and drops the action. Shown by scale
// (1, 1, 0), hidden by scale (0, 0, 0); the object stays active. Object name "ParentGatePopup".
#include "engine/component.h"
#include "engine/ref.h"

#include <cstdint>
#include <string>

namespace qx5 {
class Text;
}

class ParentGatePopup : public qx5::Component {
public:
    QX5_COMPONENT(ParentGatePopup)

    void OnCreated() override;
    void RemapReferences(const qx5::CloneMap& map) override;

    static constexpr std::int32_t ACTION_PROMOTE = 2;
    static constexpr std::int32_t ACTION_URL = 3;
    static constexpr std::int32_t ACTION_WV = 4;

    // Stores the action, draws a new question and shows the popup.
    void showPopup(std::int32_t action);
    // The same, with the page for the web-view action stored first.
    void showPopup(std::int32_t action, std::string url);
    void hidePopup();
    [[nodiscard]] bool checkResult(std::int32_t num) const { return num == mTotal; }
    // Runs the waiting action: 2 the promoted app's store page, 3 openUrl, 4 the web view.
    void handleAction();
    // Opens mUrl with the system's URL handler.
    void openUrl();
    [[nodiscard]] bool IsShown() const;

    // The popup that registered first, while it lives.
    static inline qx5::Ref<ParentGatePopup> instance;

    qx5::Ref<qx5::Text> mNum1, mNum2;
    qx5::Ref<qx5::Text> mNum3, mNum4, mNum5, mNum6;
    std::string mUrl;
    std::int32_t mTotal { 0 };
    std::int32_t mAction { 0 };
    std::string mOpenUrl;

private:
    void MakeQuestion();
};

// On each answer button and on the close button of the popup.
class ParentGatePopupBtn : public qx5::Component {
public:
    QX5_COMPONENT(ParentGatePopupBtn)

    // Reads the number on the button's label, hides the popup, and runs the action when the
    // number is the product.
    void OnBtnClick();
    void OnCloseBtnClick();
};

// On buttons outside the popup that open the gate.
class ParentGateButton : public qx5::Component {
public:
    QX5_COMPONENT(ParentGateButton)

    void OnButtonClick();
    void OnWVButtonClick(std::string url);
    // Puts a link of the shell's settings (a social link) behind the gate: the popup's mUrl
    // becomes the link, then the URL action is shown.
    void OnLinkButtonClick(const std::string& url);
};
