#pragma once
// QX5_SpotBlockBody: the inside of a section body. A dragged block that finds it lands as the
// body's first child; while it is the target the ghost block stands there.
#include "editor/qx5_spot_base.h"

class QX5_SpotBlockBody : public QX5_SpotBlockBase {
public:
    QX5_COMPONENT(QX5_SpotBlockBody)
};
