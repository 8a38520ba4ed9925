#pragma once
// QX5_UI_SelectionButton: a category button. A click shows its panel and hides the viewer's
// other panels; a button without a panel shows every category.
#include "editor_ui/qx5_ui_blocks_selection_viewer.h"
#include "engine/component.h"
#include "ui/button.h"

class QX5_UI_SelectionButton : public qx5::Component {
public:
    QX5_COMPONENT(QX5_UI_SelectionButton)

    void OnCreated() override { _button = GetComponent<qx5::Button>(); }
    void OnFirstFrame() override;
    void RemapReferences(const qx5::CloneMap& map) override;

    void ToggleSection();

    // The panel this button shows; may be none.
    qx5::Ref<QX5_UI_SelectionPanel> selectionPanel;

private:
    qx5::Ref<qx5::Button> _button;
    qx5::Ref<QX5_UI_BlocksSelectionViewer> _blocksSelectionViewer;
};
