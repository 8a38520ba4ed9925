#pragma once
// QX5_Block: the root of a block tree. It finds its layout, instruction and drag behaviour on
// its own object, registers the block's drop spots with the scene's spot registry, and tracks
// the section that holds it.
//
// Frame table:
//   creation       references resolved; nothing subscribed
//   first frame    spots registered, ParentSection found, subscribed to OnPointerUpEnd
//   each release   ParentSection found again (so it keeps the old one while being dragged)
//   disabled       unsubscribed for good: enabling again does not subscribe again
//   destroyed      spots unregistered
#include "engine/component.h"
#include "model/i_qx5_block.h"
#include "model/qx5_known_absent.h"

class I_QX5_SpotsList;
class I_QX5_Spot;

class QX5_Block : public qx5::Component, public I_QX5_Block {
public:
    QX5_COMPONENT(QX5_Block)
    explicit QX5_Block(BlockTypeEnum type = BlockTypeEnum::simple) : _type(type) { }

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void RemapReferences(const qx5::CloneMap& map) override;

    // --- I_QX5_Block ---
    [[nodiscard]] qx5::GameObject& Transform() override;
    [[nodiscard]] BlockTypeEnum Type() const override { return _type; }
    void SetType(BlockTypeEnum type) override { _type = type; }
    [[nodiscard]] I_QX5_BlockLayout* Layout() override { return _layout.Get(); }
    [[nodiscard]] I_QX5_Instruction* Instruction() override { return _instruction.Get(); }
    [[nodiscard]] I_QX5_BlockSection* ParentSection() override { return _parentSection.Get(); }
    [[nodiscard]] I_QX5_Drag* Drag() override { return _drag.Get(); }
    void SetShadowActive(bool value) override;

    // Registers the body spots, header input spots and the outer-area spot (also used by the
    // loader, which builds blocks whose inputs change after their first frame).
    void AddSpotsToManager();
    void RemoveSpotsFromManager();
    // ParentSection = the nearest section on the block object or its ancestors.
    void GetParentSection();

private:
    // Calls visit for each spot of the block, in registration order; the outer area once per
    // section, as the registry ignores repeats.
    template<class Visit>
    void ForEachSpot(Visit visit);
    [[nodiscard]] I_QX5_Spot* OuterAreaSpot();

    qx5::Ref<I_QX5_SpotsList> _dragDropManager;
    BlockTypeEnum _type { BlockTypeEnum::simple };
    qx5::Ref<qx5::GameObject> _transform;
    qx5::Ref<I_QX5_BlockLayout> _layout;
    qx5::Ref<I_QX5_Instruction> _instruction;
    qx5::Ref<I_QX5_BlockSection> _parentSection;
    qx5::Ref<I_QX5_Drag> _drag;
    // The last outer-area spot found: while the tree is torn down, look-ups no longer see it.
    qx5::Ref<I_QX5_Spot> _outerAreaSpot;
    // The block's own object carries no section (asked on every pointer release).
    QX5_KnownAbsent _ownHasNoSection;
    bool _listening { false };
};
