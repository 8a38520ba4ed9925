#pragma once
// RateBtnCallback: the rate dialog's handlers. It sits on the dialog and binds the dialog's
// first button to OK and the second to No when the dialog is created.
#include "engine/component.h"

class RateBtnCallback : public qx5::Component {
public:
    QX5_COMPONENT(RateBtnCallback)

    void OnCreated() override;

    // Opens the store page, marks the app as rated, closes the dialog.
    void OnOkBtnClick();
    // Closes the dialog.
    void OnNoBtnClick();
};
