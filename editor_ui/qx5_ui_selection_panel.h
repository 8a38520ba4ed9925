#pragma once
// QX5_UI_SelectionPanel: one category of the palette, a list of entries stacked by the layout
// group on its object. It fits its size to the entries at the end of the frame in which it is
// asked to (and of its first frame), once the layout group has measured them.
#include "engine/component.h"
#include "engine/routine.h"
#include "ui/layout_group.h"
#include "ui/rect_transform.h"

class QX5_UI_SelectionPanel : public qx5::Component {
public:
    QX5_COMPONENT(QX5_UI_SelectionPanel)

    void OnCreated() override;
    void OnFirstFrame() override { UpdateLayout(); }
    void RemapReferences(const qx5::CloneMap& map) override;

    // Sets the panel's size to its layout group's preferred size at the end of this frame.
    void UpdateLayout();

private:
    qx5::Routine FitAtEndOfFrame();

    qx5::Ref<qx5::HorizontalOrVerticalLayoutGroup> _layoutGroup;
    qx5::Ref<qx5::RectTransform> _rectTransform;
};
