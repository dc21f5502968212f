/*
 * Moves coloured pawns over a board whose cell states stand for colours, until the list of pawns
 * is empty. InitGame fills the cells and pawns from the data. While the phase is waiting,
 * UpdateGame hands a press to Press, which picks a pawn or starts a tween for the picked one. The
 * tween's end comes back through PaintPathMoveEnded, which finishes the game or waits for the next
 * press. Skip rebuilds the board and tweens the pawns to goals of their colour; UpdateGame then
 * watches their positions, as those tweens have no listener.
 */
#include "minigames/set_a/PaintPath.h"

#include <algorithm>
#include <cstdlib>

#include "core/MediaServices.h"
#include "minigames/shared/MiniGameTweens.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {
constexpr int kPaintPathEasing = 20;  // "ease_inOutSin"
constexpr int kPawnIdle = 1, kPawnSelected = 2, kPawnAtGoal = 3;
constexpr int kGoalState = 1;
}  // namespace

void CPaintPath::Clear() {
    cells.clear();
    pawns.clear();
    selected = nullptr;
    selectedColour = 0;
}

// An empty text gives 1000 ms, and a number below 1 is raised to 1, so a tween is never asked for
// a zero or negative time.
int CPaintPath::MsOf(const std::string& text) const {
    return text.empty() ? kDefaultMs : std::max(1, static_cast<int>(NumberOf(text)));
}

void CPaintPath::InitGame() {
    BeginSetUp();
    phase = kWaiting;
    Clear();
    // Reset first, so that a group the data lacks leaves defaults here and not the values of an
    // earlier start.
    cellParams = playerParams = winParams = addParams = soundParams = TParam{};
    FindParamGroup(behavior.params, "CellParam", cellParams);
    FindParamGroup(behavior.params, "PlayerParam", playerParams);
    FindParamGroup(behavior.params, "WinParam", winParams);
    FindParamGroup(behavior.params, "AddParams", addParams);
    FindParamGroup(behavior.params, "Sounds", soundParams);
    reach = playerParams.value.empty() ? kDefaultReach : NumberOf(playerParams.value);
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    std::vector<CWorldObject*> found;
    registry.CollectObjectsNamed(cellParams.value, this, found);
    // The board stands only when every cell has its colour and its place (a board of no cells too).
    if (found.size() != cellParams.actions.size() || found.size() != cellParams.points.size()) return;
    for (size_t i = 0; i < found.size(); ++i) {
        found[i]->SetPosition(cellParams.points[i].x, cellParams.points[i].y);
        found[i]->SetState(std::atoi(cellParams.actions[i].c_str()), false);
        cells.push_back(found[i]);
    }
    for (size_t i = 0; i < playerParams.actions.size(); ++i) {
        CWorldObject* pawn = registry.FindObjectInGame(playerParams.actions[i], this);
        // The index still counts a pawn that was not found, so the later pawns keep their own
        // point and colour.
        if (!pawn) continue;
        const engVector at = PointAt(playerParams.points, static_cast<long>(i));
        // A restart can come in the middle of a step, and the old tween would go on moving the
        // pawn away from its start place.
        pawn->StopAllTweens(false);
        pawn->SetPosition(at.x, at.y);
        pawn->SetState(kPawnIdle, false);
        pawns.emplace_back(pawn, std::atoi(TextAt(playerParams.actions2, static_cast<long>(i)).c_str()));
    }
    for (size_t i = 0; i < winParams.actions.size(); ++i) {
        CWorldObject* goal = registry.FindObjectInGame(winParams.actions[i], this);
        if (!goal) continue;
        const engVector at = PointAt(winParams.points, static_cast<long>(i));
        goal->SetPosition(at.x, at.y);
        goal->SetState(kGoalState, false);
    }
}

void CPaintPath::AdvanceCellAt(const engVector& point) {
    for (CWorldObject* cell : cells) {
        if (*cell->GetPosition() != point) continue;
        const THidingObjectDesc* desc = cell->GetDescription();
        const int n = desc ? static_cast<int>(desc->states.size()) : 0;
        const int next = cell->GetStateIndex() + 1;
        // With 5 states the cycle is 1, 2, 3, 1: from 3 the next would be 4, which is not below 5
        // - 1, so the cell falls back to 1.
        cell->SetState(next < n - 1 ? next : 1, false);
    }
}

bool CPaintPath::WithinReach(CWorldObject* object) const {
    // The limit is inclusive: with a reach of 100, a cell 60 right and 80 down is exactly 100 away
    // and passes.
    return selected && object && (*object->GetPosition() - *selected->GetPosition()).Length() <= reach;
}

bool CPaintPath::IsGoalFor(CWorldObject* object) {
    if (!selected || !object || winParams.actions.size() != winParams.actions2.size()) return false;
    if (!WithinReach(object)) return false;
    // An entry of another colour does not end the search, so a goal name listed twice, with
    // colours 1 and 2, accepts pawns of both.
    for (size_t i = 0; i < winParams.actions.size(); ++i)
        if (winParams.actions[i] == object->GetName() && std::atoi(winParams.actions2[i].c_str()) == selectedColour)
            return true;
    return false;
}

void CPaintPath::RefreshCellHitTests() {
    if (!selected) return;
    // Worked out again on every frame that takes input, because a step changes both the cell
    // states and the pawn's position. Without a selected pawn the flags stay as they were last
    // set.
    for (CWorldObject* cell : cells) cell->hitTest = cell->GetStateIndex() == selectedColour && WithinReach(cell);
}

void CPaintPath::Finish() {
    MoveFinalObjectOnce();
    phase = kFinished;
    SetFinished(true);
}

void CPaintPath::PaintPathMoveEnded() {
    // Press takes a pawn bound for a goal off the list before its move starts, so an empty list
    // here means the last one has arrived.
    if (pawns.empty()) Finish();
    else phase = kWaiting;
}

void CPaintPath::Press(CWorldObject* object) {
    const auto pawn = std::find_if(pawns.begin(), pawns.end(), [object](const auto& p) { return p.first == object; });
    if (pawn != pawns.end()) {
        if (selected) selected->SetState(kPawnIdle, false);
        selected = pawn->first;
        selectedColour = pawn->second;
        selected->SetState(kPawnSelected, false);
        return;
    }
    if (!selected) return;
    bool allowed = false, atGoal = false;
    if (object->GetName() == cellParams.value) {
        if (object->GetStateIndex() != selectedColour || !WithinReach(object)) return;
        // Has to run before the tween starts, while the pawn still stands exactly on the cell it
        // leaves: AdvanceCellAt compares positions for equality.
        AdvanceCellAt(*selected->GetPosition());
        allowed = true;
    }
    if (IsGoalFor(object)) {
        AdvanceCellAt(*selected->GetPosition());
        // The selection holds its own pointer to the object, so it stays usable for the move below
        // after the pair is gone.
        std::erase_if(pawns, [this](const auto& p) { return p.first == selected; });
        allowed = atGoal = true;
    }
    if (!allowed) return;
    if (ISoundService* sounds = GetMediaServices().sound; sounds && !soundParams.value.empty())
        sounds->Play(soundParams.value, false, "m_SoundParam.m_Value.c_str()");
    const engVector to = *object->GetPosition();
    StartMoveToTween(selected, to.x, to.y, MsOf(addParams.value7), 1, false, 0, kPaintPathEasing,
                     MakePhaseListener(*this, kMoving, [](SetMiniGame& game) {
                         static_cast<CPaintPath&>(game).PaintPathMoveEnded();
                     }));
    phase = kMoving;
    // After a step onto a cell the selection is kept and the same pawn can go on at the next
    // press; after a goal another pawn has to be picked.
    if (atGoal) {
        selected->SetState(kPawnAtGoal, false);
        selected = nullptr;
    }
}

void CPaintPath::UpdateGame(float) {
    if (!InputGateOpen()) return;
    const PointerFrame pointer = ReadPointer();
    RefreshCellHitTests();
    switch (phase) {
        case kSkipRun:
            // The base position holds the destination stored by Skip. An empty list passes too, so
            // the skip of a board InitGame did not lay out finishes here at once.
            if (std::all_of(pawns.begin(), pawns.end(),
                            [](const auto& p) { return *p.first->GetPosition() == *p.first->GetBasePosition(); }))
                Finish();
            break;
        case kWaiting:
            if (pointer.pressed && pointer.under && !pointer.overInterface) Press(pointer.under);
            break;
        default:
            break;
    }
}

bool CPaintPath::Skip() {
    InitGame();
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    for (const auto& [pawn, colour] : pawns) {
        // mend: as written a pawn without a goal of its colour keeps whatever base position it had,
        // and the skip run would wait for it there for ever: its own place is where the run waits.
        *pawn->GetBasePosition() = *pawn->GetPosition();
        for (size_t i = 0; i < winParams.actions.size(); ++i) {
            if (std::atoi(TextAt(winParams.actions2, static_cast<long>(i)).c_str()) != colour) continue;
            CWorldObject* goal = registry.FindObjectInGame(winParams.actions[i], this);
            if (!goal) continue;
            const engVector to = *goal->GetPosition();
            *pawn->GetBasePosition() = to;
            StartMoveToTween(pawn, to.x, to.y, MsOf(addParams.value6), 1, false, 0, kPaintPathEasing);
        }
    }
    // Set after InitGame, which puts the phase back to waiting.
    phase = kSkipRun;
    return false;
}
