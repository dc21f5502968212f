// What the player sees of the board beyond single moves: the quarter turns, the goal test, the
// move hint (its timing, its search in rows and columns or in colour groups), the no-move and the
// tutorial splashes, the divider, the board's looping animations and the back effects.
#include <algorithm>
#include <cmath>
#include <functional>

#include "core/MediaServices.h"
#include "core/Motion.h"
#include "flow/GuiLookup.h"
#include "flow/TutorialPlayHooks.h"
#include "gui/GuiManager.h"
#include "gui/XDialog.h"
#include "hud/hints/TutorialDialog.h"
#include "minigames/match3/Match3Board.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "world/AnimationManager.h"
#include "world/Match3WorldObject.h"

namespace {

// Runs the parts of the board that work over time or judge it as a whole. RotateField sets a
// target that UpdateTurn approaches frame by frame, while CheckGoal asks IsGoalMet and then makes
// sure the board has come to rest. UpdateHint is a timer around FindHint, which picks the pair or
// the group search by mode; both report a dead end through noMove, the flag UpdateRestartSplash
// acts on. The remaining methods step the divider, animations and emitters, releasing finished
// layer and point animations and finished running emitters.
constexpr float kQuarterTurn = 1.5707964f;
constexpr float kTurnSpeed = 10.0f;  // on the angle scaled by 1000: 3.33 radians per second
constexpr float kRestartSplashWait = 15.0f;
constexpr float kDividerFade = 100.0f;
constexpr float kHintScreenWidth = 1024.0f, kHintScreenHeight = 768.0f;

constexpr const char* kGoalNames[] = {"scores",      "clear_cells", "clear_cells_casual",
                                      "find_objects", "accepted_cells_cnt", "fallen_cells",
                                      "pair_cells",   "find_bonus",  "solve_all_problems"};

void Match3ViewSound(const char* name) {
    if (ISoundService* sound = GetMediaServices().sound) sound->Play(name, false, "CMatch3Board");
}

// Cells a hint window or group skips: layers that hold their piece, stones and kind 10.
bool Match3HintSkips(int kind) {
    return kind == kCellCover || kind == kCellCoverSpawn || kind == kCellStone || kind == kCellSkipped;
}

}  // namespace

int Match3GoalFromName(const std::string& name) {
    // The position in the table is the goal number handed back, so the names must stay in the
    // order of the goal constants that IsGoalMet switches on.
    for (int k = 0; k < static_cast<int>(std::size(kGoalNames)); ++k)
        if (name == kGoalNames[k]) return k;
    return kGoalNone;
}

// ---------------------------------------------------------------- turns

void CMatch3Board::RotateField(bool counterClockwise) {
    Match3ViewSound("rotate_field");
    targetAngle += counterClockwise ? -kQuarterTurn : kQuarterTurn;
    // The orientation runs against the sign of the angle and changes at once, while the picture is
    // still turning. Adding 4 before the second remainder keeps it in 0 to 3: from 0 a clockwise
    // turn gives -1, then 3.
    orientation = ((orientation + (counterClockwise ? 1 : -1)) % 4 + 4) % 4;
    // Measured from the current angle, so a turn asked for during another one spans what is left
    // of both.
    turnSpan = std::fabs(targetAngle - angle);
}

void CMatch3Board::UpdateTurn(float dt) {
    // A span of zero would divide by zero below; it also arises when two opposite turns cancel out
    // before the angle has moved.
    if (turnSpan == 0) {
        boardScale = 1.0f;
    } else {
        // The board shrinks to half its size half-way through the turn and grows back.
        float p = 100.0f * std::fabs(targetAngle - angle) / turnSpan;
        // p is the share of the turn still to go. At 100 the scale is 1, at 50 it is 0.5, and at
        // 25 it is mirrored to 75, giving 0.75; at 0 it is back to full size.
        if (p < 50.0f) p = 100.0f - p;
        boardScale = p / 100.0f;
    }
    // MoveTowards works on vectors, so the angle travels as the x of one, scaled up to suit the
    // speed constant.
    engVector scaled{angle * 1000.0f, 0};
    MoveTowards(scaled, {targetAngle * 1000.0f, 0}, kTurnSpeed, &dt);
    angle = scaled.x / 1000.0f;
    // Scaling up and down again can leave a rounding remainder; the snap makes the angle end
    // exactly on its target.
    if (std::fabs(angle - targetAngle) < 1e-6f) angle = targetAngle;
}

// ---------------------------------------------------------------- the goal

bool CMatch3Board::IsGoalMet(int goalType) const {
    const auto anyCell = [this](const std::function<bool(int)>& test) {
        for (int i = 0; i < CellCount(); ++i)
            if (test(i)) return true;
        return false;
    };
    const auto anyPiece = [this](const std::function<bool(const THidingObjectDesc&)>& test) {
        for (int i = 0; i < CellCount(); ++i) {
            CMatch3WorldObject* piece = GetPieceAt(i);
            const THidingObjectDesc* d = piece ? piece->GetDescription() : nullptr;
            if (d && test(*d)) return true;
        }
        return false;
    };
    // An under layer counts only while it has hits left, so a cell that keeps its kind after the
    // last hit no longer blocks the goal.
    const auto underLayer = [this](int i) { return StoredKind(i) == kCellUnder && GetRemainingHits(i) > 0; };
    switch (goalType) {
        case kGoalScores:
            return score >= goalParam;
        case kGoalClearCells:
            return !anyCell([&](int i) { return underLayer(i) || IsCoveringLayer(i); });
        case kGoalClearCellsCasual:
            return !anyCell(underLayer);
        case kGoalFindObjects:
            // With no counters at all this is true, which lets the combined goal pass on a level
            // that has nothing to find.
            return std::all_of(findCounters.begin(), findCounters.end(),
                               [](const auto& counter) { return counter.second.found >= counter.second.needed; });
        case kGoalAcceptedCells:
            return removedPieces >= goalParam;
        case kGoalFallenCells:
            return !anyPiece([](const THidingObjectDesc& d) { return d.fallen_down; });
        case kGoalPairCells:
            return !anyPiece([](const THidingObjectDesc& d) { return d.artefact || d.mutex != 0; });
        case kGoalFindBonus:
            return !anyCell([this](int i) {
                // A bonus blocks the goal while it is shown, or while its cell has a bonus id
                // whose state is neither 1 nor 2.
                const int paid = BonusState(i);
                return IsBonusShown(i) || (BonusId(i) != 0 && paid != 1 && paid != 2);
            });
        case kGoalSolveAll:
            // The combined goal reuses the single tests and leaves out the score and the count of
            // removed pieces, which both depend on goalParam.
            return IsGoalMet(kGoalClearCells) && IsGoalMet(kGoalFindBonus) && IsGoalMet(kGoalPairCells) &&
                   IsGoalMet(kGoalFallenCells) && IsGoalMet(kGoalFindObjects);
        default:
            return false;
    }
}

void CMatch3Board::CheckGoal() {
    complete = IsGoalMet(goal);
    if (!complete) return;
    // A goal reached while the board is still busy is not reported yet; the test has to be
    // repeated once the board is idle.
    if (state != kBoardIdle) {
        complete = false;
        return;
    }
    if (mode != kModeClassic && mode != kModeStretch) return;
    // A run still on the board will change it: the level is not over yet.
    std::vector<std::vector<Match3MatchEntry>> kept;
    // FindMatches leaves its result in matchLines. The current lines are put aside first and
    // swapped back afterwards, so this trial search does not disturb them.
    kept.swap(matchLines);
    if (FindMatches()) complete = false;
    matchLines.swap(kept);
}

// ---------------------------------------------------------------- the hint

void CMatch3Board::ResetHint() {
    hintWait = RandomFloat(desc.prompt_time_min_limit, desc.prompt_time_max_limit);
    hintPair[0] = hintPair[1] = -1;
    hintList.clear();
    hintShowing = false;
}

void CMatch3Board::UpdateHint(float dt) {
    if (state != kBoardIdle) {
        // Each call on a busy board draws a new wait, so the time to the next hint counts from the
        // moment the board comes to rest.
        ResetHint();
        return;
    }
    if (!hintShowing) {
        hintWait -= dt;
        if (hintWait > 0) return;
        FindHint();
        // Set even when the search found nothing. A failed search is thus not repeated every
        // frame, but only after the hint's life and a fresh wait have passed.
        hintShowing = true;
        hintLife = desc.prompt_life_time;
        hintWink.currentAlpha = 0;
        hintWink.direction = 0;
        return;
    }
    // The result of the search stands only until the next idle call, so UpdateRestartSplash has to
    // run between the two to see it.
    noMove = false;
    hintLife -= dt;
    if (hintLife <= 0) ResetHint();
}

void CMatch3Board::FindHint() {
    // Leaving here keeps noMove as it was, so these modes get no dead end from the search.
    if (!HasPlayer() || mode == kModeStretch || mode == kModeGun) return;
    hintPair[0] = hintPair[1] = -1;
    hintList.clear();
    noMove = false;
    if (mode == kModeGroup || mode == kModeSpend)
        FindGroupHint();
    else
        FindPairHint();
}

// Looks for a window one piece short of a run and for a neighbour that would complete it. With a
// run of 3 and the colours 5 5 2, the 2 is the odd cell, and a 5 above it, below it or just past
// it gives a pair. The pair is stored as odd cell first, neighbour second.
void CMatch3Board::FindPairHint() {
    const int run = MinRun();
    const auto plain = [](CMatch3WorldObject* piece) { return piece && !IsSpecialPiece(piece); };
    // A pair may be entered by several windows and is then more likely to be drawn: in 5 5 2 5 5
    // with a 5 above the 2, three windows of 3 add the same pair.
    std::vector<std::pair<int, int>> candidates;
    // Each window of `run` cells along a row (axis 0) or a column (axis 1).
    const auto window = [&](int c, int r, int axis) {
        const int dc = axis == 0 ? 1 : 0, dr = axis == 0 ? 0 : 1;
        std::vector<int> cells, colours;
        for (int k = 0; k < run; ++k) {
            const int i = IndexOf(c + k * dc, r + k * dr);
            if (Match3HintSkips(GetCellKind(i))) return;
            CMatch3WorldObject* piece = GetPieceAt(i);
            if (!piece) return;
            cells.push_back(i);
            colours.push_back(piece->colour);
        }
        // Exactly two colours, one of them (X) on all cells but one.
        int x = colours[0];
        // If the first colour occurs once, it may itself be the odd one, so the second is taken as
        // X: 2 5 5 gives X = 5. A window of one colour fails the next test, since its count is run
        // and not run - 1.
        if (std::count(colours.begin(), colours.end(), x) == 1 && run > 1) x = colours[1];
        if (std::count(colours.begin(), colours.end(), x) != run - 1) return;
        const auto other = std::find_if(colours.begin(), colours.end(), [&](int colour) { return colour != x; });
        const int k = static_cast<int>(other - colours.begin());
        const int cell = cells[static_cast<size_t>(k)];
        if (!plain(GetPieceAt(cell))) return;
        const int oc = cell % width, orow = cell / width;
        // The first two neighbours lie across the window. Those along it matter only at its ends,
        // because further in they are members of the window already.
        std::vector<int> neighbours = {IndexOf(oc - dr, orow - dc), IndexOf(oc + dr, orow + dc)};
        if (k == 0) neighbours.push_back(IndexOf(oc - dc, orow - dr));
        if (k == run - 1) neighbours.push_back(IndexOf(oc + dc, orow + dr));
        for (int n : neighbours) {
            CMatch3WorldObject* piece = GetPieceAt(n);
            const int kind = GetCellKind(n);
            if (plain(piece) && piece->colour == x && (kind == kCellPlain || kind == kCellUnder))
                candidates.emplace_back(cell, n);
        }
    };
    for (int r = 0; r < height; ++r)
        for (int c = 0; c + run <= width; ++c) window(c, r, 0);
    for (int c = 0; c < width; ++c)
        for (int r = 0; r + run <= height; ++r) window(c, r, 1);
    // Tested before the screen filter: a move that lies off screen gives no hint, but it is still
    // a move and must not raise noMove.
    if (candidates.empty()) {
        noMove = true;
        return;
    }
    std::erase_if(candidates, [this](const std::pair<int, int>& pair) {
        return !IsPairOnScreen(pair.first % width, pair.first / width, pair.second % width, pair.second / width);
    });
    if (candidates.empty()) return;
    const int last = static_cast<int>(candidates.size()) - 1;
    const auto& chosen = candidates[static_cast<size_t>(std::clamp(RandomInt(0, last), 0, last))];
    hintPair[0] = chosen.first;
    hintPair[1] = chosen.second;
}

void CMatch3Board::FindGroupHint() {
    const int run = MinRun();
    std::vector<int> candidates;
    for (int i = 0; i < CellCount(); ++i) {
        const int kind = GetCellKind(i);
        if (GetPieceAt(i) && (kind == kCellPlain || kind == kCellCoverSpawn || kind == kCellUnder))
            candidates.push_back(i);
    }
    const auto onScreen = [this](CMatch3WorldObject* piece) {
        const engVector at = engVector{piece->GetX(), piece->GetY()} - scroll;
        return at.x >= 0 && at.x <= kHintScreenWidth && at.y >= 0 && at.y <= kHintScreenHeight && !IsPointOverBorder(at);
    };
    // Draws random seeds until one group qualifies. Each failed round removes its seed and the
    // kept cells of its group, so no group is measured again from those cells and the loop ends.
    while (!candidates.empty()) {
        const int last = static_cast<int>(candidates.size()) - 1;
        const int picked = candidates[static_cast<size_t>(std::clamp(RandomInt(0, last), 0, last))];
        std::vector<CMatch3WorldObject*> found;
        CollectColourGroup(GetPieceAt(picked), found, true);
        std::vector<int> cells;
        // The leaner board keeps members on kind-3 cells and tests neither the screen nor the path.
        const auto kept = [this](int cell) {
            const int kind = GetCellKind(cell);
            return cell != -1 && (!Match3HintSkips(kind) || (lean && kind == kCellCoverSpawn));
        };
        for (CMatch3WorldObject* piece : found)
            if (const int cell = GetCellOfPiece(piece); kept(cell)) cells.push_back(cell);
        const bool longEnough = static_cast<int>(cells.size()) >= run;
        int shown = 0;
        for (int cell : cells) shown += lean || onScreen(GetPieceAt(cell));
        // At least two members must be visible, so that the player can make out a group. Mode
        // kModeSpend also needs a path through the cells, since a group can be large enough and
        // still not be traceable.
        if (longEnough && shown > 1 && (lean || mode != kModeSpend || HasChainPath(cells, run))) {
            hintList = cells;
            return;
        }
        std::erase_if(candidates, [&](int cell) {
            // The seed is named separately because it may be missing from cells: outside the lean
            // board a seed on a kCellCoverSpawn cell is filtered out, and without this test it
            // could be drawn forever.
            return cell == picked || std::find(cells.begin(), cells.end(), cell) != cells.end();
        });
    }
    noMove = true;
}

// Depth-first search with backtracking for a chain of length different cells in which each step
// satisfies CanSwapCells. A dead end takes its last cell off again and tries the next one. The
// work can grow steeply with the group's size and the length, though it stops at the first chain
// found.
bool CMatch3Board::HasChainPath(const std::vector<int>& cells, int length) const {
    std::vector<int> path;
    const std::function<bool()> extend = [&]() {
        if (static_cast<int>(path.size()) >= length) return true;
        const int from = path.back();
        for (int next : cells) {
            if (std::find(path.begin(), path.end(), next) != path.end()) continue;
            if (!CanSwapCells(from % width, next % width, from / width, next / width)) continue;
            path.push_back(next);
            if (extend()) return true;
            path.pop_back();
        }
        return false;
    };
    for (int start : cells) {
        path.assign(1, start);
        if (extend()) return true;
    }
    return false;
}

// ---------------------------------------------------------------- splashes

void CMatch3Board::UpdateRestartSplash() {
    // The countdown stands still while the board is busy, and boards with a click limit never get
    // this splash.
    if (state != kBoardIdle || clickLimit >= 1) return;
    restartCountdown -= FrameTime();
    if (!noMove || restartCountdown > 0) return;
    if (auto* splash = dynamic_cast<CXDialog*>(FindGuiObject("restart_splash"))) splash->Show();
    // The pause restarts and the flag is used up even if no such dialog exists, so the lookup is
    // not repeated each frame.
    restartCountdown = kRestartSplashWait;
    noMove = false;
}

void CMatch3Board::ShowTutorialSplash() {
    if (GetGuiManager().IsModalDialogOpen() != 0) return;
    if (CBaseGui* hint = FindGuiObject("hint_splash"); hint && hint->IsVisible()) return;
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    if (!profile || !TutorialSavedAnswer()) return;
    // A reference into the active save location, so the mode added below is remembered there and
    // its page comes up once per save location.
    std::vector<int>& shown = profile->GetActiveSaveLocation().m_vecTutorialIds;
    if (std::find(shown.begin(), shown.end(), mode) != shown.end()) return;
    // Recorded before the dialog is looked up; a missing dialog counts as shown too.
    shown.push_back(mode);
    if (auto* splash = dynamic_cast<CXDialog*>(FindGuiObject("tutorial_splash"))) ShowTutorialPage(*splash, mode);
}

void CMatch3Board::ShowTutorialPage(CXDialog& dialog, int modeNumber) {
    // The book's page of the mode when there is one; the dialog shows in any case (a plain dialog,
    // or a book without that page, as it stands).
    if (auto* pages = dynamic_cast<CTutorialDialog*>(&dialog)) pages->ShowByGameType(modeNumber);
    dialog.Show();
}

// ---------------------------------------------------------------- divider, animations, effects

void CMatch3Board::UpdateDivider(float dt) {
    // The two timers take turns: the wait runs only while the divider is off, its life only while
    // it is on.
    if (!dividerOn) {
        dividerWait -= dt;
        if (dividerWait <= 0) {
            dividerOn = true;
            dividerLife = desc.divide_life_Time;
        }
    } else {
        dividerLife -= dt;
        if (dividerLife <= 0) {
            dividerOn = false;
            dividerWait = RandomFloat(desc.divide_min_lim, desc.divide_max_lim);
        }
    }
    // The fade starts when the state flips, so fading in uses part of the life and fading out part
    // of the next wait.
    ApproachValue(dividerAlpha, dividerOn ? 255.0f : 0.0f, kDividerFade, &dt);
}

void CMatch3Board::AdvanceBoardAnimations(float dt) {
    CAnimationManager& animations = GetAnimationManager();
    for (BonusSlot& slot : bonusSlots)
        if (slot.animation != -1) animations.UpdateAnimation(slot.animation, dt);
    for (int id : {trapAnimation, dividerAnimation, hintAnimation})
        if (id != -1) animations.UpdateAnimation(id, dt);
    // A layer's animation plays once on its cell.
    for (auto layer = layerAnimations.begin(); layer != layerAnimations.end();) {
        animations.UpdateAnimation(layer->second, dt);
        // Finished() takes no id, so it is read directly after the update of the animation it is
        // meant for.
        if (!animations.Finished() && animations.IsAnimationPlaying(layer->second)) {
            ++layer;
            continue;
        }
        animations.ReleaseAnimation(layer->second, false);
        layer = layerAnimations.erase(layer);
    }
}

void CMatch3Board::UpdatePointAnimations(float dt) {
    CAnimationManager& animations = GetAnimationManager();
    // The test does the work itself: it advances the animation, releases it when done, and its
    // result removes the entry. Each entry is visited once, so none is advanced twice in a frame.
    std::erase_if(pointAnimations, [&](PointAnimation& point) {
        animations.UpdateAnimation(point.animation, dt);
        if (!animations.Finished() && animations.IsAnimationPlaying(point.animation)) return false;
        animations.ReleaseAnimation(point.animation, false);
        return true;
    });
    IParticleService* particles = GetMediaServices().particles;
    if (!particles) return;
    std::erase_if(runningEmitters, [&](int& emitter) {
        particles->UpdateEmitter(emitter, dt);
        if (particles->IsWorking(emitter)) return false;
        particles->DestroyEmitter(emitter);
        return true;
    });
}

void CMatch3Board::CreateBackEffects() {
    IParticleService* particles = GetMediaServices().particles;
    if (!particles) return;
    // Old emitters are destroyed before their handles are overwritten, so the method can be called
    // again without leaving any behind.
    for (int* emitter : {&backFx, &backFxUp})
        if (*emitter != -1) particles->DestroyEmitter(*emitter);
    backFx = desc.back_fx.empty() ? -1 : particles->CreateEmitter(desc.back_fx);
    backFxUp = desc.back_fx_up.empty() ? -1 : particles->CreateEmitter(desc.back_fx_up);
    if (backFx != -1) particles->SetEmitterPosition(backFx, desc.back_fx_pos.x, desc.back_fx_pos.y);
    if (backFxUp != -1) particles->SetEmitterPosition(backFxUp, desc.back_fx_up_pos.x, desc.back_fx_up_pos.y);
    backFxClock = backFxUpClock = 0;
}

void CMatch3Board::UpdateBackEffects(float dt) {
    IParticleService* particles = GetMediaServices().particles;
    if (!particles) return;
    const auto step = [&](int emitter, float& clock, float timeOn) {
        if (emitter == -1) return;
        // A stopped emitter starts again once its clock passes its time.
        if (!particles->IsWorking(emitter)) {
            // The clock runs only while the emitter is stopped, so the configured time is the
            // pause between two runs: with 5 it restarts once more than 5 units of dt have added
            // up.
            clock += dt;
            if (clock > timeOn) {
                particles->StartEmitter(emitter);
                clock = 0;
            }
        }
        particles->UpdateEmitter(emitter, dt);
    };
    step(backFx, backFxClock, desc.back_fx_time_on);
    step(backFxUp, backFxUpClock, desc.back_fx_up_time_on);
}
