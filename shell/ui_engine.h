#pragma once
// UIEngine: the shell's UI host. At its first frame it builds an overlay canvas with the shell
// panel ("Velkor/Prefabs/UI/VelkorPanel"); the promotion icon and the rate dialog are placed on
// that panel. The canvas belongs to the scene that was current then: after a scene change it is
// gone, and the next setupRightIcon builds it again.
#include "engine/component.h"
#include "engine/ref.h"

namespace qx5 {
class Canvas;
class GameObject;
}

class UIEngine : public qx5::Component {
public:
    QX5_COMPONENT(UIEngine)

    void OnFirstFrame() override;

    // Template paths.
    static constexpr const char* kPanelPath = "Velkor/Prefabs/UI/VelkorPanel";
    static constexpr const char* kPromoteIconPath = "Velkor/Prefabs/UI/PromoteIconRightBottom";
    static constexpr const char* kRateDialogPath = "Velkor/Prefabs/UI/RateDialog";
    // The overlay canvas draws above the scenes' own canvases.
    static constexpr int kCanvasSortOrder = 100;

    // Builds the event system (when the scene has none), the canvas and the shell panel. The
    // canvas scales with the screen from the toolkit's default reference (800 x 600 canvas
    // units, matched on width).
    void setupCanvas();
    // Places one more promotion icon panel on the shell panel (building the canvas first when
    // it is gone); the caller guards against repeats.
    void setupRightIcon();
    // The rate dialog on the shell panel, made on first use and then reused while it lives.
    qx5::GameObject* setupRateDialog();

    static inline qx5::Ref<UIEngine> sInstance;

    qx5::Ref<qx5::Canvas> canvas;
    qx5::Ref<qx5::GameObject> mPanel;
    qx5::Ref<qx5::GameObject> mRateDlg;

private:
    // An instance of the template under the panel, placed from its own size; none (logged)
    // when the template is missing.
    qx5::GameObject* PlaceOnPanel(const char* path, bool stretch);
};
