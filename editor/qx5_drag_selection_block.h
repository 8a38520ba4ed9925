#pragma once
// QX5_DragSelectionBlock: a palette entry. On the first drag frame after a press on it, it
// spawns a block from its template under the pointer and hands the drag to that block; the
// manager holds the new block from then on.
//
// Frame table:
//   secondary press, release          nothing (a press and release spawns nothing)
//   press                             the press position is kept
//   first drag frame                  palette scroll stopped and disabled; the copy is made
//                                     in the container at the entry's position (an entry
//                                     drawn smaller spawns a full-size copy grown about the
//                                     press, so the grabbed spot stays put), becomes
//                                     CurrentDrag and gets OnPointerDown, then OnDrag
//   next OnPointerUpEnd               palette scroll enabled again
#include "editor/qx5_drag_base.h"
#include "editor/qx5_ui_selection_block.h"
#include "ui/scroll_rect.h"

class QX5_DragSelectionBlock : public QX5_DragBase {
public:
    QX5_COMPONENT(QX5_DragSelectionBlock)

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDisabled() override;
    void RemapReferences(const qx5::CloneMap& map) override;

    void OnPointerDown() override;
    void OnRightPointerDownOrHold() override { }
    void OnDrag() override;
    void OnPointerUp() override { }
    [[nodiscard]] I_QX5_Block* Block() override { return nullptr; }
    [[nodiscard]] const std::vector<qx5::Ref<I_QX5_Block>>* ChildBlocks() override { return nullptr; }

    // Enables the palette's scroll view again.
    void EnableScroll();

protected:
    // Whether a spawned trigger's stack is marked to be registered at its drop.
    virtual bool MarksStackToAdd() const { return true; }
    // Called between moving the copy into the container and placing it.
    virtual void PrepareCopy(qx5::GameObject& copy) { }

    qx5::Ref<QX5_UI_SelectionBlock> _uiSelectionBlock;
    qx5::Ref<qx5::ScrollRect> _scrollRect;

private:
    bool _listening { false };
    // Where the press was, screen pixels: the spot of the entry the copy is grabbed by.
    qx5::Vector2 _pressPosition;
};
