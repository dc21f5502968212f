/*
 * Moves pieces along tracks of points: a click steps the clicked piece and the pieces linked to
 * it, and the game is won when every mover that has a piece stands at its target index. A step
 * changes the index and the piece's base position at once and leaves the picture to a tween. The
 * update then waits until each position equals its base position before it sets states and tests
 * for the win. Skipping uses the same wait.
 */
#include "minigames/set_c/ClickAndMoveLinked.h"

#include <cmath>
#include <utility>

#include "core/CoreEngine.h"
#include "data/ParamLookup.h"
#include "data/StateRecords.h"
#include "game/minigames/EmptyState.h"
#include "gui/GuiManager.h"
#include "minigames/shared/MiniGameTweens.h"
#include "world/WorldObject.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kLinkedEaseLinear = 1;
constexpr float kLinkedDefaultMoveMs = 1000.0f;

// Compares exactly, without tolerance, so a piece counts as arrived only when its coordinates
// equal the point's.
bool LinkedStandsOn(CWorldObject* piece, const engVector& at) {
    const engVector* position = piece->GetPosition();
    return position && position->x == at.x && position->y == at.y;
}

int LinkedIndexOf(const std::string& text) {
    const float value = SetMiniGame::NumberOf(text);
    return static_cast<int>(std::trunc(value));
}
}  // namespace

CClickAndMove_2::CClickAndMove_2() : constructedAt(CoreMilliseconds()) {}

int CClickAndMove_2::MoveMs() const {
    return static_cast<int>(mainParam.value.empty() ? kLinkedDefaultMoveMs : NumberOf(mainParam.value));
}

void CClickAndMove_2::InitGame() {
    // The input gate runs from construction; a set-up only lets the final object move once more.
    finalMoved = false;
    movers.clear();
    clicked = nullptr;
    if (behavior.params.empty()) return;
    mainParam = TParam{};
    FindParamGroup(behavior.params2, "MainParam", mainParam);
    for (const TParam& entry : behavior.params) {
        SteppingMover mover;
        mover.track = entry.points;
        mover.index = LinkedIndexOf(entry.value);
        mover.target = LinkedIndexOf(entry.value2);
        mover.piece = FindObject(entry.value3);
        const long size = static_cast<long>(mover.track.size());
        if (mover.piece && mover.index >= 0 && mover.index < size) {
            const long next = mover.index + 1;
            // A piece already standing on the following point keeps that place, and the index
            // moves up to match it. Only one point ahead is checked; anywhere else the piece is
            // put back on its listed point.
            if (next < size && LinkedStandsOn(mover.piece, mover.track[static_cast<size_t>(next)])) {
                *mover.piece->GetBasePosition() = mover.track[static_cast<size_t>(next)];
                ++mover.index;
            } else {
                const engVector at = mover.track[static_cast<size_t>(mover.index)];
                mover.piece->SetPosition(at.x, at.y);
                *mover.piece->GetBasePosition() = at;
            }
        }
        if (mover.piece)
            for (const std::string& name : entry.actions)
                if (CWorldObject* linked = FindObject(name)) mover.linked.push_back(linked);
        movers.push_back(std::move(mover));
    }
    ApplyMoverStates();
}

// Sets the state of every piece and reports whether all are on target. The set-up ignores the
// answer, so the win is only tested after a click.
bool CClickAndMove_2::ApplyMoverStates() {
    bool all = true;
    for (SteppingMover& mover : movers) {
        // A mover without a piece takes no part in the states.
        if (!mover.piece) continue;
        const bool on = mover.index == mover.target;
        mover.piece->SetState(on ? kOnTarget : kOffTarget, false);
        all = all && on;
    }
    return all;
}

// Goes one point forward, or one back from the end: on three points the index runs 0, 1, 2, 1, 2.
// A track of a single point gives -1 and the step is refused.
void CClickAndMove_2::Step(SteppingMover& mover) {
    const long size = static_cast<long>(mover.track.size());
    const long next = mover.index + 1 < size ? mover.index + 1 : mover.index - 1;
    if (!mover.piece || next < 0 || next >= size) return;
    mover.index = static_cast<int>(next);
    const engVector to = mover.track[static_cast<size_t>(next)];
    *mover.piece->GetBasePosition() = to;
    StartMoveToTween(mover.piece, to.x, to.y, MoveMs(), 1, false, 0, kLinkedEaseLinear);
}

// Searches from the back, so of several movers with the same piece name the last one listed is
// used.
CClickAndMove_2::SteppingMover* CClickAndMove_2::LastMoverOf(const std::string& name) {
    for (auto mover = movers.rbegin(); mover != movers.rend(); ++mover)
        if (mover->piece && mover->piece->GetName() == name) return &*mover;
    return nullptr;
}

// The base position holds the goal of the running tween, which is why this works for steps and for
// skipping alike.
bool CClickAndMove_2::AllArrived() const {
    for (const SteppingMover& mover : movers)
        if (mover.piece && !LinkedStandsOn(mover.piece, *mover.piece->GetBasePosition())) return false;
    return true;
}

void CClickAndMove_2::Won() {
    Solve();
    phase = kWon;
}

void CClickAndMove_2::Click(const PointerFrame& pointer) {
    if (!pointer.pressed || !pointer.under) return;
    clicked = pointer.under;
    SteppingMover* mover = LastMoverOf(clicked->GetName());
    if (!mover) return;
    // The links are read before the steps: a step never changes the mover list.
    const std::vector<CWorldObject*> linked = mover->linked;
    Step(*mover);
    // Links go one level deep: the linked pieces step, but their own links are not followed.
    for (CWorldObject* piece : linked)
        if (SteppingMover* other = LastMoverOf(piece->GetName())) Step(*other);
    // Set even if the steps were refused; then everything has already arrived, and the next update
    // goes straight to the test.
    phase = kMoving;
}

void CClickAndMove_2::UpdateGame(float) {
    CGuiManager* gui = GuiManagerIfAlive();
    // Holds back the whole update, so a finished move is also not evaluated until the dialog has
    // closed and the gate time has passed.
    if ((gui && gui->IsModalDialogOpen()) || CoreMilliseconds() - constructedAt < kGateMs) return;
    const PointerFrame pointer = ReadPointer();
    switch (phase) {
        case kWaiting:
            Click(pointer);
            break;
        case kMoving:
            if (!AllArrived()) return;
            // Waiting is set first because Won() replaces it with the final phase.
            phase = kWaiting;
            if (ApplyMoverStates()) Won();
            break;
        case kSkipping:
            if (AllArrived()) Won();
            break;
        default:
            break;
    }
}

// Sends each piece straight to its target point without passing the points between. The win is not
// declared here but in the update, once all have arrived.
bool CClickAndMove_2::Skip() {
    for (SteppingMover& mover : movers) {
        if (!mover.piece) continue;
        const engVector to = PointAt(mover.track, mover.target);
        *mover.piece->GetBasePosition() = to;
        StartMoveToTween(mover.piece, to.x, to.y, MoveMs(), 1, false, 0, kLinkedEaseLinear);
    }
    phase = kSkipping;
    return false;
}

// Movers without a piece add no entry, so the list can be shorter than the mover list.
std::optional<std::string> CClickAndMove_2::SaveState() {
    TSerializeEngVectorArray state;
    for (const SteppingMover& mover : movers)
        if (mover.piece) state.eng_vec_array.push_back(*mover.piece->GetPosition());
    return SaveObjectToXmlString(state, "Serialize");
}

bool CClickAndMove_2::LoadState(const std::string& text) { return LoadEmptyState(text); }
