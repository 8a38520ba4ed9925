#pragma once
// QX5_SpotProgEnvViewport: the viewport of the scroll view that shows the programming
// environment; the environment is the viewport's first child.
#include "editor/qx5_spot_base.h"

#include <string_view>

class QX5_SpotProgEnvViewport : public QX5_SpotBase {
public:
    QX5_COMPONENT(QX5_SpotProgEnvViewport)

    [[nodiscard]] qx5::Vector2 DropPosition() override { return {}; }
    [[nodiscard]] I_QX5_Block* Block() override { return nullptr; }
    [[nodiscard]] std::string_view Type() const { return "programmingEnv"; }

    // Can be bound to a pointer release: logs "?", then moves the current drag under the
    // viewport's first child.
    void OnPointerUp();
};
