#pragma once
// QX5_SpotOuterArea: the place right under a block (the block's last child). It takes blocks
// only when its block sits in some body; a loose top-level block never accepts one.
#include "editor/qx5_spot_base.h"

class QX5_SpotOuterArea : public QX5_SpotBlockBase {
public:
    QX5_COMPONENT(QX5_SpotOuterArea)
};
