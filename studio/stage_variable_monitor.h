#pragma once
// Shows chosen variables' values on the 3D stage, one "name: value" line each, in the order
// they were ticked, like the peers' variable monitors.
//
// StageVariableMonitor (on the canvas): at its first frame puts its label in the stage's
// corner (the "Canvas/Stage/Stage3D" frame, else the canvas) and from then on rewrites it
// whenever a variable changes, is added, renamed or removed.
// StageVariableToggle (on a variable's palette panel): its "OnStage" checkbox ticks the
// panel's variable on and off the stage.
#include "engine/component.h"
#include "engine/ref.h"

#include <string>
#include <vector>

namespace qx5 {
class Text;
}
class QX5_UI_VariableViewer;

class StageVariableMonitor final : public qx5::Component {
public:
    QX5_COMPONENT(StageVariableMonitor)

    void OnFirstFrame() override;
    void OnDisabled() override;

    // The scene's monitor; none without one.
    static qx5::Ref<StageVariableMonitor> instance;

    void SetShown(QX5_UI_VariableViewer& panel, bool shown);
    [[nodiscard]] std::string ShownText() const;
    // Rewrites the label from the store.
    void Refresh();

private:
    std::vector<qx5::Ref<QX5_UI_VariableViewer>> _shown;
    qx5::Ref<qx5::Text> _label;
    bool _listening { false };
};

class StageVariableToggle final : public qx5::Component {
public:
    QX5_COMPONENT(StageVariableToggle)

    void OnFirstFrame() override;
    void OnDisabled() override;
};
