#pragma once
// QX5_DragSelectionVariable: a palette entry for a variable. It spawns like any entry, never
// marks a stack, and writes the entry's variable name into the copy's first header item (the
// variable label of its first section) so that the new block carries that name.
#include "editor/qx5_drag_selection_block.h"
#include "model/qx5_text.h"

#include <optional>

class QX5_DragSelectionVariable : public QX5_DragSelectionBlock {
public:
    QX5_COMPONENT(QX5_DragSelectionVariable)

    void OnCreated() override;

protected:
    bool MarksStackToAdd() const override { return false; }
    void PrepareCopy(qx5::GameObject& copy) override;

private:
    // The entry's first text, holding the variable's name.
    std::optional<QX5_Text> _text;
};
