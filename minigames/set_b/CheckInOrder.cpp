/*
 * Lays the cells out on the grid and runs the walk as a small phase machine driven by UpdateGame.
 * A click on an available cell goes to Step, which checks its kind against the order and marks it
 * visited; the next update's AfterStep then finds the end reached or offers the neighbours through
 * ScanFrom. The objects' states are the walk's memory: what is visited or available is read back
 * from them. LayOut has to run before the first scan, because it finds the start cell.
 */
#include "minigames/set_b/CheckInOrder.h"

#include <algorithm>
#include <cmath>

#include "core/MediaServices.h"
#include "data/ParamLookup.h"
#include "engine/util/StringSplit.h"
#include "game/LinkedObjects.h"
#include "gui/XDialog.h"
#include "minigames/shared/MiniGameLists.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

bool CheckInOrderListed(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

void CCheckInOrder::InitGame() {
    BeginSetUp();
    phase = kWaiting;
    // Entry 0 stands for the start cell, which is already visited, so the first step is matched
    // against entry 1.
    position = 1;
    mapParams = dialogParams = soundParams = TParam{};
    FindParamGroup(behavior.params, "Map", mapParams);
    FindParamGroup(behavior.params, "Dialog", dialogParams);
    FindParamGroup(behavior.params, "Sounds", soundParams);
    ParseVector2(origin, mapParams.value, "x");
    ParseVector2(spacing, mapParams.value2, "x");
    ParseVector2(gridSize, mapParams.value3, "x");
    startCell = PointAt(mapParams.points, 0);
    endCell = PointAt(mapParams.points, 1);
    KeepLoseDialog(dialog, dialogParams.value, ResetOnDialogEvent);
    order.clear();
    SplitToInts(order, mapParams.value4, "|");
    std::vector<int> states;
    SplitToInts(states, mapParams.value5, "|");
    // A shorter list is filled up with zeros so that the three reads below stay inside the vector:
    // "4|5" gives 4, 5 and 0.
    states.resize(std::max<size_t>(states.size(), 3), 0);
    normalState = states[0], availableState = states[1], visitedState = states[2];
    LayOut();
    current = start;
    if (start) ScanFrom(start);
}

// Gives an object the first unused cell of its kind: with the kinds 0, 1, 0 the second object of
// kind 0 lands on index 2. Objects left without a cell still join `cells`, so they are scanned and
// reset with the rest.
void CCheckInOrder::LayOut() {
    cells.clear();
    start = end = current = nullptr;
    std::vector<int> layout;
    AppendIntsOfTexts(mapParams.actions2, layout);
    std::vector<bool> used(layout.size(), false);
    for (size_t kind = 0; kind < mapParams.actions.size(); ++kind) {
        std::vector<CWorldObject*> gathered;
        GetWorldObjectRegistry().CollectObjectsByDescriptionName(mapParams.actions[kind], gathered, this);
        for (CWorldObject* object : gathered) {
            cells.push_back(object);
            // A restored scene keeps the states of a walk that starts again from the start cell.
            object->SetState(normalState, false);
            size_t cell = 0;
            while (cell < layout.size() && (used[cell] || layout[cell] != static_cast<int>(kind))) ++cell;
            // A kind with more objects than cells: the others stay where they stand.
            if (cell == layout.size()) continue;
            used[cell] = true;
            const auto [column, row] = CellOfIndex(static_cast<int>(cell), gridSize.x, gridSize.y);
            object->SetPosition(origin.x + column * spacing.x, origin.y + row * spacing.y);
            if (column == startCell.x && row == startCell.y) {
                object->SetState(visitedState, false);
                start = object;
            }
            if (column == endCell.x && row == endCell.y) end = object;
        }
    }
}

bool CCheckInOrder::ScanFrom(CWorldObject* from) {
    if (!from) return false;
    const engVector at = *from->GetPosition();
    // The horizontal spacing alone sets the reach. At 100x100 it is 110: a straight neighbour at
    // 100 is in, a diagonal one at about 141 is out.
    const float reach = kNeighbourReach * spacing.x;
    bool wayOn = false;
    for (CWorldObject* cell : cells) {
        // A visited cell keeps its state and does not count as a way on.
        if (cell->GetStateIndex() == visitedState) continue;
        const engVector there = *cell->GetPosition();
        const bool near = std::hypot(there.x - at.x, there.y - at.y) < reach;
        cell->SetState(near ? availableState : normalState, false);
        wayOn |= near;
    }
    return wayOn;
}

void CCheckInOrder::PlaySoundNamed(const std::string& name, const char* member) {
    if (name.empty()) return;
    if (ISoundService* sounds = GetMediaServices().sound) sounds->Play(name, false, member);
}

void CCheckInOrder::Fail() {
    if (loseDialog) {
        PlaySoundNamed(soundParams.value2, "m_SoundParam.m_Value2.c_str()");
        loseDialog->Show();
        return;
    }
    // Rebuilt at the start of the next update: the rebuild drops the objects this step still holds.
    RequestReset();
}

// Switching on begins the walk anew, and the phase kStepped makes the next update scan from the
// start cell. Switching off leaves the position alone, since switching on sets it again.
void CCheckInOrder::Toggle() {
    on = !on;
    if (!on) {
        for (CWorldObject* cell : cells) cell->SetState(normalState, false);
        return;
    }
    position = 1;
    for (CWorldObject* cell : cells) cell->SetState(cell == start ? visitedState : normalState, false);
    current = start;
    phase = kStepped;
}

void CCheckInOrder::Step(CWorldObject* cell) {
    const long asked = static_cast<long>(position) < static_cast<long>(order.size()) ? order[position] : -1;
    if (cell->GetName() != TextAt(mapParams.actions, asked)) {
        Fail();
        return;
    }
    // The order repeats: with three entries the position goes 1, 2, 0, 1.
    position = position + 1 < order.size() ? position + 1 : 0;
    current = cell;
    PlaySoundNamed(soundParams.value, "m_SoundParam.m_Value.c_str()");
    cell->SetState(visitedState, false);
    phase = kStepped;
}

void CCheckInOrder::AfterStep() {
    phase = kWaiting;
    // The end is tested before the scan, because an end cell without unvisited neighbours would
    // otherwise count as a dead end.
    if (end && end->GetStateIndex() == visitedState) {
        phase = kSolved;
        return;
    }
    // Switched on without a start cell there is nowhere to walk from: the walk waits.
    if (current && !ScanFrom(current)) Fail();
}

void CCheckInOrder::UpdateGame(float) {
    const PointerFrame pointer = ReadPointer();
    if (!InputGateOpen()) return;
    switch (phase) {
        case kWaiting: {
            CWorldObject* clicked = pointer.under;
            if (!pointer.pressed || !clicked) return;
            const std::string name = clicked->GetName();
            // A toggle is tested first, so it works whatever state it shows; a cell must be both
            // available and of a listed kind.
            if (CheckInOrderListed(mapParams.actions3, name)) Toggle();
            else if (clicked->GetStateIndex() == availableState && CheckInOrderListed(mapParams.actions, name))
                Step(clicked);
            break;
        }
        case kStepped:
            AfterStep();
            break;
        case kSolved:
            if (end && end->GetStateIndex() == visitedState) Solve();
            break;
        default:
            break;
    }
}
