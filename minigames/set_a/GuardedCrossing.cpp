/*
 * Runs a turn-based puzzle in which tokens are moved over a board while guards turn after every
 * move. LayOutBoard cuts a plan of numbers into rows of places, and each place records its cell,
 * token, guard and whether it is guarded; the rules are judged on these records, not on where
 * objects are drawn. A turn goes from StepTurn through a move tween to StepMoveEnded, then through
 * the guards' turn to StepCheck, with listeners moving the phase on when tweens end. Skip bypasses
 * these rules: it plays stored routes and wins when the tokens come to rest.
 */
#include "minigames/set_a/GuardedCrossing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/CoreLog.h"
#include "core/MediaServices.h"
#include "core/Tween.h"
#include "engine/util/StringSplit.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/MiniGameTweens.h"
#include "minigames/shared/SharedBodies.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kGuardedCrossingDefaultMs = 1000;
constexpr int kGuardedCrossingMoveEasing = 1;   // "ease_linear"
constexpr int kGuardedCrossingTurnEasing = 20;  // "ease_inOutSin"
constexpr float kGuardedCrossingPi = 3.14159265358979f;
constexpr float kGuardedCrossingTwoPi = 2.0f * kGuardedCrossingPi;
// About 4.6 degrees. A turn may end slightly off its angle, so the full-circle seam is looked for
// with some slack.
constexpr float kGuardedCrossingSeamTolerance = 0.08f;
const char* const kGuardedCrossingRouteName = "Player";

// A whole number of the data as C atoi reads it, held to the range the sets compute in.
int GuardedCrossingInt(const std::string& text) { return static_cast<int>(SetMiniGame::NumberOf(text)); }

// A point's coordinate truncated to a whole number; what is no finite number reads as 0.
int GuardedCrossingWhole(float value) {
    if (!std::isfinite(value)) return 0;
    const float bound = static_cast<float>(SetMiniGame::kLargestNumber);
    return static_cast<int>(std::clamp(value, -bound, bound));
}

float GuardedCrossingRadians(const std::string& degrees) {
    // The data gives degrees and rotations are kept in radians: 90 becomes about 1.571.
    return SetMiniGame::NumberOf(degrees) * kGuardedCrossingPi / 180.0f;
}

}  // namespace

// ---- set-up ----

void CMoveHexagon_3::Clear() {
    // Destroying the places also drops their guarded marks, so AimGuards starts from an unmarked
    // board.
    rows.clear();
    selected = nullptr;
    tokens.clear();
    guardedOffsets.clear();
    headingAngles.clear();
    winTimer = 0;
}

void CMoveHexagon_3::InitGame() {
    BeginSetUp();
    phase = kTurn;
    Clear();
    TParam helpParams;
    // The routes are kept for Skip; an ordinary game does not use them.
    routes = behavior.params2;
    ReadGroups(helpParams);
    KeepLoseDialog(dialog, addParams.value4, RestartAfterLoseDialog);
    // The places are needed before AimGuards can mark them, and it also needs the angles and
    // offsets that ReadHeadings collects.
    LayOutBoard(helpParams);
    ReadHeadings();
    AimGuards();
}

void CMoveHexagon_3::ReadGroups(TParam& helpParams) {
    addParams = soundParams = killerParams = fieldParams = playerParams = TParam{};
    FindParamGroup(behavior.params, "AddParams", addParams);
    FindParamGroup(behavior.params, "Sounds", soundParams);
    FindParamGroup(behavior.params, "Killers", killerParams);
    FindParamGroup(behavior.params, "KillersHelp", helpParams);
    FindParamGroup(behavior.params, "Field", fieldParams);
    FindParamGroup(behavior.params, "Players", playerParams);
}

void CMoveHexagon_3::LayOutBoard(const TParam& helpParams) {
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    std::vector<CWorldObject*> cells, guards;
    if (!playerParams.value.empty()) registry.CollectObjectsNamed(playerParams.value, this, tokens);
    if (!killerParams.value.empty()) registry.CollectObjectsNamed(killerParams.value, this, guards);
    if (!fieldParams.value.empty()) registry.CollectObjectsNamed(fieldParams.value, this, cells);
    // A token or guard the plan leaves off the board stops too: no move or turn of an earlier round
    // may end into this one.
    for (CWorldObject* object : tokens) object->StopAllTweens(false);
    for (CWorldObject* object : guards) object->StopAllTweens(false);
    const float rowEnd = fieldParams.vec_val2.y;
    const int width = GuardedCrossingWhole(rowEnd);
    if (width < 1) {
        // Without a row length the plan cannot be cut into rows: the board stays empty.
        const TGame* game = GetDescription();
        CoreLog("Mini-game %s: the board's row length %g is below 1; no board is laid out",
                game ? game->path.c_str() : "?", static_cast<double>(rowEnd));
        return;
    }
    std::vector<int> plan;
    SplitToInts(plan, fieldParams.value2, "|");
    const float spacing = fieldParams.vec_val3.x;
    // Cells, tokens and guards are dealt out in the order they were collected, each list with its
    // own counter. A place that finds its list used up stays without that object.
    size_t nextCell = 0, nextToken = 0, nextGuard = 0;
    std::vector<std::unique_ptr<Place>> row;
    for (size_t k = 0; k < plan.size(); ++k) {
        const int r = static_cast<int>(k / static_cast<size_t>(width));
        const int c = static_cast<int>(k % static_cast<size_t>(width));
        // One spacing serves both directions. With a row length of 4, origin (200, 100) and
        // spacing 50, plan entry 6 is row 1, column 2 and stands at (300, 150).
        const engVector at = fieldParams.vec_val1 + engVector{c * spacing, r * spacing};
        auto place = std::make_unique<Place>();
        place->kind = plan[k];
        const bool cellKind = place->kind == kPlainCell || place->kind == kTargetCell || place->kind == kTokenCell;
        // A kind outside these three gets no cell, so tokens cannot enter the place and
        // HighlightLines stops at it.
        if (cellKind && nextCell < cells.size()) {
            place->cell = cells[nextCell++];
            place->cell->SetPosition(at.x, at.y);
            place->cell->SetState(kCellPlain, false);
            if (place->kind == kTokenCell && nextToken < tokens.size()) {
                CWorldObject* token = tokens[nextToken++];
                // MoveSelectedTo and StartRoutes add the same offset, so a token sits alike on its
                // cell at the start and after a move.
                const engVector on = at + playerParams.vec_val1;
                token->SetPosition(on.x, on.y);
                token->SetState(1, false);
                token->StopAllTweens(false);
                place->token = token;
            }
        }
        // A guard needs a start heading of its own; guards beyond the end of that list are not put
        // on the board.
        if (place->kind == kGuardPlace && nextGuard < guards.size() && nextGuard < killerParams.actions3.size()) {
            CWorldObject* guard = guards[nextGuard];
            place->guard = guard;
            place->heading = GuardedCrossingInt(killerParams.actions3[nextGuard]);
            // A guard without a turn step of its own turns one heading on.
            place->step = nextGuard < helpParams.actions.size() ? GuardedCrossingInt(helpParams.actions[nextGuard]) : 1;
            ++nextGuard;
            const engVector on = at + killerParams.vec_val1;
            guard->SetPosition(on.x, on.y);
            guard->SetState(1, false);
            guard->SetPivot(killerParams.vec_val2.x, killerParams.vec_val2.y);
            guard->StopAllTweens(false);
        }
        row.push_back(std::move(place));
        // A row closes where the plan reaches the row length exactly; a length that is no whole
        // number closes none.
        if (static_cast<float>(c + 1) == rowEnd) {
            rows.push_back(std::move(row));
            row.clear();
        }
    }
}

void CMoveHexagon_3::ReadHeadings() {
    for (size_t j = 0; j < killerParams.actions.size(); ++j) {
        // A heading without an angle of its own points at 0.
        headingAngles.push_back(GuardedCrossingRadians(TextAt(killerParams.actions2, static_cast<long>(j))));
        std::vector<int> offset;
        SplitToInts(offset, killerParams.actions[j], "|");
        if (offset.size() >= 2) guardedOffsets.emplace_back(offset[0], offset[1]);
    }
}

void CMoveHexagon_3::AimGuards() {
    // A guard whose heading has no angle keeps the rotation it has.
    for (const auto& row : rows)
        for (const auto& place : row)
            if (place->guard && place->heading >= 0 && static_cast<size_t>(place->heading) < headingAngles.size())
                place->guard->SetRotation(headingAngles[static_cast<size_t>(place->heading)]);
    // Marks are set only when all guards are known, and they add up: a place watched by two guards
    // is simply marked twice.
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            if (rows[r][c]->guard) GuardCellOf(static_cast<int>(r), static_cast<int>(c), *rows[r][c]);
}

void CMoveHexagon_3::GuardCellOf(int row, int column, const Place& place) {
    // A heading without an offset guards nothing.
    if (place.heading < 0 || static_cast<size_t>(place.heading) >= guardedOffsets.size()) return;
    const std::pair<int, int>& offset = guardedOffsets[static_cast<size_t>(place.heading)];
    // The sums are made in 64 bits, so large offsets from the data cannot overflow. The column is
    // then capped to fit an int, and PlaceAt turns away one beyond the row.
    const int64_t r = int64_t{row} + offset.first, c = int64_t{column} + offset.second;
    if (r < 0 || c < 0 || r >= static_cast<int64_t>(rows.size())) return;
    if (Place* target = PlaceAt(static_cast<int>(r), static_cast<int>(std::min<int64_t>(c, INT32_MAX))))
        target->guarded = true;
}

// ---- the board ----

CMoveHexagon_3::Place* CMoveHexagon_3::PlaceAt(int row, int column) const {
    if (row < 0 || column < 0 || static_cast<size_t>(row) >= rows.size()) return nullptr;
    const auto& cells = rows[static_cast<size_t>(row)];
    return static_cast<size_t>(column) < cells.size() ? cells[static_cast<size_t>(column)].get() : nullptr;
}

CMoveHexagon_3::Place* CMoveHexagon_3::PlaceOfCell(const CWorldObject* cell) const {
    if (!cell) return nullptr;
    for (const auto& row : rows)
        for (const auto& place : row)
            if (place->cell == cell) return place.get();
    return nullptr;
}

CMoveHexagon_3::Place* CMoveHexagon_3::PlaceOfToken(const CWorldObject* token) const {
    // Without this test a null token would match the first place that holds none.
    if (!token) return nullptr;
    for (const auto& row : rows)
        for (const auto& place : row)
            if (place->token == token) return place.get();
    return nullptr;
}

void CMoveHexagon_3::ResetCells() {
    for (const auto& row : rows)
        for (const auto& place : row)
            if (place->cell) place->cell->SetState(kCellPlain, false);
}

void CMoveHexagon_3::HighlightLines() {
    // The selected token's place is searched first; with nothing selected, or a token off the
    // board, no cell is marked.
    int row = -1, column = -1;
    for (size_t r = 0; r < rows.size() && row < 0; ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            if (selected && rows[r][c]->token == selected) {
                row = static_cast<int>(r), column = static_cast<int>(c);
                break;
            }
    if (row < 0) return;
    static constexpr int kDirections[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    // Each line runs up to kReach places along a row or column. It stops before a place without a
    // cell, and at a guarded cell, which it marks as such. Marks are only added, so ResetCells has
    // to run first.
    for (const auto& direction : kDirections)
        for (int distance = 1; distance <= kReach; ++distance) {
            const int r = row + direction[0] * distance, c = column + direction[1] * distance;
            Place* place = PlaceAt(r, c);
            if (!place) continue;  // outside the board: the line goes on past it
            if (!place->cell) break;
            if (place->guarded) {
                place->cell->SetState(kCellGuarded, false);
                break;
            }
            place->cell->SetState(kCellReachable, false);
        }
}

bool CMoveHexagon_3::AnyTokenCaught() const {
    // Reads the marks left by the last TurnGuards or AimGuards, so it has to run after the guards
    // have turned.
    for (const auto& row : rows)
        for (const auto& place : row)
            if (place->token && place->guarded) return true;
    return false;
}

bool CMoveHexagon_3::AllTokensOnTargets() const {
    // Keeps a board without tokens from counting as won. Targets may stay empty: what counts is
    // that no token stands elsewhere.
    bool any = false;
    for (const auto& row : rows)
        for (const auto& place : row) {
            if (!place->token) continue;
            if (place->kind != kTargetCell) return false;
            any = true;
        }
    return any;
}

int CMoveHexagon_3::MoveMs() const {
    // Only an empty text takes the default, here and in TurnMs; "0" is a time of 0 ms.
    return addParams.value2.empty() ? kGuardedCrossingDefaultMs : GuardedCrossingInt(addParams.value2);
}

int CMoveHexagon_3::TurnMs() const {
    return addParams.value3.empty() ? kGuardedCrossingDefaultMs : GuardedCrossingInt(addParams.value3);
}

void CMoveHexagon_3::Play(const std::string& name, const char* label) const {
    ISoundService* sounds = GetMediaServices().sound;
    if (sounds && !name.empty()) sounds->Play(name, false, label);
}

// ---- the guards ----

bool CMoveHexagon_3::TurnGuards() {
    for (const auto& row : rows)
        for (const auto& place : row) place->guarded = false;
    const int64_t count = static_cast<int64_t>(headingAngles.size());
    bool turned = false;
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            Place& place = *rows[r][c];
            // Without headings a guard has nowhere to turn.
            if (!place.guard || count == 0) continue;
            // With four headings, 3 and a step of 1 wraps to 0, and 0 with a step of -1 wraps to
            // 3. A larger step past the end also lands on 0: 3 plus 2 does not give 1.
            int64_t next = int64_t{place.heading} + place.step;
            if (next >= count) next = 0;
            if (next < 0) next = count - 1;
            place.heading = static_cast<int>(next);
            CWorldObject* guard = place.guard;
            // A guard that starts at 0 and turns backward is first put at the equal angle of a
            // full circle. With headings 90 degrees apart it then goes from 360 to 270 instead of
            // forward from 0 to 270.
            if (guard->GetRotation() == 0.0f && place.step < 0) guard->SetRotation(kGuardedCrossingTwoPi);
            float target = headingAngles[static_cast<size_t>(next)];
            // Across the seam the turn keeps the step's direction.
            if (target == 0.0f && place.step > 0) target = kGuardedCrossingTwoPi;
            else if (target == kGuardedCrossingTwoPi && place.step < 0) target = 0.0f;
            StartRotationTween(guard, target, TurnMs(), 1, false, 0, kGuardedCrossingTurnEasing,
                               MakePhaseListener(*this, kCheck));
            turned = true;
            // The new mark is set while the guard is still being turned on screen; the check waits
            // for the phase kCheck.
            GuardCellOf(static_cast<int>(r), static_cast<int>(c), place);
        }
    return turned;
}

void CMoveHexagon_3::BringGuardsIntoRange() {
    for (const auto& row : rows)
        for (const auto& place : row) {
            CWorldObject* guard = place->guard;
            if (!guard) continue;
            const float rotation = guard->GetRotation();
            // A forward guard that ended near a full circle restarts from 0, and a backward guard
            // near 0 restarts from a full circle. The picture stays practically the same, but the
            // next turn begins on the proper side of the seam.
            if (place->step > 0 && AnglesWithinTolerance(rotation, kGuardedCrossingTwoPi, kGuardedCrossingSeamTolerance))
                guard->SetRotation(0.0f);
            else if (place->step < 0 && AnglesWithinTolerance(rotation, 0.0f, kGuardedCrossingSeamTolerance))
                guard->SetRotation(kGuardedCrossingTwoPi);
        }
}

// ---- the steps ----

void CMoveHexagon_3::UpdateGame(float dt) {
    const PointerFrame pointer = ReadPointer();
    // Kept on every update, whatever the phase.
    underPointer = pointer.under;
    switch (phase) {
        case kTurn:
            if (InputGateOpen() && pointer.pressed) StepTurn(pointer);
            break;
        case kMoveEnded: StepMoveEnded(); break;
        case kCheck: StepCheck(); break;
        case kWon:
            winTimer += dt;
            if (winTimer > kWinDelay) Solve();
            break;
        case kSkipRun: StepSkipRun(); break;
        // While a tween runs the phase is kRunning, which ends up here, so clicks have no effect
        // until a listener changes the phase.
        default: break;
    }
}

void CMoveHexagon_3::StepTurn(const PointerFrame& pointer) {
    if (!pointer.under) return;
    CWorldObject* under = pointer.under;
    // Only the choice of a token is held back over the interface; a cell takes the move there too.
    if (!pointer.overInterface && std::find(tokens.begin(), tokens.end(), under) != tokens.end()) {
        // A second press on the selected token lets go of it, and a press on another token
        // switches to that one.
        selected = selected == under ? nullptr : under;
        ResetCells();
        if (selected) HighlightLines();
        return;
    }
    // The guarded state comes from HighlightLines, so a cell shown as guarded refuses the move.
    if (!selected || under->GetName() != fieldParams.value || under->GetStateIndex() == kCellGuarded) return;
    // A cell of the same name that the plan left off the board takes no token.
    if (Place* to = PlaceOfCell(under)) MoveSelectedTo(*to);
}

void CMoveHexagon_3::MoveSelectedTo(Place& to) {
    // The old place is emptied before the new one is filled. In the other order, a move onto the
    // token's own cell would erase it from the board.
    if (Place* from = PlaceOfToken(selected)) from->token = nullptr;
    to.token = selected;
    ResetCells();
    const engVector target = *to.cell->GetPosition() + playerParams.vec_val1;
    StartMoveToTween(selected, target.x, target.y, MoveMs(), 1, false, 0, kGuardedCrossingMoveEasing,
                     MakePhaseListener(*this, kMoveEnded));
    phase = kRunning;
}

void CMoveHexagon_3::StepMoveEnded() {
    const Place* at = PlaceOfToken(selected);
    // The target sound is played in addition to the ordinary one below. The kind is read from the
    // place, which MoveSelectedTo has already updated.
    if (at && at->kind == kTargetCell) Play(soundParams.value2, "m_SoundParam.m_Value2.c_str()");
    Play(soundParams.value, "m_SoundParam.m_Value.c_str()");
    // mend: no guard turns on a board without guards or headings: as written no turn would end and
    // the game would stay in its turn phase for good, so it could not be finished. The check follows
    // at once.
    phase = TurnGuards() ? kRunning : kCheck;
}

void CMoveHexagon_3::StepCheck() {
    BringGuardsIntoRange();
    // A catch outweighs a win: with all tokens on targets but one of them guarded, the round is
    // lost.
    const bool caught = AnyTokenCaught();
    const bool won = !caught && AllTokensOnTargets();
    // The phase and selection are reset before the result is handled, because the call on a catch
    // may set the game up again.
    phase = kTurn;
    selected = nullptr;
    if (caught) {
        Play(soundParams.value3, "m_SoundParam.m_Value3.c_str()");
        ShowResultDialogOrReinit(*this);
        return;
    }
    if (won) {
        phase = kWon;
        winTimer = 0;
        Play(soundParams.value5, "m_SoundParam.m_Value5.c_str()");
    }
}

void CMoveHexagon_3::StepSkipRun() {
    // Waits until no token has a tween left. If no route could be started, this holds at once and
    // the skip wins without movement.
    if (std::any_of(tokens.begin(), tokens.end(), [](CWorldObject* token) { return token->GetFirstTween(); })) return;
    // The guards' queues may be longer than the routes, so what is left of them is cut off here.
    for (const auto& row : rows)
        for (const auto& place : row)
            if (place->guard) place->guard->StopAllTweens(false);
    winTimer = 0;
    phase = kWon;
    Play(soundParams.value5, "m_SoundParam.m_Value5.c_str()");
}

// ---- skip ----

bool CMoveHexagon_3::Skip() {
    // Puts the tokens back on their starting places, where the routes look for them. The phase is
    // set afterwards, since InitGame sets kTurn.
    InitGame();
    phase = kSkipRun;
    StartRoutes();
    SpinGuards();
    return false;
}

void CMoveHexagon_3::StartRoutes() {
    for (const TParam& route : routes) {
        if (route.name != kGuardedCrossingRouteName) continue;
        // A point's x is the row and its y the column, so (2, 3) means row 2, column 3. A route
        // whose start holds no token is passed over.
        const Place* start = PlaceAt(GuardedCrossingWhole(route.vec_val1.x), GuardedCrossingWhole(route.vec_val1.y));
        if (!start || !start->token) continue;
        CWorldObject* token = start->token;
        token->StopAllTweens(false);
        intrusive_ptr<TweenQueue> queue(new TweenQueue);
        bool any = false;
        for (const engVector& step : route.points) {
            const Place* place = PlaceAt(GuardedCrossingWhole(step.x), GuardedCrossingWhole(step.y));
            // A step that names no cell is left out, and the route goes on with the next one.
            if (!place || !place->cell) continue;
            queue->MoveTo(*place->cell->GetPosition() + playerParams.vec_val1, MoveMs(), 1, false, 0,
                          kGuardedCrossingMoveEasing);
            any = true;
        }
        // An empty queue is not attached; it is freed when the pointer goes out of scope. The
        // token's place is not updated, since the skip does not consult the board to win.
        if (any) token->AddTweenRef(queue);
    }
}

void CMoveHexagon_3::SpinGuards() {
    const float spin = GuardedCrossingRadians(killerParams.value2);
    for (const auto& row : rows)
        for (const auto& place : row) {
            CWorldObject* guard = place->guard;
            if (!guard) continue;
            guard->StopAllTweens(false);
            // A step of 0 spins the same way as a negative one.
            const float from = guard->GetRotation(), by = place->step > 0 ? spin : -spin;
            intrusive_ptr<TweenQueue> queue(new TweenQueue);
            // Each stop is counted from the starting rotation. With a spin of 60 degrees from 0,
            // the queue aims at 60, 120, 180 and so on, for kSkipSpins stops.
            for (int m = 1; m <= kSkipSpins; ++m)
                queue->RotateTo(from + static_cast<float>(m) * by, TurnMs(), 1, false, 0, kGuardedCrossingTurnEasing);
            guard->AddTweenRef(queue);
        }
}
