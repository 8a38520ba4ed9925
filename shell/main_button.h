#pragma once
// MainButton: handlers of the main screen's buttons.
#include "engine/component.h"

class MainButton : public qx5::Component {
public:
    QX5_COMPONENT(MainButton)

    // Quits the application: the window closes at the end of this display frame.
    void OnQuitClick();
    void OnPrivacyButtonClick() { }
    void OnFeedbackButtonClick() { }
    void OnUserButtonClick() { }
};
