#pragma once
// QX5_TargetObject: marks the object that a programming environment's stacks drive.
#include "engine/component.h"
#include "model/i_qx5_target_object.h"

class QX5_TargetObject : public qx5::Component, public I_QX5_TargetObject {
public:
    QX5_COMPONENT(QX5_TargetObject)

    [[nodiscard]] qx5::GameObject& Transform() override { return Owner(); }
};
