#pragma once
// PromoteIconPanel: the promotion icon panel ("Velkor/Prefabs/UI/PromoteIconRightBottom"): an
// icon image and the app's name among its children. Hidden by scale (0, 0, 0), shown by
// (1, 1, 0). Its icon button opens the parental gate; a right answer opens the store link.
#include "engine/component.h"

class PromoteIconPanel : public qx5::Component {
public:
    QX5_COMPONENT(PromoteIconPanel)

    void OnCreated() override;
    void OnFirstFrame() override { hide(); }

    void show();
    void hide();
    // Opens the store link of the registered promotion engine, when there is one.
    void onIconClick();
    // What a tap on the icon does: the parental gate with the promotion action. Without a gate
    // in the scene the tap does nothing, so no link opens unguarded.
    void onIconTap();
};
