#include "model/qx5_block.h"

#include "engine/failure.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "model/i_qx5_block_layout.h"
#include "model/i_qx5_block_section.h"
#include "model/i_qx5_block_section_body.h"
#include "model/i_qx5_block_section_header.h"
#include "model/i_qx5_block_section_header_input.h"
#include "model/i_qx5_drag.h"
#include "model/i_qx5_spot.h"
#include "model/i_qx5_spots_list.h"
#include "model/qx5_main_events_manager.h"
#include "model/qx5_nearest_above.h"
#include "ui/shadow.h"
// The instruction role is a header-only interface; the block only looks it up.
#include "runtime/i_qx5_instruction.h"

using namespace qx5;

void QX5_Block::OnCreated()
{
    _transform = &Owner();
    _layout = GetComponent<I_QX5_BlockLayout>();
    _instruction = GetComponent<I_QX5_Instruction>();
    _drag = GetComponent<I_QX5_Drag>();
    _dragDropManager = Owner().GetWorld()->FindObjectOfType<I_QX5_SpotsList>();
}

void QX5_Block::OnFirstFrame()
{
    AddSpotsToManager();
    GetParentSection();
    QX5_MainEventsManager::Instance().StartListening(QX5EventTypes::OnPointerUpEnd, this, &QX5_Block::GetParentSection);
    _listening = true;
}

void QX5_Block::OnDisabled()
{
    if (!_listening)
        return;
    QX5_MainEventsManager::Instance().StopListening(QX5EventTypes::OnPointerUpEnd, this, &QX5_Block::GetParentSection);
    _listening = false;
}

void QX5_Block::OnDestroyed()
{
    RemoveSpotsFromManager();
}

void QX5_Block::RemapReferences(const CloneMap& map)
{
    // A copy sits on another object: what held for the original's says nothing of it.
    _ownHasNoSection = {};
    map.Remap(_transform);
    map.Remap(_layout);
    map.Remap(_instruction);
    map.Remap(_parentSection);
    map.Remap(_drag);
    map.Remap(_outerAreaSpot);
}

GameObject& QX5_Block::Transform()
{
    if (GameObject* cached = _transform.Get())
        return *cached;
    return Owner();
}

void QX5_Block::SetShadowActive(bool value)
{
    if (_type == BlockTypeEnum::operation)
        return;
    for (auto& section : _layout->SectionsArray()) {
        if (!section)
            continue;
        if (I_QX5_BlockSectionHeader* header = section->Header())
            header->Shadow().SetEnabled(value);
        if (I_QX5_BlockSectionBody* body = section->Body())
            body->Shadow().SetEnabled(value);
    }
}

template<class Visit>
void QX5_Block::ForEachSpot(Visit visit)
{
    I_QX5_Spot* outerArea = OuterAreaSpot();
    // A palette picture has its layout stripped: only the outer area can still be listed.
    if (!_layout) {
        if (outerArea)
            visit(outerArea);
        return;
    }
    for (auto& section : _layout->SectionsArray()) {
        if (!section)
            continue;
        if (I_QX5_BlockSectionBody* body = section->Body(); body && body->Spot())
            visit(body->Spot());
        for (auto& input : section->Header()->InputsArray())
            visit(input->Spot());
        if (outerArea)
            visit(outerArea);
    }
}

I_QX5_Spot* QX5_Block::OuterAreaSpot()
{
    // The outer area is the block object's last child; sections carry no spot of their own,
    // so a spot there can only be the outer area's.
    const auto& children = Owner().Children();
    if (children.empty())
        return nullptr;
    GameObject& last = *children.back();
    // The kept spot came from that look-up on its object (or is the copy of one that did), and
    // a component stays the first of its role there while it is not destroyed: components are
    // only ever appended.
    if (const auto* kept = static_cast<const Component*>(_outerAreaSpot.Object());
        kept && &kept->Owner() == &last && !kept->IsDestroyed())
        return _outerAreaSpot.Get();
    if (I_QX5_Spot* spot = last.GetComponent<I_QX5_Spot>())
        _outerAreaSpot = spot;
    else if (_outerAreaSpot && &_outerAreaSpot->Transform() != &last)
        _outerAreaSpot = nullptr;
    return _outerAreaSpot.Get();
}

void QX5_Block::AddSpotsToManager()
{
    if (!_dragDropManager)
        return;
    ForEachSpot([this](I_QX5_Spot* spot) { _dragDropManager->AddToSpotsList(spot); });
}

void QX5_Block::RemoveSpotsFromManager()
{
    if (!_dragDropManager)
        return;
    ForEachSpot([this](I_QX5_Spot* spot) { _dragDropManager->RemoveFromSpotsList(spot); });
}

void QX5_Block::GetParentSection()
{
    _parentSection = QX5_NearestAbove<I_QX5_BlockSection>(Owner(), _ownHasNoSection);
}
