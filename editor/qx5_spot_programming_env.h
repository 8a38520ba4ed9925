#pragma once
// QX5_SpotProgrammingEnv: the programming environment as a drop spot. Found by hit-testing a
// released object that has no target spot; the object then stays loose in the environment.
#include "editor/qx5_spot_base.h"

#include <string_view>

class QX5_SpotProgrammingEnv : public QX5_SpotBase {
public:
    QX5_COMPONENT(QX5_SpotProgrammingEnv)

    [[nodiscard]] qx5::Vector2 DropPosition() override { return {}; }
    [[nodiscard]] I_QX5_Block* Block() override { return nullptr; }
    [[nodiscard]] std::string_view Type() const { return "programmingEnv"; }

    // Can be bound to a pointer release: moves the current drag under the environment.
    void OnPointerUp();
};
