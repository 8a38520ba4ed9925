#pragma once
// QX5_SpotBlockInput: a header input that takes operation blocks. Its outline lights up while
// it is the target of an operation drag.
#include "editor/qx5_spot_base.h"
#include "ui/shadow.h"

namespace qx5 {
class Outline;
}

class QX5_SpotBlockInput : public QX5_SpotBlockBase {
public:
    QX5_COMPONENT(QX5_SpotBlockInput)

    void OnCreated() override;
    void RemapReferences(const qx5::CloneMap& map) override;

    // Switches the highlight outline on the same object; nothing when there is none.
    void SetOutlineActive(bool active);

    qx5::Ref<qx5::Outline> outline;
};
