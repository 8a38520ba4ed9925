/*
 * Polls the mouse each frame and turns presses, holds, moves and releases into calls on one held
 * draggable; it also keeps a list of drop spots with cached positions. A press picks the draggable
 * at the end of its frame, drag frames let it record a current spot here, and the release lets it
 * read that spot before both are cleared. The spot list is built for cheap changes: adding
 * appends, removing leaves a hole, and SpotsList closes the holes on the next read. PlacedSpots
 * builds on that list and uses change counters to decide which positions to read again.
 */
#include "editor/qx5_drag_drop_manager.h"

#include "editor/i_qx5_raycaster.h"
#include "model/i_qx5_ui_context_menu_manager.h"
#include "editor/qx5_pointer.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "model/i_qx5_drag.h"
#include "model/i_qx5_programming_env.h"
#include "model/i_qx5_spot.h"
#include "model/qx5_main_events_manager.h"

#include <algorithm>

using namespace qx5;

Ref<QX5_DragDropManager> QX5_DragDropManager::instance;

void QX5_DragDropManager::OnCreated()
{
    // The pointer component is looked up on the container itself, so without a container the press
    // routine skips the pointer update.
    if (GameObject* container = draggedObjectsTransform.Get())
        _pointer = container->GetComponent<QX5_Pointer>();
    _raycaster = GetComponent<I_QX5_Raycaster>();
    _programmingEnv = Owner().GetWorld()->FindObjectOfType<I_QX5_ProgrammingEnv>(IncludeInactive::Yes);
}

void QX5_DragDropManager::OnEnabled()
{
    instance = this;
}

void QX5_DragDropManager::OnFirstFrame()
{
    _contextMenuManager = I_QX5_UI_ContextMenuManager::current.Get();
    // Gives the first OnFrame a real position to measure from, so a button already held then does
    // not count as a jump from an unset one.
    _lastPosition = PointerPosition();
}

void QX5_DragDropManager::RemapReferences(const CloneMap& map)
{
    map.Remap(draggedObjectsTransform);
    map.Remap(_ghostBlock);
    map.Remap(_raycaster);
    map.Remap(_pointer);
    // A copy has an identity of its own, so it holds none of the places its original's spots
    // hold: its index must know every listed spot.
    for (std::size_t i = 0; i < _spotsList.size(); ++i)
        if (I_QX5_Spot* spot = _spotsList[i].Get(); spot && !HoldsPlace(*spot)) {
            _spotIndex.Set(spot, i);
            _spotIndexUsed = true;
        }
}

Vector2 QX5_DragDropManager::PointerPosition() const
{
    return Owner().GetWorld()->GetInput().PointerPosition();
}

bool QX5_DragDropManager::ContextMenuOpen() const
{
    I_QX5_UI_ContextMenuManager* menus = _contextMenuManager.Get();
    return menus && menus->IsActive();
}

void QX5_DragDropManager::OnFrame()
{
    Input& input = Owner().GetWorld()->GetInput();
    if (input.GetMouseButtonDown(0))
        OnPointerDown();
    if (input.GetMouseButtonDown(1))
        OnRightPointerDownOrHold();
    PollLongPress();
    Vector2 position = input.PointerPosition();
    // The distance is from the previous frame, not from the press: 100 to 101 in x drags, while
    // exactly 0.5 does not.
    if (input.GetMouseButton(0) && Vector2::Distance(_lastPosition, position) > kDragThresholdPx && !ContextMenuOpen())
        OnDrag();
    if (input.GetMouseButtonUp(0)) {
        OnPointerUp();
        _holdCounter = 0;
    }
    // Updated on frames without a button too, so the first held frame measures only its own
    // movement.
    _lastPosition = position;
}

void QX5_DragDropManager::PollLongPress()
{
    // Once a drag has begun the hold no longer counts, so moving a block cannot also open its
    // menu.
    if (!_currentDrag || isDragging)
        return;
    _holdCounter += Owner().GetWorld()->DeltaTime();
    // Frame times are summed until they exceed the limit: with frames of 0.25 s the sums are 0.25,
    // 0.5 and 0.75, so the third frame fires and counting restarts at 0.
    if (_holdCounter > kLongPressSeconds) {
        OnRightPointerDownOrHold();
        _holdCounter = 0;
    }
}

void QX5_DragDropManager::OnPointerDown()
{
    StartRoutine(PressRoutine());
}

Routine QX5_DragDropManager::PressRoutine()
{
    co_await EndOfFrame {};
    if (QX5_Pointer* pointer = _pointer.Get())
        pointer->UpdatePointerPosition();
    // QX5_DragBase::MoveToContainer subtracts this from the container's position: pressed at x 100
    // with the container now at 130, the object first jumps 30 right to catch up.
    _pressPosition = PointerPosition();
    I_QX5_Drag* drag = _raycaster ? _raycaster->GetDragAtPosition(PointerPosition()) : nullptr;
    _currentDrag = drag;
    if (drag)
        drag->OnPointerDown();
}

// Runs its own hit test at the current pointer position instead of using _currentDrag, so a
// secondary press works with nothing held.
void QX5_DragDropManager::OnRightPointerDownOrHold()
{
    if (!_raycaster)
        return;
    if (I_QX5_Drag* drag = _raycaster->GetDragAtPosition(PointerPosition()))
        drag->OnRightPointerDownOrHold();
}

void QX5_DragDropManager::OnDrag()
{
    if (I_QX5_Drag* drag = _currentDrag.Get()) {
        drag->OnDrag();
        // This flag is what lets the release reach the draggable; a press without a drag frame
        // never gets its OnPointerUp.
        isDragging = true;
    }
    QX5_MainEventsManager::Instance().TriggerEvent(QX5EventTypes::OnDrag);
}

void QX5_DragDropManager::OnPointerUp()
{
    // Must come before the clearing below: QX5_DragBlock::OnPointerUp reads CurrentSpot to decide
    // where the block lands.
    if (I_QX5_Drag* drag = _currentDrag.Get(); drag && isDragging)
        drag->OnPointerUp();
    _currentDrag = nullptr;
    _currentSpot = nullptr;
    // Out of the UI tree, so it is never drawn or left inside a body.
    if (GameObject* ghost = _ghostBlock.Get())
        ghost->SetParent(nullptr);
    isDragging = false;
    QX5_MainEventsManager::Instance().TriggerEvent(QX5EventTypes::OnPointerUpEnd);
}

bool QX5_DragDropManager::HoldsPlace(const I_QX5_Spot& spot) const
{
    return spot.listPlace.listIndex == HandleIndex() && spot.listPlace.listGeneration == HandleGeneration();
}

bool QX5_DragDropManager::ListedAtPlace(I_QX5_Spot& spot) const
{
    // A stored position counts only if the entry there points back to the spot; a position past
    // the end or an emptied entry means not listed.
    std::uint32_t at = spot.listPlace.position;
    return at < _spotsList.size() && _spotsList[at].Get() == &spot;
}

void QX5_DragDropManager::AddToSpotsList(I_QX5_Spot* spot)
{
    if (!spot)
        return;
    I_QX5_Spot::ListPlace& place = spot->listPlace;
    bool holdsPlace = HoldsPlace(*spot);
    if (holdsPlace) {
        // A spot holding this list's place is never in the index as well.
        if (ListedAtPlace(*spot))
            return;
    } else if (_spotIndexUsed) {
        // The look-up goes by address, which a new spot may share with a destroyed one, so the
        // entry's handle must confirm the match before the spot counts as listed.
        if (std::optional<std::size_t> known = _spotIndex.Find(spot); known && _spotsList[*known].Get() == spot)
            return;
    }
    std::size_t at = _spotsList.size();
    // The place inside the spot is taken when it is already this list's or when its recorded
    // holder is no longer alive; a live holder keeps it, or that list would lose track of the
    // spot.
    if (holdsPlace || !IsAlive(place.listIndex, place.listGeneration)) {
        place.listIndex = HandleIndex();
        place.listGeneration = HandleGeneration();
        place.position = std::uint32_t(at);
    } else {
        // Another live list holds the place: this one keeps the spot in its index.
        _spotIndex.Set(spot, at);
        _spotIndexUsed = true;
    }
    _spotsList.emplace_back(spot);
    ++_spotsListVersion;
}

void QX5_DragDropManager::RemoveFromSpotsList(I_QX5_Spot* spot)
{
    if (!spot)
        return;
    if (HoldsPlace(*spot)) {
        if (ListedAtPlace(*spot)) {
            // The entry is emptied, not erased: erasing would shift the later entries and make
            // every position stored for them wrong.
            _spotsList[spot->listPlace.position].Reset();
            _spotsListHasHoles = true;
            ++_spotsListVersion;
        }
        // Gives the place up even when the entry was not the spot, so another list can take it.
        spot->listPlace.listIndex = 0;
        spot->listPlace.listGeneration = 0;
        return;
    }
    std::optional<std::size_t> known = _spotIndexUsed ? _spotIndex.Find(spot) : std::nullopt;
    if (!known)
        return;
    if (_spotsList[*known].Get() == spot) {
        _spotsList[*known].Reset();
        _spotsListHasHoles = true;
        ++_spotsListVersion;
    }
    _spotIndex.Erase(spot);
}

const std::vector<qx5::Ref<I_QX5_Spot>>& QX5_DragDropManager::SpotsList()
{
    // A handle reads as none only once its target is deleted: without deletions since the last
    // check, only removals can have left holes.
    if (!_spotsListHasHoles && _spotsCheckedReleaseCount == detail::gHandleReleaseCount)
        return _spotsList;
    _spotsCheckedReleaseCount = detail::gHandleReleaseCount;
    // Spots destroyed without unregistering read as none too; close every hole in one pass.
    bool dead = _spotsListHasHoles || std::ranges::any_of(_spotsList, [](auto& ref) { return !ref; });
    if (!dead)
        return _spotsList;
    // Order is kept while positions shift: A, hole, B becomes A, B, and B's position goes from 2
    // to 1, which the loop below records. The list version needs no bump here, since a removal has
    // already bumped it and a deletion changes the release count, which the placement key also
    // holds.
    std::erase_if(_spotsList, [](auto& ref) { return !ref; });
    // Rebuilt from nothing because its old positions, and entries for destroyed spots, no longer
    // hold.
    _spotIndex.Clear();
    _spotIndexUsed = false;
    for (std::size_t i = 0; i < _spotsList.size(); ++i) {
        I_QX5_Spot* spot = _spotsList[i].Get();
        if (HoldsPlace(*spot)) {
            spot->listPlace.position = std::uint32_t(i);
        } else {
            _spotIndex.Set(spot, i);
            _spotIndexUsed = true;
        }
    }
    _spotsListHasHoles = false;
    return _spotsList;
}

QX5_DragDropManager::PlacementKey QX5_DragDropManager::CurrentPlacementKey() const
{
    return { detail::gTransformEpoch, detail::gHierarchyEpoch, detail::gHandleReleaseCount, _spotsListVersion };
}

std::span<const QX5_DragDropManager::PlacedSpot> QX5_DragDropManager::PlacedSpots()
{
    const std::vector<Ref<I_QX5_Spot>>& spots = SpotsList();
    PlacementKey key = CurrentPlacementKey();
    if (key == _placedKey)
        return _placedSpots;
    // True when only the transform epoch differs. A default key has list version 0 while the
    // counter starts at 1, so the first call, and the call after a reset key, take the full read.
    bool onlyMoved = key.hierarchyEpoch == _placedKey.hierarchyEpoch && key.releaseCount == _placedKey.releaseCount
        && key.listVersion == _placedKey.listVersion;
    if (onlyMoved) {
        // The stamp is taken after the read: reading may bring the spot's own rect up to date.
        for (PlacedSpot& placed : _placedSpots)
            if (placed.object->MovedStamp() != placed.movedStamp) {
                placed.dropPosition = placed.spot->DropPosition();
                placed.movedStamp = placed.object->MovedStamp();
            }
    } else {
        _placedSpots.clear();
        for (const Ref<I_QX5_Spot>& ref : spots)
            if (I_QX5_Spot* spot = ref.Get()) {
                Vector2 position = spot->DropPosition();
                const GameObject& object = spot->Transform();
                _placedSpots.push_back({ spot, position, &object, object.MovedStamp() });
            }
    }
    // Reading a position may bring a moved rect up to date, which moves others: then every
    // position is read again next time, as each search did before there was a cache.
    _placedKey = CurrentPlacementKey() == key ? key : PlacementKey {};
    return _placedSpots;
}

I_QX5_ProgrammingEnv* QX5_DragDropManager::EnvironmentOfSpot(I_QX5_Spot* spot)
{
    if (!spot)
        return nullptr;
    GameObject& object = spot->Transform();
    if (auto* env = object.GetComponentInParent<I_QX5_ProgrammingEnv>())
        return env;
    // The ancestors were just searched, so this adds only the first child itself, which finds an
    // environment lying directly inside a viewport.
    return object.ChildCount() > 0 ? object.Child(0).GetComponentInParent<I_QX5_ProgrammingEnv>() : nullptr;
}

I_QX5_ProgrammingEnv* QX5_DragDropManager::EnvironmentUnderPointer(const GameObject& dragged)
{
    // The dragged object lies in front of the pointer; its own spots are not where it goes.
    I_QX5_Spot* spot = _raycaster ? _raycaster->GetSpotAtPositionBehind(PointerPosition(), dragged) : nullptr;
    return EnvironmentOfSpot(spot);
}

I_QX5_ProgrammingEnv* QX5_DragDropManager::DropOnEnvironmentOrDestroy(GameObject& dragged)
{
    I_QX5_ProgrammingEnv* env = EnvironmentUnderPointer(dragged);
    if (!env) {
        // After a null return the caller must treat the dragged object as gone.
        Destroy(dragged);
        return nullptr;
    }
    dragged.SetParent(&env->Transform());
    return env;
}
