#pragma once
// ControlRow: lays its children (controls of one size) out in a row from its bottom-left
// corner, or, when the area it sits in is too narrow for the row and reserveUnits beside it,
// in a column, first child on top. The group's own size follows. Checked every late frame
// (after any growth for touch), since the window may change size at any time.
#include "engine/component.h"

class ControlRow final : public qx5::Component {
public:
    QX5_COMPONENT(ControlRow)

    void OnLateFrame() override { Arrange(); }

    void Arrange();
    [[nodiscard]] bool IsColumn() const { return _column; }

    // Canvas units between two controls.
    float gapUnits { 8 };
    // Canvas units of the parent kept free beside the group (margins, other controls).
    float reserveUnits { 0 };

private:
    bool _column { false };
};
