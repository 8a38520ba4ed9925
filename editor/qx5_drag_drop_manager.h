#pragma once
// QX5_DragDropManager: turns the pointer into the editor's drag-and-drop protocol and keeps the
// scene's registry of drop spots.
//
// Frame table of a primary press at frame N (positions in screen pixels):
//   N            press seen; the press routine waits for the end of the frame
//   end of N     the container moves to the pointer, the hit test picks CurrentDrag and
//                calls its OnPointerDown (a drag frame in N itself finds no CurrentDrag)
//   each frame   held and moved more than 0.5 px since the previous frame, no menu open:
//                CurrentDrag.OnDrag, isDragging set, OnDrag raised on the bus
//   each frame   held still with a draggable: the hold counter grows; past 0.6 s the long
//                press acts as a secondary press and the counter restarts, so it repeats
//   release      CurrentDrag.OnPointerUp (only after a drag), drag and spot cleared, ghost
//                detached, OnPointerUpEnd raised on the bus
#include "editor/i_qx5_raycaster.h"
#include "editor/qx5_pointer.h"
#include "engine/address_index.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/routine.h"
#include "model/i_qx5_drag.h"
#include "model/i_qx5_programming_env.h"
#include "model/i_qx5_spot.h"
#include "model/i_qx5_spots_list.h"
#include "model/i_qx5_ui_context_menu_manager.h"

#include <cstdint>
#include <span>
#include <vector>

class QX5_DragDropManager : public qx5::Component, public I_QX5_SpotsList {
public:
    QX5_COMPONENT(QX5_DragDropManager)

    void OnCreated() override;
    void OnEnabled() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void RemapReferences(const qx5::CloneMap& map) override;

    // The manager that was enabled last; none when there is no live one.
    static qx5::Ref<QX5_DragDropManager> instance;

    // --- I_QX5_SpotsList ---
    void AddToSpotsList(I_QX5_Spot* spot) override;
    void RemoveFromSpotsList(I_QX5_Spot* spot) override;
    // The registered spots in registration order, without removed or destroyed ones.
    [[nodiscard]] const std::vector<qx5::Ref<I_QX5_Spot>>& SpotsList() override;

    // A listed spot with its drop position (screen pixels) as last read.
    struct PlacedSpot {
        I_QX5_Spot* spot;
        qx5::Vector2 dropPosition;
        // The spot's object, and its moved stamp when the position was read.
        const qx5::GameObject* object;
        std::uint64_t movedStamp;
    };
    // SpotsList with every drop position, in the same order. A drop position follows the
    // transforms: when only transforms moved, the positions of spots whose objects moved are
    // read again; when the tree changed, an object was deleted or the list changed, all are.
    // Valid for one call.
    [[nodiscard]] std::span<const PlacedSpot> PlacedSpots();

    // Starts the press routine (the poll starts it directly; this can be bound to a UI event).
    void OnPointerDown();
    // Hands a secondary press or a long press to the draggable under the pointer.
    void OnRightPointerDownOrHold();
    // One drag frame: the held draggable moves, then OnDrag is raised in every case.
    void OnDrag();
    // The release: drop, clear, detach the ghost, raise OnPointerUpEnd.
    void OnPointerUp();

    // Where a dragged object lands when it has no target: under the programming environment at
    // or above the spot under the pointer (or at or above that spot's first child, the viewport
    // case); destroyed when there is none. The pointer decides, not the object's corner: a child
    // lets go where the finger is, and an object still half over the palette but released over
    // the programming area stays. Returns the environment, none when destroyed.
    I_QX5_ProgrammingEnv* DropOnEnvironmentOrDestroy(qx5::GameObject& dragged);
    // The environment under the pointer at a release of dragged, found as above; none.
    [[nodiscard]] I_QX5_ProgrammingEnv* EnvironmentUnderPointer(const qx5::GameObject& dragged);
    // The environment at or above spot's object, or at or above its first child; none.
    [[nodiscard]] static I_QX5_ProgrammingEnv* EnvironmentOfSpot(I_QX5_Spot* spot);

    // Current pointer position, screen pixels.
    [[nodiscard]] qx5::Vector2 PointerPosition() const;
    // The pointer at the end of the last press frame, where the hit test looked, screen pixels.
    [[nodiscard]] qx5::Vector2 PressPosition() const { return _pressPosition; }
    [[nodiscard]] qx5::GameObject* DraggedObjectsTransform() const { return draggedObjectsTransform.Get(); }
    [[nodiscard]] qx5::GameObject* GhostBlockTransform() const { return _ghostBlock.Get(); }
    [[nodiscard]] I_QX5_Raycaster* Raycaster() const { return _raycaster.Get(); }
    void SetRaycaster(I_QX5_Raycaster* raycaster) { _raycaster = raycaster; }
    [[nodiscard]] I_QX5_Drag* CurrentDrag() const { return _currentDrag.Get(); }
    void SetCurrentDrag(I_QX5_Drag* drag) { _currentDrag = drag; }
    [[nodiscard]] I_QX5_Spot* CurrentSpot() const { return _currentSpot.Get(); }
    void SetCurrentSpot(I_QX5_Spot* spot) { _currentSpot = spot; }
    [[nodiscard]] I_QX5_ProgrammingEnv* ProgrammingEnv() const { return _programmingEnv.Get(); }
    void SetProgrammingEnv(I_QX5_ProgrammingEnv* env) { _programmingEnv = env; }
    [[nodiscard]] bool IsDragging() const { return isDragging; }

    // Set in the scene: the container that follows the pointer, and the ghost block.
    qx5::Ref<qx5::GameObject> draggedObjectsTransform;
    qx5::Ref<qx5::GameObject> _ghostBlock;
    // Snapping radius for blocks, screen pixels.
    float detectionDistance { 40 };
    bool isDragging { false };

private:
    qx5::Routine PressRoutine();
    void PollLongPress();
    [[nodiscard]] bool ContextMenuOpen() const;

    // Movement per frame above which a held pointer drags, screen pixels.
    static constexpr float kDragThresholdPx = 0.5f;
    // Hold time after which a still press acts as a secondary press, seconds.
    static constexpr float kLongPressSeconds = 0.6f;

    qx5::Vector2 _pressPosition;
    qx5::Ref<I_QX5_UI_ContextMenuManager> _contextMenuManager;
    qx5::Ref<I_QX5_Raycaster> _raycaster;
    qx5::Ref<QX5_Pointer> _pointer;
    qx5::Ref<I_QX5_Drag> _currentDrag;
    qx5::Ref<I_QX5_Spot> _currentSpot;
    std::vector<qx5::Ref<I_QX5_Spot>> _spotsList;
    // Where each spot sits in _spotsList, so adding and removing (thousands while a program
    // loads) cost no search; removals leave holes that the next read of the list closes. A spot
    // keeps its position itself when it holds this list's place (see I_QX5_Spot::ListPlace);
    // the index has only the others, spots whose place another live list holds.
    qx5::AddressIndex _spotIndex;
    // False while the index has never been given a spot since it was last cleared: no look-up.
    bool _spotIndexUsed { false };
    [[nodiscard]] bool HoldsPlace(const I_QX5_Spot& spot) const;
    // Only for a spot holding this list's place: whether the entry there is the spot.
    [[nodiscard]] bool ListedAtPlace(I_QX5_Spot& spot) const;
    bool _spotsListHasHoles { false };
    // Deletions seen when the list was last checked for destroyed spots: none since, none dead.
    std::uint64_t _spotsCheckedReleaseCount { 0 };
    // Bumped by every change to the list, so the placed spots know when to read it again.
    std::uint64_t _spotsListVersion { 1 };
    // What the placed spots were read under; they are current while all four still stand.
    struct PlacementKey {
        std::uint64_t transformEpoch { 0 };
        std::uint64_t hierarchyEpoch { 0 };
        std::uint64_t releaseCount { 0 };
        std::uint64_t listVersion { 0 };
        bool operator==(const PlacementKey&) const = default;
    };
    [[nodiscard]] PlacementKey CurrentPlacementKey() const;
    std::vector<PlacedSpot> _placedSpots;
    PlacementKey _placedKey;
    qx5::Ref<I_QX5_ProgrammingEnv> _programmingEnv;
    float _holdCounter { 0 };
    qx5::Vector2 _lastPosition;
};
