#pragma once
// BlockHelpTip: on the programming scene's canvas; shows what a palette block does when the
// pointer rests on its palette entry: the mouse hovering, or a finger held still.
//
//   frame N        the pointer comes over an entry (held or not): the count starts
//   every frame    it stays on the same entry, and a held pointer has moved less than
//                  moveTolerancePx since it came: the count grows by the frame time
//   count >= delaySeconds   the tip shows the entry's sentence beside the entry
//   the pointer leaves the entry, or a held pointer moves further (a drag starts): hidden
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

#include <string>

namespace qx5 {
class Text;
}
class QX5_UI_SelectionBlock;

class BlockHelpTip : public qx5::Component {
public:
    QX5_COMPONENT(BlockHelpTip)

    void OnCreated() override;
    void OnFrame() override;
    void RemapReferences(const qx5::CloneMap& map) override;

    // Whether the tip is showing, and what it says.
    [[nodiscard]] bool IsShown() const;
    [[nodiscard]] std::string ShownText() const;

    // Seconds the pointer rests on an entry before the tip shows.
    float delaySeconds { 1 };
    // Screen pixels a held pointer may move and still count as resting.
    float moveTolerancePx { 8 };
    // Chinese sentences instead of English ones.
    bool chinese { false };

private:
    [[nodiscard]] QX5_UI_SelectionBlock* EntryAt(qx5::Vector2 pointerPx) const;
    void Restart(QX5_UI_SelectionBlock* entry, qx5::Vector2 pointerPx);
    void Show(QX5_UI_SelectionBlock& entry);
    void Hide();

    qx5::Ref<qx5::GameObject> _tip;
    qx5::Ref<qx5::Text> _label;
    qx5::Ref<QX5_UI_SelectionBlock> _entry;
    qx5::Vector2 _restPx {};
    float _restSeconds { 0 };
};
